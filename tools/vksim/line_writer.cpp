#include "line_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vksim {

void LineWriter::write(Bytes bytes, TimePoint notBefore, std::size_t hookAt, Hook beforeByte) {
    if (bytes.empty() || fd_ < 0)
        return; // nothing reaches a line without a cable
    queue_.push_back(
        {Item::Kind::Write, std::move(bytes), notBefore, {}, hookAt, std::move(beforeByte)});
}

void LineWriter::pause(Duration length) {
    queue_.push_back({Item::Kind::Pause, {}, {}, length, 0, {}});
}

void LineWriter::closeLine() {
    queue_.push_back({Item::Kind::Close, {}, {}, {}, 0, {}});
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

void LineWriter::reconnect(int fd) {
    queue_.clear();
    started_ = false;
    offset_ = 0;
    blocked_ = false;
    fd_ = fd;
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
        if (!started_)
            return std::max(item.notBefore, busyUntil_);
        switch (pace_) {
        case Pace::None:
            return anchor_;
        case Pace::Frames:
            return anchor_ + byteTimes(item.bytes.size());
        case Pace::Bytes:
            return anchor_ + byteTimes(offset_ + 1);
        }
        return std::nullopt;
    case Item::Kind::Pause:
        return busyUntil_;
    case Item::Kind::Close:
        return std::nullopt;
    }
    return std::nullopt;
}

std::size_t LineWriter::dueBytes(const Item& item, TimePoint now) const {
    const std::size_t size = item.bytes.size();
    switch (pace_) {
    case Pace::None:
        return size;
    case Pace::Frames:
        // A frame reaches the client whole when its last byte is due: a
        // process writing the bytes one by one can be held up between two of
        // them, and that gap would split the frame on the line.
        return anchor_ + byteTimes(size) <= now ? size : 0;
    case Pace::Bytes: {
        // Byte i leaves i + 1 byte times after the start. Late, the bytes
        // already due go out together, never one before its time.
        const auto elapsed = now - anchor_;
        const auto due = static_cast<std::size_t>(std::max<long long>(0, elapsed / kByteTime));
        return std::min(size, due);
    }
    }
    return size;
}

bool LineWriter::progress(Item& item, TimePoint now) {
    if (!started_) {
        started_ = true;
        anchor_ = now;
        offset_ = 0;
        log_.line(now, direction::Sent, item.bytes);
        lastChunkStart_.reset();
    }
    while (offset_ < item.bytes.size()) {
        std::size_t end = dueBytes(item, now);
        if (item.beforeByte && offset_ <= item.hookAt && item.hookAt < end) {
            if (offset_ == item.hookAt) {
                Hook hook = std::move(item.beforeByte);
                item.beforeByte = {};
                const TimePoint unwatchedFrom = hook(now);
                notePause(unwatchedFrom);
                // The hold that follows is meant.
                if (lastChunkStart_)
                    lastChunkStart_ = Clock::now();
                continue;
            }
            end = item.hookAt;
        }
        if (end <= offset_)
            return false; // the next byte is not due yet
        const TimePoint writeStart = Clock::now();
        const ssize_t n = ::write(fd_, item.bytes.data() + offset_, end - offset_);
        if (pace_ == Pace::Bytes && n > 0)
            noteLatePause(writeStart);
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
    // Unpaced, the bytes are surely on the line once write() has returned:
    // a pause after them counts from then, even if this process was held up
    // since `now` was read.
    busyUntil_ = pace_ == Pace::None ? Clock::now() : anchor_ + byteTimes(item.bytes.size());
    started_ = false;
    return true;
}

void LineWriter::noteLatePause(TimePoint writeStart) {
    // The line was quiet between the bytes before and these for at most the
    // time from the start of the write before to the end of this one.
    notePause(Clock::now());
    lastChunkStart_ = writeStart;
}

void LineWriter::notePause(TimePoint until) {
    if (lastChunkStart_ && until - *lastChunkStart_ > kMaxByteGap)
        log_.duration(*lastChunkStart_, direction::Late, until - *lastChunkStart_);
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
