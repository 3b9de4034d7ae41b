/*
 * Parses and prints A1 references and row spans within the largest sheet. parseCorner reads column
 * letters as a base-26 number with no zero digit and passes the rest to parseRow. parse joins one
 * or two corners into a CellBlock, and parseRows does the same for row numbers into a RowSpan.
 * columnName and format go the other way. Inside, every value is zero-based, so column A and row 1
 * are both 0.
 */
#include "CellRef.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int MaxColumns = 16384;
constexpr int MaxRows = 1048576;

// A row number from 1 to MaxRows, digits only.
bool parseRow(std::string_view text, int& row) {
    if (text.empty())
        return false;
    long r = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        r = r * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops as soon as it passes MaxRows and
        // r cannot overflow. Leading zeros pass, so "007" gives row 6.
        if (r > MaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = static_cast<int>(r - 1);
    return true;
}

// One corner: letters then digits, e.g. "AB12".
bool parseCorner(std::string_view text, int& column, int& row) {
    size_t i = 0;
    long col = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        // Letters count from 1: "AB" gives 1*26+2 = 28, which is stored as column 27.
        col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        if (col > MaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || !parseRow(text.substr(i), row))
        return false;
    column = static_cast<int>(col - 1);
    return true;
}

} // namespace

namespace CellRef {

std::string columnName(int column) {
    std::string name;
    // For column 27, c=28 gives 'B', then c=(28-1)/26=1 gives 'A', so the name is "AB". A negative
    // column gives an empty name.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

std::optional<CellBlock> parse(std::string_view text) {
    const size_t colon = text.find(':');
    CellBlock block;
    if (!parseCorner(text.substr(0, colon), block.firstColumn, block.firstRow))
        return std::nullopt;
    block.lastColumn = block.firstColumn;
    block.lastRow = block.firstRow;
    if (colon != std::string_view::npos) {
        int column = 0, row = 0;
        if (!parseCorner(text.substr(colon + 1), column, row))
            return std::nullopt;
        // min and max put the top-left corner first, so "E9:A2" gives the same block as "A2:E9".
        block.lastColumn = std::max(block.firstColumn, column);
        block.firstColumn = std::min(block.firstColumn, column);
        block.lastRow = std::max(block.firstRow, row);
        block.firstRow = std::min(block.firstRow, row);
    }
    return block;
}

std::string format(const CellBlock& block) {
    std::string out = columnName(block.firstColumn) + std::to_string(block.firstRow + 1);
    if (block.columns() > 1 || block.rows() > 1)
        out += ':' + columnName(block.lastColumn) + std::to_string(block.lastRow + 1);
    return out;
}

std::optional<RowSpan> parseRows(std::string_view text) {
    const size_t dash = text.find('-');
    RowSpan span;
    if (!parseRow(text.substr(0, dash), span.first))
        return std::nullopt;
    span.last = span.first;
    // Only the first dash splits the text, so "4-7-9" fails: "7-9" holds a non-digit.
    if (dash != std::string_view::npos &&
        (!parseRow(text.substr(dash + 1), span.last) || span.last < span.first))
        return std::nullopt;
    return span;
}

} // namespace CellRef
