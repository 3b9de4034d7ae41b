#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of the helper's protocol: fields separated by a tab. Inside a
// field a backslash escapes the characters that would break the line:
// "\\" (backslash), "\t" (tab), "\n" (line feed), "\r" (carriage return).
namespace LineCodec {
std::string escape(std::string_view field);
std::string join(const std::vector<std::string>& fields);
// Splits a line (without its line end) into unescaped fields. An unknown
// escape keeps the escaped character; a lone backslash at the end is kept.
std::vector<std::string> split(std::string_view line);
} // namespace LineCodec
