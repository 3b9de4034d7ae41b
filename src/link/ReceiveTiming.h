#pragma once

#include <QtGlobal>

// How the receive path tells one reply from the next: by a quiet gap on the
// line of at least five ticks of a 2 ms frame timer.
namespace ReceiveTiming {

constexpr int QuietTicksPerBurst = 5;
constexpr int FrameTimerPeriodMs = 2;
// The quiet time on the line that ends a burst.
constexpr qint64 QuietGapNs = qint64(QuietTicksPerBurst) * FrameTimerPeriodMs * 1000000;

} // namespace ReceiveTiming
