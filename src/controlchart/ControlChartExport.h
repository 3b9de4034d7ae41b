#pragma once

#include <QString>

#include <utility>
#include <vector>

struct ControlChartResult;
class ControlChartView;
class CapabilityHistogram;

// The chart's figures as captions and texts, as the window lists them and
// the exports write them: limits, both sigmas with the estimator, Cp/Cpk,
// Pp/Ppk, n and the tolerance limits; "-" where there is none.
std::vector<std::pair<QString, QString>> ChartFigureLines(const ControlChartResult& result);

// The figures, an empty line, and the flagged points (point, row, time,
// value, rules) as lines of fields split by `separator`; with a comma,
// fields are quoted as CSV needs.
QString ChartFiguresText(const ControlChartResult& result, QChar separator);

// The chart and the histogram side by side into a PNG file or a landscape
// PDF page (with the figures beneath); false when the file could not be
// written.
bool SaveChartPng(const ControlChartView& chart, const CapabilityHistogram& histogram,
                  const QString& path);
bool SaveChartPdf(const ControlChartView& chart, const CapabilityHistogram& histogram,
                  const ControlChartResult& result, const QString& title, const QString& path);
