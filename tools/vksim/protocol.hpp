// Command and reply codes of the VK serial protocol, and the frame length each
// command must have.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vksim {

namespace code {
// PC -> instrument
inline constexpr std::uint8_t Handshake = 0xC0;
inline constexpr std::uint8_t ReadRecord = 0xC1;
inline constexpr std::uint8_t ReadCount = 0xC2;
inline constexpr std::uint8_t Calibrate = 0xC3;
inline constexpr std::uint8_t ZeroCorrect = 0xC4;
inline constexpr std::uint8_t WriteStandard = 0xC5;
inline constexpr std::uint8_t WriteConfig = 0xC6;
inline constexpr std::uint8_t ReadConfig = 0xC7;
inline constexpr std::uint8_t Measure = 0xD3;
inline constexpr std::uint8_t FirstFactor = 0xE1; // factor 0
inline constexpr std::uint8_t LastFactor = 0xED;  // factor 12

// instrument -> PC
inline constexpr std::uint8_t ReplyModel = 0xA0;
inline constexpr std::uint8_t ReplyRecord = 0xA1;
inline constexpr std::uint8_t ReplyCount = 0xA2;
inline constexpr std::uint8_t ReplyCalibrated = 0xA3;      // a "done" reply
inline constexpr std::uint8_t ReplyZeroCorrected = 0xA4;   // a "done" reply
inline constexpr std::uint8_t ReplyStandardWritten = 0xA5; // a "done" reply
inline constexpr std::uint8_t ReplyConfigWritten = 0xA6;
inline constexpr std::uint8_t ReplyConfig = 0xA7;
inline constexpr std::uint8_t ReplyMeasure = 0xB3;
inline constexpr std::uint8_t ReplyAck = 0xE0;
inline constexpr std::uint8_t ReplyFactorWritten = ReplyCalibrated;
} // namespace code

inline constexpr std::size_t kFactorCount = code::LastFactor - code::FirstFactor + 1;

inline constexpr bool isFactorCode(std::uint8_t c) {
    return c >= code::FirstFactor && c <= code::LastFactor;
}

// The total frame length a command must have, or 0 for a code this instrument
// does not know.
inline constexpr std::size_t requestLength(std::uint8_t c) {
    switch (c) {
    case code::Handshake:
    case code::ReadCount:
    case code::Calibrate:
    case code::ZeroCorrect:
    case code::ReadConfig:
    case code::Measure:
        return 5;
    case code::ReadRecord:
        return 7;
    case code::WriteStandard:
        return 11;
    case code::WriteConfig:
        return 21;
    default:
        return isFactorCode(c) ? 7 : 0;
    }
}

// Sign codes of a tolerance in the configuration record.
namespace sign {
inline constexpr std::uint8_t Plus = 0xA1;
inline constexpr std::uint8_t Minus = 0xA2;
inline constexpr std::uint8_t PlusMinus = 0xA3;
} // namespace sign

// Angle codes carried by the adjustment factor commands.
namespace angle {
inline constexpr std::uint8_t A20 = 0xA1;
inline constexpr std::uint8_t A60 = 0xA2;
inline constexpr std::uint8_t A85 = 0xA3;
} // namespace angle

} // namespace vksim
