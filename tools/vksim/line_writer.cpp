#include "line_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vksim {

namespace {
Duration byteTimes(std::size_t count) {
    return std::chrono::duration_cast<Duration>(kByteTime * static_cast<long long>(count));
}
} // namespace

void LineWriter::write(Bytes bytes, TimePoint notBefore) {
    if (bytes.empty())
        return;
    queue_.push_back({Item::Kind::Write, std::move(bytes), notBefore, {}});
}

void LineWriter::pause(Duration length) {
    queue_.push_back({Item::Kind::Pause, {}, {}, length});
}

void LineWriter::closeLine() {
    queue_.push_back({Item::Kind::Close, {}, {}, {}});
}

void LineWriter::discardPending() {
    if (started_) {
        // keep the write in progress, drop the rest
        Item front = std::move(queue_.front());
        queue_.clear();
        queue_.push_back(std::move(front));
    } else {
        queue_.clear();
    }
}

bool LineWriter::closeReached() const {
    return !queue_.empty() && queue_.front().kind == Item::Kind::Close;
}

std::optional<TimePoint> LineWriter::deadline() const {
    if (queue_.empty() || blocked_)
        return std::nullopt;
    const Item& item = queue_.front();
    switch (item.kind) {
    case Item::Kind::Write:
        if (started_)
            return anchor_ + byteTimes(item.bytes.size()); // paced: the whole frame
        return std::max(item.notBefore, busyUntil_);
    case Item::Kind::Pause:
        return busyUntil_;
    case Item::Kind::Close:
        return std::nullopt;
    }
    return std::nullopt;
}

bool LineWriter::progress(Item& item, TimePoint now) {
    if (!started_) {
        started_ = true;
        anchor_ = now;
        offset_ = 0;
        log_.line(now, direction::Sent, item.bytes);
    }
    while (offset_ < item.bytes.size()) {
        std::size_t count = item.bytes.size() - offset_;
        // Paced, a frame reaches the PC whole when its last byte is due: a
        // UART sends a frame's bytes back to back, but a process writing them
        // one by one can be held up between two of them, and that gap would
        // split the frame on the line.
        if (pace_ && anchor_ + byteTimes(item.bytes.size()) > now)
            return false;
        const ssize_t n = ::write(fd_, item.bytes.data() + offset_, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                blocked_ = true;
                return false;
            }
            std::fprintf(stderr, "vksim: write to the line failed: %s\n", std::strerror(errno));
            offset_ = item.bytes.size(); // give up on this write
            break;
        }
        offset_ += static_cast<std::size_t>(n);
    }
    busyUntil_ = pace_ ? anchor_ + byteTimes(item.bytes.size()) : now;
    started_ = false;
    return true;
}

void LineWriter::service(TimePoint now) {
    blocked_ = false;
    while (!queue_.empty()) {
        Item& item = queue_.front();
        if (item.kind == Item::Kind::Close)
            return;
        if (item.kind == Item::Kind::Pause) {
            // counted from the end of the write before it
            busyUntil_ += item.pause;
            queue_.pop_front();
            continue;
        }
        if (!started_ && std::max(item.notBefore, busyUntil_) > now)
            return;
        if (!progress(item, now))
            return;
        queue_.pop_front();
    }
}

} // namespace vksim
