/*
 * Turns a list of readings into everything a control chart shows. It picks the chart kind and
 * subgroup size, which frozen limits override. It forms the points either from groups sharing a
 * key or from consecutive subgroups, and keeps the reading indices behind each point. Those
 * indices then give the charted values, the point names and the point times. Limits are either
 * taken frozen or worked out from the baseline points. The run rules flag the upper points, a
 * simple beyond-limits test flags the lower points, and capability is computed over only the
 * charted readings.
 */
#include "controlchart/ControlChartResult.h"

#include "control/Subgroups.h"

#include <algorithm>
#include <cmath>

ControlChartResult ControlChartResult::of(const std::vector<ChartReading>& readings,
                                          std::optional<ToleranceLimits> toleranceLimits,
                                          const ChartSettings& settings) {
    ControlChartResult r;
    r.toleranceLimits = toleranceLimits;
    std::vector<double> all;
    all.reserve(readings.size());
    for (const ChartReading& reading : readings)
        all.push_back(reading.value);
    // Frozen limits dictate kind and size so the points are formed the same way as the points the
    // limits were worked out from.
    const ChartKind kind = settings.frozen ? settings.frozen->kind : settings.kind;
    const int size = settings.frozen ? settings.frozen->subgroupSize : settings.subgroupSize;
    const bool individuals = kind == ChartKind::IndividualsMovingRange;

    // Which readings make each point.
    std::vector<std::vector<int>> groups;
    // An individuals chart ignores byGroup: each of its points is always one reading.
    if (!individuals && settings.byGroup) {
        std::vector<QString> keys;
        keys.reserve(readings.size());
        for (const ChartReading& reading : readings)
            keys.push_back(reading.group);
        groups = GroupsByKey(keys, size);
        r.points = ChartPoints::ofGroups(all, groups, kind, size);
    } else {
        r.points = ChartPoints::of(all, kind, size);
        // Consecutive subgroups are rebuilt from each point's first reading: with size 5 and
        // firstReading 10, the point holds readings 10 to 14; an individuals point holds only its
        // own.
        for (size_t i = 0; i < r.points.x.size(); ++i) {
            std::vector<int> g(size_t(individuals ? 1 : r.points.subgroupSize));
            for (size_t k = 0; k < g.size(); ++k)
                g[k] = r.points.firstReading[i] + int(k);
            groups.push_back(std::move(g));
        }
    }

    const int count = int(r.points.x.size());
    // A negative baselineTo means up to the last point. With 30 points, -1 gives 30 and 50 gives
    // 30; baselineFrom is then clamped into [0, baselineTo], so 40 becomes 30.
    r.baselineTo = settings.baselineTo < 0 ? count : std::min(settings.baselineTo, count);
    r.baselineFrom = std::clamp(settings.baselineFrom, 0, r.baselineTo);
    if (settings.frozen) {
        r.limits = settings.frozen;
        r.limitsName = settings.frozenName;
    } else {
        // Computed limits may be absent, and every later step checks r.limits before using them.
        r.limits = ControlLimits::of(r.points, r.baselineFrom, r.baselineTo);
    }

    // The readings charted (a short last subgroup is not), and what names
    // each point: its row, or its first and last rows, or its document.
    r.pointNames.reserve(size_t(count));
    r.pointTimes.reserve(size_t(count));
    // Only readings inside a group reach values, so readings left out of the points are excluded
    // from capability and the histogram.
    for (const auto& g : groups) {
        for (int i : g)
            r.values.push_back(all[size_t(i)]);
        const ChartReading& first = readings[size_t(g.front())];
        const ChartReading& last = readings[size_t(g.back())];
        // With grouping the name is the shared group key, a single reading gives its own row, and
        // a subgroup gives a "first–last" span.
        if (settings.byGroup && !individuals)
            r.pointNames.push_back(first.group);
        else if (g.size() == 1)
            r.pointNames.push_back(first.where);
        else
            r.pointNames.push_back(first.where + QStringLiteral("–") + last.where);
        r.pointTimes.push_back(first.when);
    }

    if (r.limits) {
        // Each point gets a PointFlags entry, and only those with some rule set are copied into
        // the flagged list with their name, time and value.
        r.flags = ApplyRules(r.points.x, r.limits->centre, r.limits->pointSigma(), settings.rules);
        for (size_t i = 0; i < size_t(count); ++i)
            if (r.flags[i].any())
                r.flagged.push_back(
                    {int(i), r.pointNames[i], r.pointTimes[i], r.points.x[i], r.flags[i]});
        const LimitLines spread = r.limits->spread();
        r.spreadFlags.resize(r.points.spread.size());
        // Lower-chart indices are bounded by both sizes and match upper-chart point indices, so a
        // spread point borrows that point's name and time.
        for (size_t i = 0; i < r.points.spread.size() && i < size_t(count); ++i) {
            const double s = r.points.spread[i];
            // The first moving range has no value (NaN): never beyond.
            if (std::isfinite(s) && (s > spread.upper || s < spread.lower)) {
                r.spreadFlags[i].nelson = 1;
                r.spreadFlagged.push_back(
                    {int(i), r.pointNames[i], r.pointTimes[i], s, r.spreadFlags[i]});
            }
        }
    } else {
        // Without limits the flag vectors are still sized with default (unflagged) entries, so the
        // view can index them per point.
        r.flags.resize(size_t(count));
        r.spreadFlags.resize(r.points.spread.size());
    }
    // Capability of the readings charted, with the sigma the limits rest on.
    r.capability = ProcessCapability::of(
        r.values, r.limits ? std::optional<double>(r.limits->sigmaWithin()) : std::nullopt,
        r.limits ? r.limits->estimator() : QString(), toleranceLimits);
    return r;
}
