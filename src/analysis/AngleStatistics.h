#pragma once

#include <optional>
#include <span>

// The figures of one angle's readings. A figure that cannot be computed is
// empty: the mean, minimum, maximum and range need one reading, the
// standard deviation two.
struct AngleStatistics {
    int n = 0;
    std::optional<double> mean;
    // Sample standard deviation, with n - 1 in the denominator.
    std::optional<double> sd;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> range;

    static AngleStatistics of(std::span<const double> values);
};

// Process capability against the standard sample's value and the tolerance
// t: the limits are standard ± t, Cp = 2t / 6s and
// Cpk = min(USL - mean, mean - LSL) / 3s.
struct Capability {
    std::optional<double> cp;
    std::optional<double> cpk;

    // Empty figures when there is no standard value, fewer than two
    // readings, or no spread at all (every reading the same).
    static Capability of(const AngleStatistics& stats, std::optional<double> standardValue,
                         double tolerance);
};
