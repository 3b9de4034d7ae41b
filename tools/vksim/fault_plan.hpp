// The faults and timings asked for on the command line, per command code:
// which requests go unanswered, how long a reply waits, and how each reply is
// cut, doubled or spoilt on its way out. Counters run down as they are used.
#pragma once

#include "clock.hpp"
#include "frame.hpp"
#include "options.hpp"

#include <map>
#include <optional>
#include <vector>

namespace vksim {

// One piece of a reply: written `pauseBefore` after the piece before it ended.
struct Chunk {
    Duration pauseBefore{};
    Bytes bytes;
    bool operator==(const Chunk&) const = default;
};

struct ShapedReply {
    std::vector<Chunk> chunks;
    bool closeAfter = false; // the line is to be closed after the chunks
};

class FaultPlan {
public:
    explicit FaultPlan(const Options& options);

    // Bursts to write before a request with `code` is handled.
    std::vector<Bytes> sendOnFor(std::uint8_t code) const;

    // True while the request is one of the first N with its code to be ignored.
    bool takeIgnore(std::uint8_t code);

    Duration replyDelay(std::uint8_t code) const;

    // Counts the request with `code`; when it is the one --unplug-on names,
    // how long the cable stays out.
    std::optional<Duration> takeUnplug(std::uint8_t code);

    // Applies --corrupt, --double, --split and --close-mid to the reply to a
    // request with `code`.
    ShapedReply shape(std::uint8_t code, Bytes reply);

private:
    static bool takeOne(std::map<std::uint8_t, int>& counters, std::uint8_t code);

    std::map<std::uint8_t, int> ignore_;
    std::map<std::uint8_t, int> corrupt_;
    std::map<std::uint8_t, int> doubled_;
    std::map<std::uint8_t, int> splitMs_;
    std::map<std::uint8_t, int> delayForMs_;
    int delayMs_;
    std::vector<std::pair<std::uint8_t, Bytes>> sendOn_;
    std::optional<std::uint8_t> closeMid_;
    std::map<std::uint8_t, UnplugAt> unplugOn_;
    std::map<std::uint8_t, int> requestsSeen_;
};

} // namespace vksim
