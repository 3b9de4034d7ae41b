#include "control/ControlConstants.h"

#include <array>

namespace {
// As printed in the tables, to the digits they give: a figure the user
// compares with a textbook must be the textbook's.
constexpr std::array<SubgroupConstants, 9> Table = {{
    {2, 1.128, 0.7979, 1.880, 2.659, 0.000, 3.267, 0.000, 3.267},
    {3, 1.693, 0.8862, 1.023, 1.954, 0.000, 2.574, 0.000, 2.568},
    {4, 2.059, 0.9213, 0.729, 1.628, 0.000, 2.282, 0.000, 2.266},
    {5, 2.326, 0.9400, 0.577, 1.427, 0.000, 2.114, 0.000, 2.089},
    {6, 2.534, 0.9515, 0.483, 1.287, 0.000, 2.004, 0.030, 1.970},
    {7, 2.704, 0.9594, 0.419, 1.182, 0.076, 1.924, 0.118, 1.882},
    {8, 2.847, 0.9650, 0.373, 1.099, 0.136, 1.864, 0.185, 1.815},
    {9, 2.970, 0.9693, 0.337, 1.032, 0.184, 1.816, 0.239, 1.761},
    {10, 3.078, 0.9727, 0.308, 0.975, 0.223, 1.777, 0.284, 1.716},
}};
} // namespace

std::optional<SubgroupConstants> ConstantsFor(int n) {
    if (n < SubgroupSizes::Smallest || n > SubgroupSizes::Largest)
        return std::nullopt;
    return Table[size_t(n - SubgroupSizes::Smallest)];
}
