#pragma once

#include "control/ControlLimits.h"
#include "control/ProcessCapability.h"
#include "control/RunRules.h"
#include "controlchart/ChartInput.h"

#include <optional>
#include <vector>

// How a chart is to be drawn: its kind, the subgroup size, the rules that
// flag points, and where the limits come from.
struct ChartSettings {
    ChartKind kind = ChartKind::IndividualsMovingRange;
    int subgroupSize = 5;
    // Subgroups by the readings' group (Document NO.) instead of consecutive.
    bool byGroup = false;
    RuleChoice rules = RuleChoice::defaults();
    // Limits held from before or saved from a baseline (then named): they
    // fix the kind and subgroup size.
    std::optional<ControlLimits> frozen;
    QString frozenName;
    // Otherwise the limits come from points [baselineFrom, baselineTo) of
    // the chart; -1: to the last point.
    int baselineFrom = 0;
    int baselineTo = -1;
};

// A point the run rules flagged, as the list beside the chart names it.
struct FlaggedPoint {
    int point = 0; // 0-based
    QString where;
    QDateTime when;
    double value = 0;
    PointFlags flags;
};

// A chart put together: the points, their limits and flags, and the
// capability of the readings.
struct ControlChartResult {
    ChartPoints points;
    std::optional<ControlLimits> limits;
    // Where the limits came from: a saved baseline's name, or the points
    // [baselineFrom, baselineTo) of this chart.
    QString limitsName;
    int baselineFrom = 0;
    int baselineTo = 0;
    std::vector<PointFlags> flags;
    std::vector<FlaggedPoint> flagged;
    // The lower chart's points beyond its own limits (rule 1 there: the
    // spread itself is out of control), and them as a list.
    std::vector<PointFlags> spreadFlags;
    std::vector<FlaggedPoint> spreadFlagged;
    ProcessCapability capability;
    std::optional<ToleranceLimits> toleranceLimits;
    // The readings charted, in order, for the histogram and the capability,
    // and what names each point.
    std::vector<double> values;
    std::vector<QString> pointNames;
    std::vector<QDateTime> pointTimes;

    static ControlChartResult of(const std::vector<ChartReading>& readings,
                                 std::optional<ToleranceLimits> toleranceLimits,
                                 const ChartSettings& settings);
};
