#pragma once

#include <QString>
#include <QStringView>

#include <array>

class MeasureTable;

// The chart's y scale: the full scale from the largest reading in the table,
// the five axis labels, and the levels at which they stand. All lengths are
// twips in the chart's area, y downward.
namespace ChartScale {

constexpr int LabelCount = 5;
constexpr int MinimumFullScale = 100;

// A reading as the chart scales it: beyond what whole numbers can scale, the
// largest it can.
double Scalable(double reading);

// The full scale for `largest`, the largest reading of a column (at least 0):
// rounded (halves to even), raised to the next multiple of 5 above it, and
// 100 more when that is 100 or above; never below 100.
int FullScaleFor(double largest);
// The full scale of one value column (3, 4 or 5) over the filled rows.
int ColumnFullScale(const MeasureTable& table, int column);
// The largest of the three columns' full scales.
int ChartFullScale(const MeasureTable& table);

struct Labels {
    int fullScale = MinimumFullScale;
    int step = MinimumFullScale / 4; // q = full scale div 4
    int scaleTop = MinimumFullScale; // 4q: the reading drawn on the top grid line
    std::array<QString, LabelCount> captions;
};
Labels LabelsFor(int fullScale);

// The distance from the x axis up to the top grid line for a y axis
// `lineYHeight` high.
double AxisSpan(double lineYHeight);
// The y of label k's centre line, k = 0 (on the x axis) to 4 (top grid line).
double Level(double lineXTop, double axisSpan, int k);

} // namespace ChartScale
