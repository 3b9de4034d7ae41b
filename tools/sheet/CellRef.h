#pragma once

#include <optional>
#include <string>
#include <string_view>

// A rectangle of cells in A1 notation ("B12", "A2:E9"), zero-based inside.
struct CellBlock {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;

    int columns() const { return lastColumn - firstColumn + 1; }
    int rows() const { return lastRow - firstRow + 1; }
};

// Rows first..last, zero-based inside.
struct RowSpan {
    int first = 0;
    int last = 0;
};

namespace CellRef {
// Column letters of a zero-based column: 0 = "A", 26 = "AA".
std::string columnName(int column);
// "A2" or "A2:E9" (either corner order); empty when malformed or beyond
// the largest sheet (16384 columns, 1048576 rows).
std::optional<CellBlock> parse(std::string_view text);
std::string format(const CellBlock& block);
// Rows "9" or "4-7", counted from 1; empty when malformed, reversed or
// beyond the largest sheet.
std::optional<RowSpan> parseRows(std::string_view text);
} // namespace CellRef
