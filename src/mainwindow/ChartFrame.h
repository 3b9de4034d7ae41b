#pragma once

#include "mainwindow/ChartScale.h"
#include "mainwindow/ChartScene.h"

#include <array>

// The chart's fixed elements: the axes with their arrowheads, the y labels,
// the grid lines and the legend; their design geometry, the derivations at
// start-up and after every resize. Pure functions over a ChartScene.
namespace ChartFrame {

// The chart as drawn, before start-up touches it.
ChartScene DesignScene(const ChartTextMeasure& measure);

// Start-up: legend markers 100 x 100, the x label template hidden and
// empty, the x axis 16 high, the y axis down to the middle of the x axis,
// the arrow anchors placed. The derived elements (legend lines, arrowheads,
// grid lines, y labels with their design captions) are placed at design
// scale too, so that the chart is complete before the first resize.
void PrepareChart(ChartScene& scene, const ChartTextMeasure& measure);

// After every resize, on the scaled geometry: legend lines and texts,
// arrowheads, grid lines.
void LayoutChartFrame(ChartScene& scene, double rx, const ChartTextMeasure& measure);

// Captions of the five y labels, each auto-sized, its right edge 100 x rx
// left of the x axis and its centre on its level.
void PlaceScaleLabels(ChartScene& scene,
                      const std::array<QString, ChartScale::LabelCount>& captions, double rx,
                      const ChartTextMeasure& measure);

// The distance from the x axis to the top grid line as last placed: the
// plotting scale's S.
double PlotSpan(const ChartScene& scene);

// The recorded rectangles of the elements that take part in the
// proportional layout. Anchors are recorded by their centres; auto-sized
// labels by their top-left corners (their size follows their text).
struct Records {
    QRectF lineY;
    QRectF LineX;
    std::array<QPointF, 7> anchors; // Shape2 to Shape8
    std::array<QPointF, 5> LabelY;
    std::array<QRectF, ChartAngleCount> legendMarkers;
    std::array<QPointF, ChartAngleCount> InLabel;
    QPointF LabelX;
};
Records Record(const ChartScene& scene);

// The proportional step for the chart: every recorded element, and every
// created marker and x label with its template's record, at rx and ry.
// Lines are not scaled; they are derived afterwards.
void ScaleElements(ChartScene& scene, const Records& records, double rx, double ry,
                   const ChartTextMeasure& measure);

} // namespace ChartFrame
