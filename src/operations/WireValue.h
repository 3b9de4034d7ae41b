#pragma once

#include <cmath>

// Whether a value goes into a 16-bit field of tenths as the frames round it
// (value x 10 to the nearest integer, halves to even) without wrapping:
// 0 <= tenths <= maxTenths. NaN and infinities never fit.
inline bool fitsTenths(double value, double maxTenths) {
    if (!std::isfinite(value))
        return false;
    const double tenths = std::nearbyint(value * 10.0);
    return tenths >= 0.0 && tenths <= maxTenths;
}
