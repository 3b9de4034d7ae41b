#pragma once

#include <optional>
#include <string>
#include <string_view>

// One cell of a `values` block, as the request carries it: an empty field is
// an empty cell, "n<number>" a number, "t<text>" a text taken exactly, and
// "e<entry>" an entry taken as a user types it (as `write` takes it).
struct CellValue {
    enum class Kind { Empty, Number, Text, Entry };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text; // of a Text or an Entry

    // Nothing when the field is malformed (an unknown kind, a number that
    // does not read whole).
    static std::optional<CellValue> parse(std::string_view field);
};
