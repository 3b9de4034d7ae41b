#pragma once

#include <QString>

#include <optional>
#include <span>
#include <vector>

// Individuals with moving ranges of two, subgroup means with ranges, or
// subgroup means with standard deviations.
enum class ChartKind { IndividualsMovingRange, MeanRange, MeanDeviation };

// A centre line and the control limits around it.
struct LimitLines {
    double centre = 0;
    double upper = 0;
    double lower = 0;
};

// What a chart plots: on the upper chart the readings or the subgroups'
// means, on the lower chart the moving ranges, ranges or standard
// deviations (the first moving range has no value: NaN). `firstReading`
// names the first reading of each point, `readings` how many it stands for.
struct ChartPoints {
    ChartKind kind = ChartKind::IndividualsMovingRange;
    int subgroupSize = 1;
    std::vector<double> x;
    std::vector<double> spread;
    std::vector<int> firstReading;
    int readings = 0;

    // The points of the readings; subgroups are consecutive readings of
    // `subgroupSize` (2 to 10), ignored for individuals.
    static ChartPoints of(std::span<const double> values, ChartKind kind, int subgroupSize);
    // Subgroup points of the readings at each index list (GroupsByKey).
    static ChartPoints ofGroups(std::span<const double> values,
                                const std::vector<std::vector<int>>& groups, ChartKind kind,
                                int subgroupSize);
};

// The limits of a chart, kept as the two figures everything else follows
// from, so that limits saved from a baseline are the same numbers on every
// station: the centre of the upper chart (X̄ or X̿) and of the lower chart
// (MR̄, R̄ or S̄).
struct ControlLimits {
    ChartKind kind = ChartKind::IndividualsMovingRange;
    int subgroupSize = 1;
    double centre = 0;
    double spreadCentre = 0;

    // From points [from, to) of a chart (all of them by default): empty when
    // they give no spread figure (fewer than two readings, or no subgroup).
    static std::optional<ControlLimits> of(const ChartPoints& points, int from = 0, int to = -1);

    // X̄ ± 3 MR̄/1.128, X̿ ± A2 R̄, X̿ ± A3 S̄.
    LimitLines x() const;
    // 0 and D4 MR̄; D3 R̄ and D4 R̄; B3 S̄ and B4 S̄.
    LimitLines spread() const;
    // The within sigma: MR̄/1.128, R̄/d2, S̄/c4.
    double sigmaWithin() const;
    // The sigma of a point of the upper chart, a third of the distance from
    // the centre to the upper limit: the 1σ and 2σ zones are measured by it.
    double pointSigma() const;
    // How the within sigma is estimated, as the standards write it:
    // "MR̄/1.128", "R̄/d2 (d2 = 2.326)", "S̄/c4 (c4 = 0.9400)".
    QString estimator() const;
};

// The within sigma of readings in their order, MR̄/1.128 over the moving
// ranges of two; empty for fewer than two readings.
std::optional<double> MovingRangeSigma(std::span<const double> values);
