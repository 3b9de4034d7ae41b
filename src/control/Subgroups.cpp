/*
 * Works out the figures of subgroups for subgroup charts. SubgroupOf gives the mean, range and
 * sample SD of a block of consecutive readings, and ConsecutiveSubgroups cuts the readings into
 * full blocks of one size. GroupsByKey instead gathers readings that share a key, wherever they
 * lie, and SubgroupAt gives the figures of such an index list by copying its readings out and
 * passing them to SubgroupOf.
 */
#include "control/Subgroups.h"

#include <QHash>

#include <algorithm>
#include <cmath>

Subgroup SubgroupOf(std::span<const double> values, int first, int count) {
    Subgroup g{first, count, 0, 0, 0};
    // A zero or negative count leaves the mean, range and SD at zero. The subspan below needs
    // first + count to lie within values.
    if (count <= 0)
        return g;
    const auto part = values.subspan(size_t(first), size_t(count));
    double sum = 0;
    for (double v : part)
        sum += v;
    g.mean = sum / count;
    const auto [lo, hi] = std::minmax_element(part.begin(), part.end());
    g.range = *hi - *lo;
    // Equal readings keep an SD of exactly zero rather than a rounding residue; a single reading
    // has no SD.
    if (count > 1 && g.range > 0) {
        double squares = 0;
        for (double v : part)
            squares += (v - g.mean) * (v - g.mean);
        g.sd = std::sqrt(squares / (count - 1));
    }
    return g;
}

std::vector<std::vector<int>> GroupsByKey(std::span<const QString> keys, int size) {
    std::vector<std::vector<int>> groups;
    QHash<QString, size_t> groupOfKey;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto found = groupOfKey.constFind(keys[i]);
        // A key seen for the first time gets the next group number and an empty list of indices.
        const size_t g = found != groupOfKey.cend() ? *found : groups.size();
        if (g == groups.size()) {
            groupOfKey.insert(keys[i], g);
            groups.emplace_back();
        }
        // Readings past the first `size` of a key are dropped; groups still short when all keys
        // are read are erased below.
        if (int(groups[g].size()) < size)
            groups[g].push_back(int(i));
    }
    std::erase_if(groups, [size](const std::vector<int>& g) { return int(g.size()) < size; });
    return groups;
}

Subgroup SubgroupAt(std::span<const double> values, std::span<const int> indices) {
    std::vector<double> picked;
    picked.reserve(indices.size());
    for (int i : indices)
        picked.push_back(values[size_t(i)]);
    Subgroup g = SubgroupOf(picked, 0, int(picked.size()));
    // `first` is the first index as listed: indices {4, 9, 12} give first 4 and count 3, replacing
    // the 0 that SubgroupOf set.
    g.first = indices.empty() ? 0 : indices.front();
    return g;
}

std::vector<Subgroup> ConsecutiveSubgroups(std::span<const double> values, int size) {
    std::vector<Subgroup> groups;
    if (size < 1)
        return groups;
    // For example, 23 readings in subgroups of 5 give 4 subgroups, and the last 3 readings are
    // left out.
    const int full = int(values.size()) / size;
    groups.reserve(size_t(full));
    for (int g = 0; g < full; ++g)
        groups.push_back(SubgroupOf(values, g * size, size));
    return groups;
}
