#include "mainwindow/ChartValueAxis.h"

#include "mainwindow/ChartPlot.h"

#include <algorithm>
#include <cmath>

namespace ChartValueAxis {

namespace {
constexpr int Steps = ChartScale::LabelCount - 1;
// Room for the binary remainders of decimal readings, so that a reading
// that lies exactly on a label does not push the axis a step further.
constexpr double Slack = 1e-9;

// The smallest round step that is at least `raw` (raw > 0).
double RoundStepAtLeast(double raw) {
    constexpr std::array<double, 6> multiples = {1, 2, 2.5, 4, 5, 10};
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : multiples)
        if (m * power >= raw * (1 - Slack))
            return m * power;
    return 10 * power;
}
} // namespace

ValueAxis FromZero(int scaleTop) {
    return ValueAxis{0, double(scaleTop)};
}

std::optional<ValueAxis> SpanningReadings(const std::vector<double>& readings) {
    bool any = false;
    double least = 0, largest = 0;
    for (double v : readings) {
        if (v == ChartPlot::NoReading || !std::isfinite(v))
            continue;
        least = any ? std::min(least, v) : v;
        largest = any ? std::max(largest, v) : v;
        any = true;
    }
    if (!any)
        return std::nullopt;

    const double margin = std::max(MarginShare * (largest - least), MinimumMargin);
    double bottom = least - margin;
    // Gloss is never negative; a margin below 0 would only waste the axis.
    if (least >= 0)
        bottom = std::max(bottom, 0.0);
    const double top = largest + margin;

    double step = RoundStepAtLeast((top - bottom) / Steps);
    for (;;) {
        const double low = std::floor(bottom / step + Slack) * step;
        if (low + Steps * step >= top - Slack * step)
            return ValueAxis{low, low + Steps * step};
        step = RoundStepAtLeast(step * (1 + 1e-6));
    }
}

std::array<QString, ChartScale::LabelCount> Captions(const ValueAxis& axis) {
    const double step = axis.step();
    const bool whole = std::abs(step - std::round(step)) < Slack * std::max(1.0, std::abs(step));
    std::array<QString, ChartScale::LabelCount> captions;
    for (int k = 0; k < ChartScale::LabelCount; ++k) {
        double value = axis.low + k * step;
        if (std::abs(value) < Slack * std::max(1.0, std::abs(step)))
            value = 0; // never "-0"
        captions[size_t(k)] = QString::number(value, 'f', whole ? 0 : 1);
    }
    return captions;
}

} // namespace ChartValueAxis
