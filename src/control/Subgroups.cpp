#include "control/Subgroups.h"

#include <algorithm>
#include <cmath>

Subgroup SubgroupOf(std::span<const double> values, int first, int count) {
    Subgroup g{first, count, 0, 0, 0};
    if (count <= 0)
        return g;
    const auto part = values.subspan(size_t(first), size_t(count));
    double sum = 0;
    for (double v : part)
        sum += v;
    g.mean = sum / count;
    const auto [lo, hi] = std::minmax_element(part.begin(), part.end());
    g.range = *hi - *lo;
    if (count > 1 && g.range > 0) {
        double squares = 0;
        for (double v : part)
            squares += (v - g.mean) * (v - g.mean);
        g.sd = std::sqrt(squares / (count - 1));
    }
    return g;
}

std::vector<Subgroup> ConsecutiveSubgroups(std::span<const double> values, int size) {
    std::vector<Subgroup> groups;
    if (size < 1)
        return groups;
    const int full = int(values.size()) / size;
    groups.reserve(size_t(full));
    for (int g = 0; g < full; ++g)
        groups.push_back(SubgroupOf(values, g * size, size));
    return groups;
}
