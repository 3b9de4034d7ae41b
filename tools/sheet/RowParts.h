#pragma once

#include "CellRef.h"

#include <algorithm>
#include <functional>
#include <vector>

// A block of rows goes to the office in parts: one call never carries more
// than a part, and the program hears progress between the parts.
namespace RowParts {

constexpr int RowsPerPart = 1000;

// The widest row: every part is written this wide.
template <typename Row> int widest(const std::vector<Row>& rows) {
    int columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    return columns;
}

// The part's first row inside the block, its number of rows, and the cells
// of the sheet it covers.
using WritePart = std::function<void(int first, int count, const CellBlock& target)>;

// Writes the block of `rows` rows and `columns` columns whose top left cell
// is `at`, part after part, and reports the rows written after each.
inline void write(const CellBlock& at, int rows, int columns, const WritePart& writePart,
                  const std::function<void(int done, int total)>& progress) {
    for (int first = 0; first < rows; first += RowsPerPart) {
        const int count = std::min(RowsPerPart, rows - first);
        writePart(first, count,
                  CellBlock{at.firstColumn, at.firstRow + first, at.firstColumn + columns - 1,
                            at.firstRow + first + count - 1});
        if (progress)
            progress(first + count, rows);
    }
}

} // namespace RowParts
