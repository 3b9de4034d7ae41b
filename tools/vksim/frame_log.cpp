/*
 * Writes timestamped lines to the file given to open. Until open succeeds, line and duration write
 * nothing. Times are milliseconds since the start passed to open.
 */
#include "frame_log.hpp"

#include <cerrno>
#include <cstring>

namespace vksim {

FrameLog::~FrameLog() {
    if (file_)
        std::fclose(file_);
}

bool FrameLog::open(const std::string& path, TimePoint start, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot open log file '" + path + "': " + std::strerror(errno);
        return false;
    }
    start_ = start;
    return true;
}

void FrameLog::line(TimePoint when, std::string_view dir, const std::uint8_t* bytes,
                    std::size_t count) {
    if (!file_)
        return;
    const std::string hex = toHex(bytes, count);
    // %.*s prints the string_view, which need not end in a null byte.
    std::fprintf(file_, "%.3f %.*s %s\n", millisecondsBetween(start_, when),
                 static_cast<int>(dir.size()), dir.data(), hex.c_str());
    // Flushing per line keeps the file complete even if this process is stopped or killed.
    std::fflush(file_);
}

void FrameLog::duration(TimePoint when, std::string_view dir, Duration length) {
    if (!file_)
        return;
    std::fprintf(file_, "%.3f %.*s %.3f\n", millisecondsBetween(start_, when),
                 static_cast<int>(dir.size()), dir.data(),
                 std::chrono::duration<double, std::milli>(length).count());
    std::fflush(file_);
}

} // namespace vksim
