// The one clock the simulator runs on: monotonic, with microsecond-or-better
// resolution.
#pragma once

#include <chrono>

namespace vksim {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

inline Duration milliseconds(long long ms) {
    return std::chrono::milliseconds(ms);
}

// Milliseconds with fractions, for logs.
inline double millisecondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace vksim
