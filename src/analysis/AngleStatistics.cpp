#include "analysis/AngleStatistics.h"

#include "control/ProcessCapability.h"

#include <algorithm>
#include <cmath>

AngleStatistics AngleStatistics::of(std::span<const double> values) {
    AngleStatistics s;
    s.n = int(values.size());
    if (values.empty())
        return s;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    s.min = *lo;
    s.max = *hi;
    s.range = *hi - *lo;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / double(values.size());
    s.mean = mean;
    if (values.size() < 2)
        return s;
    // Two passes: the squares are taken around the mean, which keeps their
    // sum exact enough for readings that differ only in the last tenth.
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // Equal readings have no spread at all, whatever rounding left in the
    // mean; the capability indices must then say "-", not a huge number.
    s.sd = *lo == *hi ? 0.0 : std::sqrt(squares / double(values.size() - 1));
    return s;
}

Capability Capability::of(const AngleStatistics& stats, std::optional<double> sigmaWithin,
                          std::optional<double> standardValue, double tolerance) {
    Capability c;
    c.sigmaWithin = sigmaWithin;
    if (!standardValue || !stats.mean)
        return c;
    const ToleranceLimits limits{*standardValue - tolerance, *standardValue + tolerance};
    const CapabilityPair overall = CapabilityIndices(*stats.mean, stats.sd, limits);
    const CapabilityPair within = CapabilityIndices(*stats.mean, sigmaWithin, limits);
    c.pp = overall.potential;
    c.ppk = overall.actual;
    c.cp = within.potential;
    c.cpk = within.actual;
    return c;
}
