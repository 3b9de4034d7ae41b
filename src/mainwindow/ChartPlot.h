#pragma once

#include "mainwindow/ChartScene.h"
#include "mainwindow/ChartValueAxis.h"

#include <vector>

// Plotting the three series and numbering the rows under the chart, for a
// window of 30 table rows starting after row P. Pure functions over a
// ChartScene; the chart owner feeds them the readings of the window.
namespace ChartPlot {

constexpr int WindowRows = 30;
// A reading that is not drawn: the table's "-" (and a reading of exactly -1).
constexpr double NoReading = -1.0;

// The horizontal distance between consecutive rows.
inline double PointStep(double rx) {
    return 500.0 * rx;
}

// The y of the centre of a marker for `reading`: the axis's low end on the
// x axis's centre line, its high end on the top grid line less half the x
// axis's height.
double ReadingCentreY(const ChartScene& scene, double reading, const ValueAxis& axis);

// Deletes the plotted markers and lines of one series and creates K markers
// (100 x 100 at the template's place) and K - 1 lines, all visible.
void CreateSeriesElements(ChartSeries& series, int markerCount);

// Deletes the x labels and creates `count` visible ones at the template's
// top; their captions and places come from NumberXLabels.
void CreateXLabels(ChartScene& scene, int count);

// Captions P + 1, P + 2, ... for the x labels, each auto-sized and centred
// under its slot.
void NumberXLabels(ChartScene& scene, int firstRow, double rx, const ChartTextMeasure& measure);
// Centres x label j under slot j, caption unchanged.
void CentreXLabel(ChartScene& scene, int j, double rx, const ChartTextMeasure& measure);

// Places the markers of one series for the window's readings (`window[j-1]`
// is the reading of row P + j, NoReading where there is none), joins each
// marker to the next, and hides the markers and lines beyond the window's
// last reading.
void PlotSeries(ChartScene& scene, ChartAngle angle, const std::vector<double>& window, double rx,
                const ValueAxis& axis);

// After a scroll: shows the elements that the rows from P + 1 on can use.
void ShowScrolledElements(ChartScene& scene, int filledRows, int firstRow);

// Hides the x labels N - P + 1 to 30: the slots past the table's last row.
void HideLabelsPastLastRow(ChartScene& scene, int filledRows, int firstRow);

} // namespace ChartPlot
