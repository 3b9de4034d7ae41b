#pragma once

#include "control/ProcessCapability.h"
#include "table/RowScope.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class MeasureTable;

// One reading on a control chart, with what names it to the user: the
// table's "NO." (or the archive's document and row) and when it was taken
// (invalid when nobody knows, as for rows loaded from a file).
struct ChartReading {
    double value = 0;
    QString where;
    QDateTime when;
    // The key of "by Document NO." subgroups; empty where not used.
    QString group;
};

// The readings of each angle (0 = 20°, 1 = 60°, 2 = 85°) in the order they
// were taken, and the tolerance limits (standard ± tolerance) where a
// standard sample has a value at that angle.
struct ChartInput {
    std::array<std::vector<ChartReading>, 3> angles;
    std::array<std::optional<ToleranceLimits>, 3> toleranceLimits;

    // The data rows of `scope` from the top down, without the standard
    // sample's own row, as the Statistics window counts them.
    static ChartInput fromTable(const MeasureTable& table, const QString& toleranceText,
                                RowScope scope);
};
