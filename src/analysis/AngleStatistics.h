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
// t, named as the SPC standards name it: the limits are standard ± t;
// Pp = 2t / 6s and Ppk = min(USL - mean, mean - LSL) / 3s from the overall
// SD s; Cp and Cpk the same from the within sigma σ̂ (MR̄/1.128).
struct Capability {
    std::optional<double> pp;
    std::optional<double> ppk;
    std::optional<double> sigmaWithin;
    std::optional<double> cp;
    std::optional<double> cpk;

    // The indices are empty when there is no standard value, fewer than two
    // readings, or no spread at all (every reading the same).
    static Capability of(const AngleStatistics& stats, std::optional<double> sigmaWithin,
                         std::optional<double> standardValue, double tolerance);
};
