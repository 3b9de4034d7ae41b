/*
 * Opens at the end so tellg gives the size, then seeks back and reads everything; a failed open,
 * size or read gives nothing.
 */
#include "FileBytes.h"

#include <fstream>

std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}
