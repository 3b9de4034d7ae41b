/*
 * Derives the chart's y scale from the table. The largest scalable reading of each value column
 * gives a full scale, and the largest of the three gives the labels. AxisSpan and Level turn the y
 * axis's height into the heights at which those labels stand.
 */
#include "mainwindow/ChartScale.h"

#include "mainwindow/LayoutArithmetic.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

#include <algorithm>
#include <cmath>

namespace ChartScale {

namespace {
// Readings beyond this cannot be scaled in whole numbers; the instrument's
// readings stay far below it.
constexpr double LargestScalable = 2.0e9;
} // namespace

double Scalable(double reading) {
    // More whole digits than any reading has: the largest the axis can scale.
    return std::clamp(reading, -LargestScalable, LargestScalable);
}

int FullScaleFor(double largest) {
    if (!(largest > 0)) // also NaN
        return MinimumFullScale;
    const double m = std::min(largest, LargestScalable);
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    const auto d = static_cast<long long>(LayoutArithmetic::roundHalfEven(m));
    constexpr long long n = LabelCount;
    // Raises d to the next multiple of 5 strictly above it. For 237.4: d = 237, e = 240, full
    // scale 340. For 94: e = 95, which is below 100, so 100 is returned.
    const long long e = (d / n + 1) * n;
    return e >= 100 ? int(e + 100) : MinimumFullScale;
}

int ColumnFullScale(const MeasureTable& table, int column) {
    double m = 0;
    const int end = table.firstBlankRow();
    // Row 0 is skipped and the scan stops at the first blank row. An empty cell counts as 0, so it
    // never raises the maximum.
    for (int r = 1; r < end; ++r) {
        // The reading index is relative to the first value column, so Value20 maps to 0.
        const double v = Scalable(table.reading(r, column - MeasureColumns::Value20).value_or(0.0));
        if (v > m)
            m = v;
    }
    return FullScaleFor(m);
}

int ChartFullScale(const MeasureTable& table) {
    return std::max({ColumnFullScale(table, MeasureColumns::Value20),
                     ColumnFullScale(table, MeasureColumns::Value60),
                     ColumnFullScale(table, MeasureColumns::Value85)});
}

Labels LabelsFor(int fullScale) {
    Labels labels;
    labels.fullScale = fullScale;
    // Integer division can leave scaleTop below fullScale. For 205: step 51, scaleTop 204,
    // captions 0, 51, 102, 153, 204.
    labels.step = fullScale / 4;
    labels.scaleTop = 4 * labels.step;
    for (int k = 0; k < LabelCount; ++k)
        labels.captions[size_t(k)] = QString::number(k * labels.step);
    return labels;
}

double AxisSpan(double lineYHeight) {
    // Removes the fraction 300/3735 of the y axis's height. That part stays above the top grid
    // line.
    return lineYHeight - lineYHeight * 300.0 / 3735.0;
}

double Level(double lineXTop, double axisSpan, int k) {
    return lineXTop - axisSpan * k / 4.0;
}

} // namespace ChartScale
