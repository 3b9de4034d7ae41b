#pragma once

#include "mainwindow/ChartScene.h"
#include "mainwindow/ChartValueAxis.h"

#include <array>
#include <optional>

// The standard sample in the chart: per angle a line at its reading and a
// band of the readings within the tolerance of it, across the plotting area
// (the width of the grid lines). Pure functions over a ChartScene.
namespace ChartReferences {

// The standard sample's reading at each angle; none where the table has no
// standard sample or its cell holds no reading.
using StandardReadings = std::array<std::optional<double>, ChartAngleCount>;

// Places the lines and bands for `axis`. A line is shown only when its
// reading lies on the axis; a band only for a tolerance above 0, cut to the
// axis, and not at all when it lies wholly beyond it.
void Place(ChartScene& scene, const StandardReadings& standard, double tolerance,
           const ValueAxis& axis);

// Hides every line and band.
void Hide(ChartScene& scene);

} // namespace ChartReferences
