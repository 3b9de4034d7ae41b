#pragma once

#include <QString>

#include <span>
#include <vector>

// One point of a subgroup chart: the readings [first, first + count), their
// mean, range and sample standard deviation (n - 1).
struct Subgroup {
    int first = 0;
    int count = 0;
    double mean = 0;
    double range = 0;
    double sd = 0;
};

// Consecutive readings in subgroups of `size`; a last subgroup that is not
// full is left out, as a short subgroup would need limits of its own.
std::vector<Subgroup> ConsecutiveSubgroups(std::span<const double> values, int size);

// The figures of readings [first, first + count).
Subgroup SubgroupOf(std::span<const double> values, int first, int count);

// Subgroups by a key (a document's number): the first `size` readings of
// each key, in the order the keys first appear; a key with fewer readings
// is left out, so that every subgroup has the same size and the same limits.
// Each subgroup as the indices of its readings.
std::vector<std::vector<int>> GroupsByKey(std::span<const QString> keys, int size);

// The figures of the readings at `indices`; `first` is the first of them.
Subgroup SubgroupAt(std::span<const double> values, std::span<const int> indices);
