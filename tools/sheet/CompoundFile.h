#pragma once

#include <optional>
#include <string>
#include <string_view>

// The streams of an OLE2 compound file (the container of an .xls workbook),
// read from the file's bytes in memory. Only reading, and only what a
// well-formed file holds: anything out of place (a chain that loops or
// leaves the file, a missing stream) gives nothing rather than a guess.
namespace CompoundFile {
// The bytes of the stream `name` (ASCII, compared exactly) anywhere in the
// file's directory; nothing when the file is not a compound file, the
// stream is missing or its sectors do not add up.
std::optional<std::string> stream(std::string_view file, std::string_view name);
} // namespace CompoundFile
