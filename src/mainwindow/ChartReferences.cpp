/*
 * Places and hides the standard sample's reference line and tolerance band for each angle in a
 * ChartScene. Heights come from ChartPlot::ReadingCentreY, the same mapping the series markers
 * use, so a line at a reading lies level with a marker of that reading.
 */
#include "mainwindow/ChartReferences.h"

#include "mainwindow/ChartPlot.h"

#include <algorithm>
#include <cmath>

namespace ChartReferences {

void Place(ChartScene& s, const StandardReadings& standard, double tolerance,
           const ValueAxis& axis) {
    // Across the plotting area as the grid lines mark it.
    const double left = s.MaskLine[0].x1();
    const double right = s.MaskLine[0].x2();
    const double bottom = ChartPlot::ReadingCentreY(s, axis.low, axis);
    const double top = ChartPlot::ReadingCentreY(s, axis.high, axis);
    for (int a = 0; a < ChartAngleCount; ++a) {
        ChartReference& ref = s.references[size_t(a)];
        // Reset first, so an angle that is skipped below keeps no line or band from an earlier
        // axis.
        ref = ChartReference{};
        const std::optional<double>& value = standard[size_t(a)];
        if (!value || !std::isfinite(*value))
            continue;
        const double y = ChartPlot::ReadingCentreY(s, *value, axis);
        ref.line = QLineF(left, y, right, y);
        ref.lineVisible = *value >= axis.low && *value <= axis.high;
        if (!(tolerance > 0))
            continue;
        // Clipping works by y, which grows downward: max keeps the band's upper edge no higher
        // than the top grid line, and min below keeps its lower edge no lower than the axis's low
        // end.
        const double bandTop =
            std::max(top, ChartPlot::ReadingCentreY(s, *value + tolerance, axis));
        const double bandBottom =
            std::min(bottom, ChartPlot::ReadingCentreY(s, *value - tolerance, axis));
        // A band wholly beyond the axis collapses and stays hidden. For example, on axis 0..100 a
        // reading of 150 with tolerance 10 clamps bandTop to the top grid line, while bandBottom
        // is at 140, which is above it.
        if (bandBottom > bandTop) {
            ref.band = QRectF(QPointF(left, bandTop), QPointF(right, bandBottom));
            ref.bandVisible = true;
        }
    }
}

void Hide(ChartScene& s) {
    for (ChartReference& ref : s.references) {
        ref.lineVisible = false;
        ref.bandVisible = false;
    }
}

} // namespace ChartReferences
