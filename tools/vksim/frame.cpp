/*
 * Builds and checks frames and converts bytes to and from hex text. buildFrame and isValidFrame
 * share checksumOf and the length rule, so a frame built here passes the check. put16 and get16
 * keep the same high-byte-first order.
 */
#include "frame.hpp"

#include <stdexcept>

namespace vksim {

std::uint8_t checksumOf(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    // For 55 AA C0 05 the sum is 452, which is 196 mod 256, and 255 - 196 = 59 = 0x3B.
    return static_cast<std::uint8_t>(255 - (sum % 256));
}

Bytes buildFrame(std::uint8_t code, const Bytes& payload) {
    // The length counts sync bytes, code, length byte and checksum, so an empty payload gives 5
    // and a payload can hold at most 250 bytes.
    const std::size_t length = kMinFrameLength + payload.size();
    if (length > kMaxFrameLength)
        throw std::length_error("frame payload too long");
    Bytes frame;
    frame.reserve(length);
    frame.push_back(kSync0);
    frame.push_back(kSync1);
    frame.push_back(code);
    frame.push_back(static_cast<std::uint8_t>(length));
    for (std::uint8_t b : payload)
        frame.push_back(b);
    // The checksum covers every byte pushed so far, all but itself.
    frame.push_back(checksumOf(frame.data(), frame.size()));
    return frame;
}

bool isValidFrame(const Bytes& frame) {
    if (frame.size() < kMinFrameLength || frame.size() > kMaxFrameLength)
        return false;
    // A frame whose length byte disagrees with the number of bytes actually given is refused.
    if (frame[0] != kSync0 || frame[1] != kSync1 || frame[3] != frame.size())
        return false;
    return checksumOf(frame.data(), frame.size() - 1) == frame.back();
}

void put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

std::uint16_t get16(const Bytes& bytes, std::size_t offset) {
    // at() throws std::out_of_range when fewer than two bytes remain at offset.
    return static_cast<std::uint16_t>(bytes.at(offset) << 8 | bytes.at(offset + 1));
}

std::string toHex(const std::uint8_t* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text.push_back(' ');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

std::string toHex(const Bytes& bytes) {
    return toHex(bytes.data(), bytes.size());
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Bytes> parseHex(std::string_view text) {
    Bytes out;
    int pending = -1; // high nibble waiting for its low nibble
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == ',' || c == ':') {
            if (pending >= 0)
                return std::nullopt; // a lone digit between separators
            continue;
        }
        // A 0x or 0X prefix is skipped only when no high nibble is waiting, so "0x55,0xAA" gives
        // 55 AA.
        if (pending < 0 && c == '0' && i + 1 < text.size() &&
            (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            ++i;
            continue;
        }
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        if (pending < 0) {
            pending = d;
        } else {
            out.push_back(static_cast<std::uint8_t>(pending << 4 | d));
            pending = -1;
        }
    }
    // Refuses a trailing lone digit, and text with no digits at all, such as separators only.
    if (pending >= 0 || out.empty())
        return std::nullopt;
    return out;
}

} // namespace vksim
