// The time of a real serial line: 19200 baud, 8N1.
#pragma once

#include "clock.hpp"

#include <cstddef>

namespace vksim {

// 10 bits (start, 8 data, stop) at 19200 baud.
inline constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 19200);

inline Duration byteTimes(std::size_t count) {
    return std::chrono::duration_cast<Duration>(kByteTime * static_cast<long long>(count));
}

// An instrument's UART never pauses longer than this between two bytes of
// one reply.
inline constexpr auto kMaxByteGap = std::chrono::milliseconds(5);

enum class Pace {
    None,   // written as soon as due, all at once
    Frames, // each write whole, when its last byte would have left a UART
    Bytes,  // each byte when it would have left a UART, one byte time apart
};

} // namespace vksim
