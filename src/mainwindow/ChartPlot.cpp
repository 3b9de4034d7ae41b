/*
 * Places the plotted markers, their connecting lines and the x labels on the chart frame.
 * CreateSeriesElements and CreateXLabels grow the vectors after the legend marker and template
 * label held at index 0. PlotSeries and CentreXLabel put elements in slots PointStep(rx) apart
 * from the y axis. ShowScrolledElements and HideLabelsPastLastRow set visibility from the filled
 * rows left after firstRow.
 */
#include "mainwindow/ChartPlot.h"

#include "mainwindow/ChartFrame.h"

#include <algorithm>

namespace ChartPlot {

// Example: on an axis from 0 to 200, a reading of 100 sits half the plot span above the x axis's
// centre line.
double ReadingCentreY(const ChartScene& s, double reading, const ValueAxis& axis) {
    // With the axis from 0 this is S x reading / ScaleTop to the last bit.
    return s.LineX.top() + s.LineX.height() / 2 -
           ChartFrame::PlotSpan(s) * (reading - axis.low) / (axis.high - axis.low);
}

void CreateSeriesElements(ChartSeries& series, int markerCount) {
    // A copy: growing the vector moves the legend marker.
    const QPointF legendTopLeft = series.markers[0].rect.topLeft();
    // Earlier plotted elements are dropped; index 0 stays as the legend.
    series.markers.resize(1);
    series.lines.resize(1);
    for (int k = 1; k <= markerCount; ++k)
        series.markers.push_back({QRectF(legendTopLeft, QSizeF(100, 100)), true});
    // One line fewer than markers: line i joins markers i and i + 1.
    for (int i = 1; i < markerCount; ++i)
        series.lines.push_back({QLineF(), true});
}

void CreateXLabels(ChartScene& s, int count) {
    // A copy: growing the vector moves the template label.
    const QPointF templateTopLeft = s.LabelX[0].rect.topLeft();
    s.LabelX.resize(1);
    for (int j = 1; j <= count; ++j)
        s.LabelX.push_back({QString(), QRectF(templateTopLeft, QSizeF()), true});
}

void CentreXLabel(ChartScene& s, int j, double rx, const ChartTextMeasure& measure) {
    ChartLabel& label = s.LabelX[size_t(j)];
    label.rect.setSize(measure(label.text));
    // Centred under a marker in slot j, as wide as the 60° legend marker.
    const double markerWidth = s.of(ChartAngle::A60).markers[0].rect.width();
    // The same left edge PlotSeries gives marker j, so the label's centre matches the marker's
    // when that marker is as wide as the 60° one.
    label.rect.moveLeft(s.lineY.left() + j * PointStep(rx) + markerWidth / 2 -
                        label.rect.width() / 2);
}

void NumberXLabels(ChartScene& s, int firstRow, double rx, const ChartTextMeasure& measure) {
    for (int j = 1; j < int(s.LabelX.size()); ++j) {
        // Example: firstRow 10 numbers the labels 11, 12 and on.
        s.LabelX[size_t(j)].text = QString::number(firstRow + j);
        CentreXLabel(s, j, rx, measure);
    }
}

void PlotSeries(ChartScene& s, ChartAngle angle, const std::vector<double>& window, double rx,
                const ValueAxis& axis) {
    ChartSeries& series = s.of(angle);
    const int K = series.markerCount();
    int k = 1;
    // Slot j follows the window position and marker k only the readings plotted, so a NoReading
    // leaves an empty slot that a line bridges: [50, NoReading, 70] puts marker 1 in slot 1 and
    // marker 2 in slot 3.
    for (int j = 1; j <= int(window.size()) && j <= WindowRows && k <= K; ++j) {
        const double reading = window[size_t(j - 1)];
        if (reading == NoReading)
            continue;
        QRectF& m = series.markers[size_t(k)].rect;
        m.moveLeft(s.lineY.left() + j * PointStep(rx));
        m.moveTop(ReadingCentreY(s, reading, axis) - m.height() / 2);
        ++k;
    }
    // Lines are rebuilt between every pair of markers, unused ones included; the loop below hides
    // those.
    for (int i = 1; i <= K - 1; ++i)
        series.lines[size_t(i)].line = QLineF(series.markers[size_t(i)].rect.center(),
                                              series.markers[size_t(i + 1)].rect.center());
    // This only hides; showing is left to ShowScrolledElements. Hiding marker i also hides line i
    // - 1, which ends on it.
    for (int i = k; i <= K; ++i) {
        series.markers[size_t(i)].visible = false;
        if (i > 1)
            series.lines[size_t(i - 1)].visible = false;
    }
}

void ShowScrolledElements(ChartScene& s, int filledRows, int firstRow) {
    // Example: 25 filled rows with firstRow 20 leave 5, so markers 1 to 5 are shown; nothing is
    // shown when the result is zero or less.
    const int rowsLeft = filledRows - firstRow;
    for (ChartSeries& series : s.series) {
        const int K = series.markerCount();
        for (int i = 1; i <= std::min(rowsLeft, K); ++i)
            series.markers[size_t(i)].visible = true;
        for (int i = 1; i <= std::min(rowsLeft, K - 1); ++i)
            series.lines[size_t(i)].visible = true;
    }
    const int L = int(s.LabelX.size()) - 1;
    for (int i = 1; i <= std::min(rowsLeft, L); ++i)
        s.LabelX[size_t(i)].visible = true;
}

void HideLabelsPastLastRow(ChartScene& s, int filledRows, int firstRow) {
    const int L = int(s.LabelX.size()) - 1;
    // With the same 25 and 20, labels 6 up to WindowRows are hidden.
    for (int i = std::max(1, filledRows - firstRow + 1); i <= std::min(WindowRows, L); ++i)
        s.LabelX[size_t(i)].visible = false;
}

} // namespace ChartPlot
