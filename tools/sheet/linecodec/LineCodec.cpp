/*
 * Turns protocol fields into one tab-separated line and back. escape swaps backslash, tab, line
 * feed and carriage return for two-character backslash sequences, and join escapes each field and
 * puts a tab between them. split walks a line once, starting a new field at each bare tab and
 * undoing each escape.
 */
#include "LineCodec.h"

namespace LineCodec {

std::string escape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (const char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string join(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += escape(fields[i]);
    }
    return out;
}

std::vector<std::string> split(std::string_view line) {
    // It starts with one empty field, so n bare tabs always give n+1 fields: an empty line gives
    // one empty field, and "a\t" gives "a" and "".
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            switch (next) {
            case 't':
                fields.back() += '\t';
                break;
            case 'n':
                fields.back() += '\n';
                break;
            case 'r':
                fields.back() += '\r';
                break;
            default:
                fields.back() += next;
            }
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace LineCodec
