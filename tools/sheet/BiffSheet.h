#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a cell of a saved BIFF8 worksheet holds, as far as the saved value
// goes (formats aside): a formula stands for its stored result.
struct BiffCell {
    // Other: a cell this reader does not take a value from (an error, a
    // formula result it cannot tell); it matches nothing.
    enum class Kind { Empty, Number, Text, Other };
    Kind kind = Kind::Empty;
    double number = 0;
    std::u16string text;

    bool operator==(const BiffCell&) const = default;
};

// The cells of a block of the first worksheet of an .xls (BIFF8) workbook,
// read straight from the file's bytes: its records of numbers, shared
// texts, blanks and formula results. Nothing when the file is not a
// readable BIFF8 workbook (another version, encrypted, cut short, a record
// that runs past its stream).
namespace BiffSheet {
struct Block {
    int firstRow = 0, firstColumn = 0, rows = 0, columns = 0; // zero-based
};
// Rows of cells, `block.rows` by `block.columns`; cells the sheet does not
// store are Empty.
std::optional<std::vector<std::vector<BiffCell>>> read(std::string_view file, const Block& block);
} // namespace BiffSheet
