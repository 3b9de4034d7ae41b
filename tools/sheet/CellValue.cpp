/*
 * Turns one field of a values block into a CellValue by its first character; the rest of the field
 * is the number or the text.
 */
#include "CellValue.h"

#include <charconv>
#include <cmath>

std::optional<CellValue> CellValue::parse(std::string_view field) {
    CellValue value;
    // An empty field is an empty cell, not a malformed one.
    if (field.empty())
        return value;
    const std::string_view rest = field.substr(1);
    switch (field.front()) {
    case 'n': {
        // from_chars reads the C way whatever the locale, correctly rounded.
        const char* end = rest.data() + rest.size();
        const auto [stop, error] = std::from_chars(rest.data(), end, value.number);
        // Rejects "n" alone and "n12x", and also "n1e999" and "ninf", so only finite numbers that
        // read whole are kept.
        if (rest.empty() || error != std::errc() || stop != end || !std::isfinite(value.number))
            return std::nullopt;
        value.kind = Kind::Number;
        return value;
    }
    case 't':
        value.kind = Kind::Text;
        value.text = rest;
        return value;
    case 'e':
        value.kind = Kind::Entry;
        value.text = rest;
        return value;
    default:
        return std::nullopt;
    }
}
