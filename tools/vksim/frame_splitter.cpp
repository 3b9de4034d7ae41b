/*
 * feed first ends a stale burst through expire, so bytes from an earlier burst are never joined to
 * a later frame. It then appends the new bytes and lets extract cut out every complete frame,
 * keeping any incomplete tail for the next read. deadline tells the caller when to call expire if
 * nothing more arrives.
 */
#include "frame_splitter.hpp"

namespace vksim {

std::vector<FrameSplitter::Piece> FrameSplitter::feed(const std::uint8_t* bytes, std::size_t count,
                                                      TimePoint now) {
    std::vector<Piece> out = expire(now);
    if (count == 0)
        return out;
    buffer_.insert(buffer_.end(), bytes, bytes + count);
    lastArrival_ = now;
    extract(out);
    return out;
}

std::vector<FrameSplitter::Piece> FrameSplitter::expire(TimePoint now) {
    std::vector<Piece> out;
    if (!buffer_.empty() && now - lastArrival_ >= idleGap_) {
        // A moved-from vector is only valid but unspecified, hence the clear().
        out.push_back({Piece::Kind::Dropped, std::move(buffer_)});
        buffer_.clear();
    }
    return out;
}

std::optional<TimePoint> FrameSplitter::deadline() const {
    if (buffer_.empty())
        return std::nullopt;
    return lastArrival_ + idleGap_;
}

void FrameSplitter::drop(std::size_t count, Bytes& dropped) {
    dropped.insert(dropped.end(), buffer_.begin(), buffer_.begin() + count);
    buffer_.erase(buffer_.begin(), buffer_.begin() + count);
}

void FrameSplitter::extract(std::vector<Piece>& out) {
    Bytes dropped;
    auto flushDropped = [&] {
        if (!dropped.empty()) {
            out.push_back({Piece::Kind::Dropped, std::move(dropped)});
            dropped.clear();
        }
    };
    while (!buffer_.empty()) {
        // Skip to the next 0x55 0xAA (a lone trailing 0x55 may be the start of one).
        if (buffer_[0] != kSync0) {
            drop(1, dropped);
            continue;
        }
        if (buffer_.size() < 2)
            break;
        if (buffer_[1] != kSync1) {
            drop(1, dropped);
            continue;
        }
        if (buffer_.size() < 4)
            break;
        const std::size_t length = buffer_[3];
        // A length byte below 5 can never be a frame, for example 55 AA C0 02, so it is skipped
        // rather than waited on.
        if (length < kMinFrameLength) {
            drop(1, dropped);
            continue;
        }
        if (buffer_.size() < length)
            break;
        Bytes candidate(buffer_.begin(), buffer_.begin() + length);
        if (!isValidFrame(candidate)) {
            // Dropping only one byte lets a real frame that starts inside the bad candidate still
            // be found.
            drop(1, dropped);
            continue;
        }
        buffer_.erase(buffer_.begin(), buffer_.begin() + length);
        // Bytes skipped before a frame are reported ahead of it, keeping arrival order.
        flushDropped();
        out.push_back({Piece::Kind::Frame, std::move(candidate)});
    }
    flushDropped();
}

} // namespace vksim
