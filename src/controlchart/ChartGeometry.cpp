/*
 * Maps chart points and values to positions in a plot rectangle, and positions back to points.
 * ChartScale fixes the value range over both the data and the lines. ChartGeometry spreads point
 * indices evenly across the plot, places values up it, and finds the point nearest a horizontal
 * position.
 */
#include "controlchart/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

ChartScale ChartScale::over(std::span<const double> values, std::span<const double> lines) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // Non-finite figures, such as the NaN of the first moving range, are skipped.
    for (auto part : {values, lines})
        for (double v : part)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    if (!std::isfinite(low))
        return {0, 1};
    if (high - low <= 0)
        return {low - 1, high + 1};
    // For example, figures from 2 to 8 are padded by 0.3 on each side, giving a scale from 1.7 to
    // 8.3.
    const double pad = (high - low) / 20;
    return {low - pad, high + pad};
}

double ChartGeometry::xOf(int point) const {
    // A single point sits in the middle of the plot.
    if (pointCount <= 1)
        return plot.center().x();
    return plot.left() + plot.width() * point / (pointCount - 1);
}

double ChartGeometry::yOf(double value) const {
    return plot.bottom() - plot.height() * (value - scale.low) / (scale.high - scale.low);
}

int ChartGeometry::pointAt(double x) const {
    // Four pixels of slack on each side still pick the end points.
    if (pointCount <= 0 || x < plot.left() - 4 || x > plot.right() + 4)
        return -1;
    if (pointCount == 1)
        return 0;
    // For example, with 11 points over 500 pixels, an x 130 pixels past the left edge gives at =
    // 2.6, which rounds to point 3.
    const double at = (x - plot.left()) / plot.width() * (pointCount - 1);
    return int(std::lround(std::clamp(at, 0.0, double(pointCount - 1))));
}
