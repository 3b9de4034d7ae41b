#include "table/RowScope.h"

#include "table/MeasureTable.h"

#include <algorithm>

std::vector<int> RowsInScope(const MeasureTable& table, RowScope scope) {
    std::vector<int> rows;
    // Data rows form one block from row 1 down to the first blank row.
    const int end = table.firstBlankRow();
    rows.reserve(size_t(std::max(end - 1, 0)));
    for (int r = 1; r < end; ++r)
        if (scope == RowScope::AllDataRows ||
            table.check(r, MeasureColumns::Sel) == CellCheck::Ticked)
            rows.push_back(r);
    return rows;
}
