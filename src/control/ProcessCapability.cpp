#include "control/ProcessCapability.h"

#include <algorithm>
#include <cmath>

CapabilityPair CapabilityIndices(double mean, std::optional<double> sigma,
                                 const ToleranceLimits& spec) {
    if (!sigma || !(*sigma > 0))
        return {};
    return {(spec.upper - spec.lower) / (6 * *sigma),
            std::min(spec.upper - mean, mean - spec.lower) / (3 * *sigma)};
}

ProcessCapability ProcessCapability::of(std::span<const double> values,
                                        std::optional<double> sigmaWithin, const QString& estimator,
                                        std::optional<ToleranceLimits> spec) {
    ProcessCapability c;
    c.n = int(values.size());
    c.estimator = estimator;
    c.sigmaWithin = sigmaWithin;
    if (values.empty())
        return c;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / double(values.size());
    c.mean = mean;
    if (values.size() > 1) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // Equal readings have no spread, whatever rounding left in the mean.
        c.sigmaOverall = *lo == *hi ? 0.0 : std::sqrt(squares / double(values.size() - 1));
    }
    if (!spec)
        return c;
    const CapabilityPair within = CapabilityIndices(mean, sigmaWithin, *spec);
    const CapabilityPair overall = CapabilityIndices(mean, c.sigmaOverall, *spec);
    c.cp = within.potential;
    c.cpk = within.actual;
    c.pp = overall.potential;
    c.ppk = overall.actual;
    return c;
}
