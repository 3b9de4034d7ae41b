// Cuts the byte stream received from the PC into frames.
//
// Bytes that follow each other with less than the idle gap belong to one
// burst. Within a burst, frames are found by their 0x55 0xAA start and their
// length byte, so a frame that arrives in several reads is put together again
// and bytes in front of a frame are skipped. A candidate whose checksum fails
// is dropped and the search resumes one byte further on. When the line stays
// idle for the gap, whatever is left of the burst is dropped.
#pragma once

#include "clock.hpp"
#include "frame.hpp"

#include <optional>
#include <vector>

namespace vksim {

class FrameSplitter {
public:
    struct Piece {
        enum class Kind { Frame, Dropped };
        Kind kind;
        Bytes bytes;
        bool operator==(const Piece&) const = default;
    };

    explicit FrameSplitter(Duration idleGap) : idleGap_(idleGap) {}

    // Takes newly received bytes and returns the frames completed and the
    // bytes dropped by them, in order of arrival.
    std::vector<Piece> feed(const std::uint8_t* bytes, std::size_t count, TimePoint now);

    // Ends the burst if the line has been idle for the gap; returns the bytes
    // left over, if any.
    std::vector<Piece> expire(TimePoint now);

    // When expire() has something to do, if ever.
    std::optional<TimePoint> deadline() const;

private:
    void extract(std::vector<Piece>& out);
    void drop(std::size_t count, Bytes& dropped);

    Duration idleGap_;
    Bytes buffer_;
    TimePoint lastArrival_{};
};

} // namespace vksim
