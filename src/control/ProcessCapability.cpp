/*
 * Computes the capability figures of a set of readings. It takes their mean and their overall
 * sample standard deviation (n − 1), then gets Cp and Cpk from the within sigma passed in and Pp
 * and Ppk from the overall sigma. Both pairs come from CapabilityIndices against the tolerance
 * limits. Any figure that cannot be found is left empty.
 */
#include "control/ProcessCapability.h"

#include <algorithm>
#include <cmath>

CapabilityPair CapabilityIndices(double mean, std::optional<double> sigma,
                                 const ToleranceLimits& toleranceLimits) {
    // The negated comparison rejects a NaN sigma as well as zero and negative ones, so both
    // indices stay empty in all of those cases.
    if (!sigma || !(*sigma > 0))
        return {};
    // Example: limits 90 to 110, mean 102, sigma 2 give Cp = 20 / 12 ≈ 1.67 and Cpk = min(8, 12) /
    // 6 ≈ 1.33.
    return {(toleranceLimits.upper - toleranceLimits.lower) / (6 * *sigma),
            std::min(toleranceLimits.upper - mean, mean - toleranceLimits.lower) / (3 * *sigma)};
}

ProcessCapability ProcessCapability::of(std::span<const double> values,
                                        std::optional<double> sigmaWithin, const QString& estimator,
                                        std::optional<ToleranceLimits> toleranceLimits) {
    ProcessCapability c;
    c.n = int(values.size());
    c.estimator = estimator;
    c.sigmaWithin = sigmaWithin;
    // With no readings only n, the estimator and sigmaWithin are filled in; the mean and every
    // index stay empty.
    if (values.empty())
        return c;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / double(values.size());
    c.mean = mean;
    // A single reading has no overall sigma, so Pp and Ppk come out empty even when limits are
    // given.
    if (values.size() > 1) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // Equal readings have no spread, whatever rounding left in the mean.
        c.sigmaOverall = *lo == *hi ? 0.0 : std::sqrt(squares / double(values.size() - 1));
    }
    // Without tolerance limits the mean and sigmas are still reported, but all four indices stay
    // empty.
    if (!toleranceLimits)
        return c;
    const CapabilityPair within = CapabilityIndices(mean, sigmaWithin, *toleranceLimits);
    const CapabilityPair overall = CapabilityIndices(mean, c.sigmaOverall, *toleranceLimits);
    c.cp = within.potential;
    c.cpk = within.actual;
    c.pp = overall.potential;
    c.ppk = overall.actual;
    return c;
}
