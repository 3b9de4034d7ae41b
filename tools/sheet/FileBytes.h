#pragma once

#include <optional>
#include <string>

// The whole content of a file, read in one go; nothing when it cannot be
// read.
std::optional<std::string> fileBytes(const std::string& path);
