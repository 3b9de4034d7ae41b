#pragma once

#include "workbook/WorkbookRequests.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <array>

class MeasureTable;
struct PrintInfo;

// Which table rows a report prints: every numbered row ("VbAll"), or the
// ticked rows (any other token; the "Print Report" button passes "NULL").
enum class ReportMode { AllRows, SelectedRows };
ReportMode ReportModeOf(const QString& token);
QList<int> ReportTableRows(const MeasureTable& table, ReportMode mode);

// What FillReportSheet writes into the report sheet.
struct ReportSheet {
    static constexpr int FirstDataRow = 12;
    // An angle without a value is first written as a tiny number shown as
    // "00.001" (so that the chart is made over numbers), and after the chart
    // as "-".
    static inline const QString PlaceholderValue = QStringLiteral("00.0001");
    static inline const QString PlaceholderFormat = QStringLiteral("00.001");

    QList<QStringList> columnJ; // J4..J7: document no., produce no., produce name, tolerance
    QList<QStringList> columnC; // C4..C7: company, department, user, today's date
    QList<int> tableRows;       // the printed table rows, in order
    QList<QStringList> rows;    // from A12: A = m, B..J = table columns 2..10
    QStringList placeholders;   // cells of angles without a value ("C12", "E12:E14")
    QList<QStringList> anglesAfterChart; // C..E from C12, "-" where a placeholder was

    int count() const { return int(rows.size()); }
    int lastRow() const { return FirstDataRow + count() - 1; }
    // "A12:K<11+n>"; empty when no row is printed.
    QString borderRange() const;

    static ReportSheet fill(const MeasureTable& table, ReportMode mode, const PrintInfo& info,
                            const QString& toleranceText, const QDate& today);
};

// Row heights in points, in the order they are set: every row 14, then
// row 1 35, row 2 2, rows 4 to 7 20, row 9 250, row 11 30.
struct ReportRowHeight {
    QString rows; // "all", "1", "4-7"
    double points;
};
QList<ReportRowHeight> ReportRowHeights();
// The top of `row` (1-based) in points with the heights above.
double ReportRowTop(int row);

// The chart over row 9: left 1 pt; top at row 9; as wide as an A4 page
// (210 mm at 0.35146 mm a point) less the page margins and 14 pt; 240 pt high.
struct ReportChartPlacement {
    double left, top, width, height;
};
ReportChartPlacement ReportChartPlace(double leftMarginPoints, double rightMarginPoints);
// Points up to which every point gets its marker. Beyond, markers would lie
// on top of one another, and drawing them costs the office about a
// millisecond each (minutes for a report of 10,000 rows): the lines are
// drawn alone.
constexpr int ReportChartMarkerLimit = 100;
WorkbookChart ReportChart(const ReportSheet& sheet, const ReportChartPlacement& place);
