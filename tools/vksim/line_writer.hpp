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
    // Called just before a chosen byte of a write goes out. Returns the
    // moment from which the other end no longer watches the line: the quiet
    // after it is a hold, the quiet before it a pause inside the reply.
    using Hook = std::function<TimePoint(TimePoint now)>;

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
    // Logs a pause inside a paced reply longer than an instrument makes.
    void noteLatePause(TimePoint writeStart);
    // The same for the quiet from the bytes before up to `until`.
    void notePause(TimePoint until);

    int fd_;
    Pace pace_;
    FrameLog& log_;
    std::deque<Item> queue_;
    TimePoint busyUntil_{}; // the earliest start of the next item
    bool started_ = false;  // the front write has begun
    TimePoint anchor_{};    // when it began
    std::size_t offset_ = 0;
    bool blocked_ = false;
    // Paced byte by byte: when the write of the bytes before began (or the
    // hold before them ended), to tell a pause this process made in a reply.
    std::optional<TimePoint> lastChunkStart_;
};

} // namespace vksim
