#pragma once

#include <QString>

#include <optional>
#include <span>

// The tolerance limits: the standard sample's value ± the tolerance.
struct ToleranceLimits {
    double lower = 0;
    double upper = 0;
};

// Capability named as the SPC standards (the AIAG SPC manual, ISO 22514)
// name it: Cp = (USL − LSL) / 6σ̂ and Cpk = min(USL − mean, mean − LSL) / 3σ̂
// from the within sigma σ̂ of the estimator named; Pp and Ppk the same with
// the overall sample standard deviation s (n − 1). A figure that cannot be
// computed (no limits, no spread) is empty.
struct ProcessCapability {
    int n = 0;
    std::optional<double> mean;
    std::optional<double> sigmaOverall;
    std::optional<double> sigmaWithin;
    QString estimator;
    std::optional<double> cp;
    std::optional<double> cpk;
    std::optional<double> pp;
    std::optional<double> ppk;

    static ProcessCapability of(std::span<const double> values, std::optional<double> sigmaWithin,
                                const QString& estimator,
                                std::optional<ToleranceLimits> toleranceLimits);
};

// The two indices of limits and a sigma: empty without a positive sigma.
struct CapabilityPair {
    std::optional<double> potential; // Cp or Pp
    std::optional<double> actual;    // Cpk or Ppk
};
CapabilityPair CapabilityIndices(double mean, std::optional<double> sigma,
                                 const ToleranceLimits& toleranceLimits);
