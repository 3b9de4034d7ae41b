#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Numbers as the binary office files store them: least significant byte
// first. The caller has checked that the bytes are there.
namespace LittleEndian {

inline uint16_t u16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

inline uint32_t u32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}

inline double f64(std::string_view b, size_t at) {
    const uint64_t bits = static_cast<uint64_t>(u32(b, at)) | static_cast<uint64_t>(u32(b, at + 4))
                                                                  << 32;
    return std::bit_cast<double>(bits);
}

} // namespace LittleEndian
