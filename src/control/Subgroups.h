#pragma once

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
