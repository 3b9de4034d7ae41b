// Everything vksim writes to the line goes through one queue, in order: each
// write waits for its time and for the write before it to finish. Paced, the
// writes take the time of a 19200 baud 8N1 line: either each frame whole when
// its last byte is due, or byte by byte like a UART.
#pragma once

#include "clock.hpp"
#include "frame.hpp"
#include "frame_log.hpp"
#include "pace.hpp"

#include <deque>
#include <functional>
#include <optional>

namespace vksim {

class LineWriter {
public:
    // Called just before a chosen byte of a write goes out.
    using Hook = std::function<void(TimePoint now)>;

    LineWriter(int fd, Pace pace, FrameLog& log) : fd_(fd), pace_(pace), log_(log) {}

    // Queues bytes to be written as one burst, not before `notBefore`;
    // `beforeByte` runs just before byte `hookAt` of them goes out.
    void write(Bytes bytes, TimePoint notBefore, std::size_t hookAt = 0, Hook beforeByte = {});
    // Queues a quiet time after the write before it.
    void pause(Duration length);
    // Queues the end of the line: reached once everything before it is out.
    void closeLine();
    // Forgets everything not yet started.
    void discardPending();
    // Forgets everything, a write half done too (the cable was pulled), and
    // writes to `fd` from now on; while `fd` is -1 writes are dropped.
    void reconnect(int fd);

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
        std::size_t hookAt = 0;
        Hook beforeByte;
    };

    // How many bytes of the started write may be out by `now`.
    std::size_t dueBytes(const Item& item, TimePoint now) const;
    // Returns true when the front write is complete.
    bool progress(Item& item, TimePoint now);

    int fd_;
    Pace pace_;
    FrameLog& log_;
    std::deque<Item> queue_;
    TimePoint busyUntil_{}; // the earliest start of the next item
    bool started_ = false;  // the front write has begun
    TimePoint anchor_{};    // when it began
    std::size_t offset_ = 0;
    bool blocked_ = false;
};

} // namespace vksim
