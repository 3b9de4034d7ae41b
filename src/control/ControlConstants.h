#pragma once

#include <optional>

// The constants of the SPC tables (ASTM E2587, the AIAG SPC manual) for
// subgroups of n readings: d2 and c4 turn an average range or standard
// deviation into an estimate of sigma; A2, A3 place the X̄ chart's limits;
// D3, D4 and B3, B4 the range and standard deviation charts'.
struct SubgroupConstants {
    int n = 0;
    double d2 = 0;
    double c4 = 0;
    double a2 = 0;
    double a3 = 0;
    double d3Factor = 0; // D3
    double d4Factor = 0; // D4
    double b3 = 0;
    double b4 = 0;
};

namespace SubgroupSizes {
inline constexpr int Smallest = 2;
inline constexpr int Largest = 10;
} // namespace SubgroupSizes

// The table's line for n from 2 to 10; empty for any other n.
std::optional<SubgroupConstants> ConstantsFor(int n);
