// The frame log: one line per frame or burst,
// "<ms since start with 3 decimals> <direction> <hex bytes>", flushed per line.
#pragma once

#include "clock.hpp"
#include "frame.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace vksim {

namespace direction {
inline constexpr std::string_view Received = "RX";
inline constexpr std::string_view Dropped = "RX?";
inline constexpr std::string_view Sent = "TX";
inline constexpr std::string_view Stopped = "STOP";     // the client held up
inline constexpr std::string_view Continued = "CONT";   // and let go again
inline constexpr std::string_view Unplugged = "UNPLUG"; // the cable pulled
inline constexpr std::string_view Replugged = "REPLUG"; // and plugged in again
// The line paused inside a paced reply longer than an instrument ever does:
// this process was held up between two of its bytes. The line's figure is
// the longest the pause can have been, in milliseconds.
inline constexpr std::string_view Late = "LATE";
} // namespace direction

class FrameLog {
public:
    FrameLog() = default; // logs nothing
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    ~FrameLog();

    // Opens (truncates) the file; false with `error` set on failure.
    bool open(const std::string& path, TimePoint start, std::string& error);

    void line(TimePoint when, std::string_view dir, const std::uint8_t* bytes, std::size_t count);
    void line(TimePoint when, std::string_view dir, const Bytes& bytes) {
        line(when, dir, bytes.data(), bytes.size());
    }
    // "<ms> <direction> <milliseconds with 3 decimals>"
    void duration(TimePoint when, std::string_view dir, Duration length);

private:
    std::FILE* file_ = nullptr;
    TimePoint start_{};
};

} // namespace vksim
