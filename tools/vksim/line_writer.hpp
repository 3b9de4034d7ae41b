// Everything vksim writes to the line goes through one queue, in order: each
// write waits for its time and for the write before it to finish. With pacing,
// bytes leave one at a time at the speed of a 19200 baud 8N1 line.
#pragma once

#include "clock.hpp"
#include "frame.hpp"
#include "frame_log.hpp"

#include <deque>
#include <optional>

namespace vksim {

// 10 bits (start, 8 data, stop) at 19200 baud.
inline constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 19200);

class LineWriter {
public:
    LineWriter(int fd, bool pace, FrameLog& log) : fd_(fd), pace_(pace), log_(log) {}

    // Queues bytes to be written as one burst, not before `notBefore`.
    void write(Bytes bytes, TimePoint notBefore);
    // Queues a quiet time after the write before it.
    void pause(Duration length);
    // Queues the end of the line: reached once everything before it is out.
    void closeLine();
    // Forgets everything not yet started.
    void discardPending();

    // Writes whatever is due.
    void service(TimePoint now);

    // When service() wants to run next (nullopt: when the line is writable or
    // never).
    std::optional<TimePoint> deadline() const;
    // Whether service() waits for the descriptor to become writable.
    bool waitingForWritable() const { return blocked_; }
    bool closeReached() const;

private:
    struct Item {
        enum class Kind { Write, Pause, Close } kind;
        Bytes bytes;
        TimePoint notBefore{};
        Duration pause{};
    };

    // Returns true when the front write is complete.
    bool progress(Item& item, TimePoint now);

    int fd_;
    bool pace_;
    FrameLog& log_;
    std::deque<Item> queue_;
    TimePoint busyUntil_{}; // the earliest start of the next item
    bool started_ = false;  // the front write has begun
    TimePoint anchor_{};    // when it began
    std::size_t offset_ = 0;
    bool blocked_ = false;
};

} // namespace vksim
