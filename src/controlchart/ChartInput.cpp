#include "controlchart/ChartInput.h"

#include "analysis/TableStatistics.h"
#include "table/MeasureTable.h"

using namespace MeasureColumns;

ChartInput ChartInput::fromTable(const MeasureTable& table, const QString& toleranceText,
                                 RowScope scope) {
    ChartInput input;
    // The standard sample and the tolerance as the Statistics window finds
    // them, so that both windows judge against the same limits; the ticked
    // rows' figures are the cheap ones to have computed alongside.
    const TableStatistics stats = TableStatistics::of(table, toleranceText, RowScope::TickedRows);
    for (size_t k = 0; k < 3; ++k)
        if (stats.hasStandard && stats.standardValues[k])
            input.toleranceLimits[k] = ToleranceLimits{*stats.standardValues[k] - stats.tolerance,
                                                       *stats.standardValues[k] + stats.tolerance};
    for (int r : RowsInScope(table, scope)) {
        // The standard sample measures itself: its row is no reading of the process.
        if (r == stats.standardRow)
            continue;
        for (int k = 0; k < 3; ++k)
            if (const auto v = table.reading(r, k))
                input.angles[size_t(k)].push_back(
                    {*v, table.text(r, No), table.arrivalTime(r), QString()});
    }
    return input;
}
