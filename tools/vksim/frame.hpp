// Building and checking protocol frames: 0x55 0xAA code L payload checksum,
// where L is the total length and the checksum is 255 - (sum of the bytes
// before it mod 256). 16-bit values travel high byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vksim {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kSync0 = 0x55;
inline constexpr std::uint8_t kSync1 = 0xAA;
inline constexpr std::size_t kMinFrameLength = 5;
inline constexpr std::size_t kMaxFrameLength = 255;
inline constexpr std::uint16_t kNoValue = 0xFFFF; // a gloss value that is not there

// 255 - (sum of the first `count` bytes mod 256).
std::uint8_t checksumOf(const std::uint8_t* bytes, std::size_t count);

// A complete frame with header, length and checksum. The payload must leave the
// frame at most kMaxFrameLength bytes long (std::length_error otherwise).
Bytes buildFrame(std::uint8_t code, const Bytes& payload = {});

// True when `frame` starts with 0x55 0xAA, its length byte equals its size,
// it is at least kMinFrameLength long and its checksum holds.
bool isValidFrame(const Bytes& frame);

void put16(Bytes& out, std::uint16_t value);
std::uint16_t get16(const Bytes& bytes, std::size_t offset);

// "55 AA C0 05 3B"
std::string toHex(const std::uint8_t* bytes, std::size_t count);
std::string toHex(const Bytes& bytes);

// Accepts "55AAC0053B", "55 AA c0 05 3b" and "0x55,0xAA" style separators
// (spaces, commas, colons). Empty input and odd digit counts are refused.
std::optional<Bytes> parseHex(std::string_view text);

} // namespace vksim
