#include "analysis/TableStatistics.h"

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

std::optional<double> meanOf(double sum, int count) {
    if (count == 0)
        return std::nullopt;
    return sum / count;
}
} // namespace

TableStatistics TableStatistics::of(const MeasureTable& table, const QString& toleranceText,
                                    RowScope scope) {
    TableStatistics s;
    s.scope = scope;
    s.toleranceText = toleranceText;
    s.tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);

    int standardRow = 0;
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
    if (const auto standard = std::find(rows.begin(), rows.end(), standardRow);
        standard != rows.end()) {
        rows.erase(standard);
        s.standardLeftOut = true;
    }
    s.rowCount = int(rows.size());
    std::array<std::vector<double>, 3> values;
    for (auto& v : values)
        v.reserve(rows.size());
    int ng = 0;
    double threeSum = 0, sixtySum = 0;
    for (int r : rows) {
        std::array<std::optional<double>, 3> v;
        for (int k = 0; k < 3; ++k) {
            v[size_t(k)] = table.reading(r, k);
            if (v[size_t(k)])
                values[size_t(k)].push_back(*v[size_t(k)]);
        }
        if (v[1] && v[0] && v[2]) {
            ++s.threeAngleRows;
            threeSum += *v[1];
        } else if (v[1] && !v[0] && !v[2]) {
            ++s.sixtyOnlyRows;
            sixtySum += *v[1];
        }
        if (table.text(r, Result) == NgResult)
            ++ng;
    }
    for (int k = 0; k < 3; ++k) {
        s.angles[size_t(k)] = AngleStatistics::of(values[size_t(k)]);
        if (s.hasStandard)
            s.capability[size_t(k)] =
                Capability::of(s.angles[size_t(k)], s.standardValues[size_t(k)], s.tolerance);
    }
    if (s.hasStandard) {
        s.ngRows = ng;
        if (s.rowCount > 0)
            s.ngShare = double(ng) / s.rowCount;
    }
    s.threeAngleMean60 = meanOf(threeSum, s.threeAngleRows);
    s.sixtyOnlyMean60 = meanOf(sixtySum, s.sixtyOnlyRows);
    return s;
}
