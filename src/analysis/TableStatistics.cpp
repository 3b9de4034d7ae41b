/*
 * Computes the figures for the Statistics window from a MeasureTable, in one pass over the rows of
 * the chosen scope. It finds the standard sample in the whole table, drops that sample's row from
 * the scope and gathers the numeric readings of each angle in table order. From each angle's
 * readings it derives the statistics, the moving-range sigma and the capability against the
 * standard value and the tolerance. It also counts the rows marked NG.
 */
#include "analysis/TableStatistics.h"

#include "control/ControlLimits.h"
#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/ToleranceText.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace MeasureColumns;

namespace {
const QString StandardMark = QStringLiteral("TYPE");
const QString NgResult = QStringLiteral("NG");
} // namespace

TableStatistics TableStatistics::of(const MeasureTable& table, const QString& toleranceText,
                                    RowScope scope) {
    TableStatistics s;
    s.scope = scope;
    s.toleranceText = toleranceText;
    // The tolerance is the leading number of its text, or 0 when the text has none.
    s.tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);

    int& standardRow = s.standardRow;
    // The search starts at row 1, ignores the scope and stops at the first match. With no match,
    // standardRow stays 0.
    for (int r = 1; r < table.rows(); ++r) {
        if (table.text(r, Sort) == StandardMark) {
            standardRow = r;
            s.hasStandard = true;
            s.standardName = table.text(r, Name);
            for (int k = 0; k < 3; ++k)
                s.standardValues[size_t(k)] = table.reading(r, k);
            break;
        }
    }

    // The standard sample measures itself: its own row would pull the
    // mean towards the standard and count as a sure OK.
    std::vector<int> rows = RowsInScope(table, scope);
    // When the standard row is outside the scope, or there is none (row 0 is never searched), find
    // reaches end() and nothing is erased.
    if (const auto standard = std::find(rows.begin(), rows.end(), standardRow);
        standard != rows.end()) {
        rows.erase(standard);
        s.standardLeftOut = true;
    }
    // Counted after the standard row has been removed. For example, 12 rows in scope that include
    // the standard row give rowCount 11.
    s.rowCount = int(rows.size());
    std::array<std::vector<double>, 3> values;
    for (auto& v : values)
        v.reserve(rows.size());
    int ng = 0;
    // Only readings that parse as numbers are collected, so each angle can have its own n. Every
    // row still counts towards the NG total, whether or not it has readings.
    for (int r : rows) {
        for (int k = 0; k < 3; ++k)
            if (const auto v = table.reading(r, k))
                values[size_t(k)].push_back(*v);
        if (table.text(r, Result) == NgResult)
            ++ng;
    }
    for (int k = 0; k < 3; ++k) {
        const auto& v = values[size_t(k)];
        s.angles[size_t(k)] = AngleStatistics::of(v);
        // The rows in table order: the moving ranges are between readings
        // taken one after the other.
        s.capability[size_t(k)] =
            Capability::of(s.angles[size_t(k)], MovingRangeSigma(v),
                           s.hasStandard ? s.standardValues[size_t(k)] : std::nullopt, s.tolerance);
    }
    s.otherAngles = s.angles[0].n > 0 || s.angles[2].n > 0;
    // The NG figures stay empty without a standard sample. For example, 3 NG rows of 12 give a
    // share of 0.25. With no rows, only ngRows is set.
    if (s.hasStandard) {
        s.ngRows = ng;
        if (s.rowCount > 0)
            s.ngShare = double(ng) / s.rowCount;
    }
    return s;
}
