#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

struct TableStatistics;

// The Statistics window's figures as texts, formatted once for the window
// and for the clipboard alike: gloss figures with one decimal, the standard
// deviations and the capability indices with two, "-" where a figure cannot be computed.
struct StatisticsFigures {
    // One line of the per-angle table: its caption, then 20°, 60°, 85°.
    struct AngleLine {
        QString caption;
        std::array<QString, 3> cells;
    };
    // A caption and one text.
    struct SummaryLine {
        QString caption;
        QString text;
    };

    // n, Mean, SD, Min, Max, Range, Pp, Ppk, σ within, Cp, Cpk.
    std::vector<AngleLine> angleLines;
    // Rows, Standard sample, Tolerance, NG rows, NG share.
    std::vector<SummaryLine> summaryLines;
    // The angle advice on the 60° mean shown; empty when no row has a 60°
    // reading to go by.
    QStringList advice;

    static StatisticsFigures of(const TableStatistics& stats);

    // Tab-separated lines for the clipboard: a header line, the angle lines,
    // the summary lines and the advice.
    QString toTabSeparated() const;
};

// "12.3", "0.0" (never "-0.0"), or "-" for an empty figure.
QString FigureText(std::optional<double> value, int decimals);
