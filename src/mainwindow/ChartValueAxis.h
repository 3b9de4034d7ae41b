#pragma once

#include "mainwindow/ChartScale.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The readings the chart's value axis spans: `low` is drawn on the centre
// line of the x axis and `high` on the top grid line, with the five y
// labels at equal steps between them.
struct ValueAxis {
    double low = 0;
    double high = ChartScale::MinimumFullScale;

    double step() const { return (high - low) / (ChartScale::LabelCount - 1); }
    friend bool operator==(const ValueAxis&, const ValueAxis&) = default;
};

namespace ChartValueAxis {

// The margin kept above and below the readings: a share of their spread,
// and never less than a few gloss units, so that one reading or a row of
// equal readings still gets an axis around it.
constexpr double MarginShare = 0.10;
constexpr double MinimumMargin = 2.0;

// The axis from 0 up to the reading on the top grid line (the full-scale
// axis the chart shows by default).
ValueAxis FromZero(int scaleTop);

// The axis over `readings` with the margin, its label step a round number
// (1, 2, 2.5, 4 or 5 times a power of ten) and its ends multiples of that
// step. Readings of ChartPlot's NoReading and values that are not finite are
// left out; none at all gives no axis. Readings that are all 0 or above
// never make the axis reach below 0.
std::optional<ValueAxis> SpanningReadings(const std::vector<double>& readings);

// The five y-label captions of `axis`, bottom to top: whole numbers when the
// step is whole, otherwise one decimal.
std::array<QString, ChartScale::LabelCount> Captions(const ValueAxis& axis);

} // namespace ChartValueAxis
