/*
 * Turns readings into chart points and a baseline stretch of points into control limits, using the
 * subgroup constants table. ChartPoints::of and ofGroups give each point's centre value x and its
 * spread: the moving range, the range or the standard deviation. ControlLimits::of averages a
 * stretch into centre and spreadCentre. Then x(), spread() and sigmaWithin() apply the constants
 * that match the chart kind and subgroup size.
 */
#include "control/ControlLimits.h"

#include "control/ControlConstants.h"
#include "control/Subgroups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The n = 2 line, built once. Individuals charts use it because each moving range spans two
// readings, and it is also the fallback.
const SubgroupConstants& pairConstants() {
    static const SubgroupConstants two = *ConstantsFor(2);
    return two;
}

SubgroupConstants constantsOf(const ControlLimits& l) {
    if (l.kind == ChartKind::IndividualsMovingRange)
        return pairConstants();
    // ofGroups does not clamp subgroupSize, so a size outside 2 to 10 falls back to the n = 2 line
    // here.
    return ConstantsFor(l.subgroupSize).value_or(pairConstants());
}
} // namespace

ChartPoints ChartPoints::of(std::span<const double> values, ChartKind kind, int subgroupSize) {
    ChartPoints p;
    p.kind = kind;
    p.readings = int(values.size());
    if (kind == ChartKind::IndividualsMovingRange) {
        p.subgroupSize = 1;
        p.x.assign(values.begin(), values.end());
        p.spread.resize(values.size());
        p.firstReading.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // The first reading has no predecessor. Readings 10, 12, 11 give spreads NaN, 2, 1.
            p.spread[i] = i == 0 ? std::numeric_limits<double>::quiet_NaN()
                                 : std::abs(values[i] - values[i - 1]);
            p.firstReading[i] = int(i);
        }
        return p;
    }
    // A requested size of 12 becomes 10 and 1 becomes 2.
    p.subgroupSize = std::clamp(subgroupSize, SubgroupSizes::Smallest, SubgroupSizes::Largest);
    for (const Subgroup& g : ConsecutiveSubgroups(values, p.subgroupSize)) {
        p.x.push_back(g.mean);
        p.spread.push_back(kind == ChartKind::MeanRange ? g.range : g.sd);
        p.firstReading.push_back(g.first);
    }
    return p;
}

ChartPoints ChartPoints::ofGroups(std::span<const double> values,
                                  const std::vector<std::vector<int>>& groups, ChartKind kind,
                                  int subgroupSize) {
    ChartPoints p;
    p.kind = kind;
    p.readings = int(values.size());
    // The caller's groups decide membership, and the size is stored unclamped.
    p.subgroupSize = subgroupSize;
    for (const auto& indices : groups) {
        const Subgroup g = SubgroupAt(values, indices);
        p.x.push_back(g.mean);
        p.spread.push_back(kind == ChartKind::MeanRange ? g.range : g.sd);
        p.firstReading.push_back(g.first);
    }
    return p;
}

std::optional<ControlLimits> ControlLimits::of(const ChartPoints& points, int from, int to) {
    const int count = int(points.x.size());
    // A negative or too-large end means "to the last point".
    if (to < 0 || to > count)
        to = count;
    from = std::clamp(from, 0, to);
    double xSum = 0, spreadSum = 0;
    int spreadCount = 0;
    // With from = 2 and to = 5, x is averaged over points 2 to 4, but only the moving ranges of
    // points 3 and 4 are counted.
    for (int i = from; i < to; ++i) {
        xSum += points.x[size_t(i)];
        // A baseline's first moving range reaches back before it: only the
        // ranges between its own readings count.
        if (points.kind == ChartKind::IndividualsMovingRange && i == from)
            continue;
        spreadSum += points.spread[size_t(i)];
        ++spreadCount;
    }
    // No limits for an empty stretch, or for an individuals stretch of a single point. Skipping
    // the first point also leaves out the NaN at point 0.
    if (spreadCount == 0)
        return std::nullopt;
    ControlLimits l;
    l.kind = points.kind;
    l.subgroupSize = points.subgroupSize;
    // spreadCount > 0 guarantees that to - from is positive.
    l.centre = xSum / (to - from);
    l.spreadCentre = spreadSum / spreadCount;
    return l;
}

LimitLines ControlLimits::x() const {
    const SubgroupConstants c = constantsOf(*this);
    double half = 0;
    switch (kind) {
    case ChartKind::IndividualsMovingRange:
        // With MR̄ = 2.256 and d2 = 1.128, half is 6.
        half = 3 * spreadCentre / c.d2;
        break;
    case ChartKind::MeanRange:
        // With n = 5 (A2 = 0.577) and R̄ = 2, half is 1.154.
        half = c.a2 * spreadCentre;
        break;
    case ChartKind::MeanDeviation:
        half = c.a3 * spreadCentre;
        break;
    }
    return {centre, centre + half, centre - half};
}

LimitLines ControlLimits::spread() const {
    const SubgroupConstants c = constantsOf(*this);
    if (kind == ChartKind::MeanDeviation)
        return {spreadCentre, c.b4 * spreadCentre, c.b3 * spreadCentre};
    // Range chart: D3 is 0 up to n = 6, so the lower line stays at zero there.
    return {spreadCentre, c.d4Factor * spreadCentre, c.d3Factor * spreadCentre};
}

double ControlLimits::sigmaWithin() const {
    const SubgroupConstants c = constantsOf(*this);
    // The standard deviation chart uses S̄/c4; the range and moving range charts use R̄/d2.
    return kind == ChartKind::MeanDeviation ? spreadCentre / c.c4 : spreadCentre / c.d2;
}

// A third of the X line's half-width. For individuals this equals sigmaWithin.
double ControlLimits::pointSigma() const {
    const LimitLines l = x();
    return (l.upper - l.centre) / 3;
}

QString ControlLimits::estimator() const {
    const SubgroupConstants c = constantsOf(*this);
    switch (kind) {
    case ChartKind::IndividualsMovingRange:
        // A fixed 1.128, since individuals always use the n = 2 line.
        return QStringLiteral("MR̄/1.128");
    case ChartKind::MeanRange:
        return QStringLiteral("R̄/d2 (d2 = %1)").arg(c.d2, 0, 'f', 3);
    case ChartKind::MeanDeviation:
        break;
    }
    return QStringLiteral("S̄/c4 (c4 = %1)").arg(c.c4, 0, 'f', 4);
}

// The mean of the n - 1 moving ranges divided by d2: readings 10, 12, 11 give (2 + 1) / 2 = 1.5,
// then 1.5 / 1.128 ≈ 1.33. Fewer than two readings give no value.
std::optional<double> MovingRangeSigma(std::span<const double> values) {
    if (values.size() < 2)
        return std::nullopt;
    double sum = 0;
    for (size_t i = 1; i < values.size(); ++i)
        sum += std::abs(values[i] - values[i - 1]);
    return sum / double(values.size() - 1) / pairConstants().d2;
}
