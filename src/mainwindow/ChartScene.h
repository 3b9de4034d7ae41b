#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// Every element of the trend chart as plain data, in twips of the chart's
// area (x to the right, y downward). The chart owner computes it; the chart
// widget only paints it.

// The three series, in the order of the table's value columns.
enum class ChartAngle { A20 = 0, A60 = 1, A85 = 2 };
constexpr int ChartAngleCount = 3;
// The table column holding the readings of `angle` (3, 4 or 5).
int ChartColumn(ChartAngle angle);

namespace ChartLook {
inline constexpr QRgb Background = 0xFFECE9D8; // RGB(236, 233, 216)
inline constexpr QRgb Axis = 0xFF000000;
inline constexpr QRgb GridLine = 0xFFA0A0A0; // RGB(160, 160, 160)
inline constexpr QRgb MarkerOutline = 0xFF404040;
inline constexpr std::array<QRgb, ChartAngleCount> MarkerFill = {0xFF00FF00, 0xFF0000FF,
                                                                 0xFFFF0000}; // 20°, 60°, 85°
inline constexpr std::array<QRgb, ChartAngleCount> LineColor = {0xFF80FF80, 0xFF8080FF, 0xFFFF8080};
// Pixel widths; a border width is counted as that many twips where a
// position is derived from it.
constexpr int AxisPixels = 2;
constexpr int LegendLinePixels = 2;
constexpr int SeriesLinePixels = 1;
constexpr int GridLinePixels = 1;
// The standard sample's line is dashed in its angle's line colour; the
// tolerance band is that colour, mostly see-through, so that the grid and
// the series stay readable beneath it.
constexpr int StandardLinePixels = 2;
constexpr int ToleranceBandAlpha = 56;
} // namespace ChartLook

struct ChartLabel {
    QString text;
    QRectF rect; // auto-sized to the text
    bool visible = true;
};

struct ChartMarker {
    QRectF rect;
    bool visible = true;
};

struct ChartLine {
    QLineF line;
    bool visible = true;
};

// The standard sample's reading at one angle, and the band of readings
// within the tolerance of it. Each is shown only where it lies within the
// value axis (the band cut to it).
struct ChartReference {
    QLineF line;
    bool lineVisible = false;
    QRectF band;
    bool bandVisible = false;
};

// The markers and lines of one angle. Element 0 of each is the legend's
// marker and line sample and the template of the plotted ones; elements 1 to
// K are the plotted markers and 1 to K - 1 the lines between them.
struct ChartSeries {
    std::vector<ChartMarker> markers{1};
    std::vector<ChartLine> lines{1};
    int markerCount() const { return int(markers.size()) - 1; } // K
};

struct ChartScene {
    QRectF lineY; // the y axis, a thin rectangle
    QRectF LineX; // the x axis
    // Hidden anchors, by their centres: the foot of the y axis, the tip of
    // the y arrow and the ends of its head, the tip of the x arrow and the
    // ends of its head.
    QPointF Shape2, Shape3, Shape4, Shape5, Shape6, Shape7, Shape8;
    // The strokes of the arrowheads: Line2 and Line3 on the y axis, Line4
    // and Line5 on the x axis.
    QLineF Line2, Line3, Line4, Line5;
    std::array<ChartLabel, 5> LabelY; // bottom to top
    std::array<QLineF, 4> MaskLine;   // grid lines at the levels of LabelY(1) to LabelY(4)
    std::array<ChartSeries, ChartAngleCount> series;
    // Shown only while the chart is scaled to the readings.
    std::array<ChartReference, ChartAngleCount> references;
    std::array<ChartLabel, ChartAngleCount> InLabel; // legend texts
    // Element 0 is the hidden template; 1 to L number the rows of the window.
    std::vector<ChartLabel> LabelX{1};

    ChartSeries& of(ChartAngle angle) { return series[size_t(angle)]; }
    const ChartSeries& of(ChartAngle angle) const { return series[size_t(angle)]; }
};

// The size of a label's text in twips.
using ChartTextMeasure = std::function<QSizeF(const QString& text)>;
