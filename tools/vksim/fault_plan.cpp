/*
 * Hands out the per-code faults copied from the options, one request at a time. The ignore,
 * corrupt and double counts run down through takeOne, so each of these faults hits only the first
 * N requests with its code. requestsSeen_ counts requests for takeUnplug. shape applies
 * corruption, then close-mid (which ends there), then doubling, then splitting.
 */
#include "fault_plan.hpp"

namespace vksim {

FaultPlan::FaultPlan(const Options& o)
    : ignore_(o.ignore), corrupt_(o.corrupt), doubled_(o.doubled), splitMs_(o.splitMs),
      delayForMs_(o.delayForMs), delayMs_(o.delayMs), sendOn_(o.sendOn), closeMid_(o.closeMid),
      unplugOn_(o.unplugOn) {}

std::vector<Bytes> FaultPlan::sendOnFor(std::uint8_t code) const {
    std::vector<Bytes> bursts;
    for (const auto& [c, bytes] : sendOn_)
        if (c == code)
            bursts.push_back(bytes);
    return bursts;
}

// An absent or spent code gives false and leaves the map alone; a count of 2 answers true, true,
// then false.
bool FaultPlan::takeOne(std::map<std::uint8_t, int>& counters, std::uint8_t code) {
    const auto it = counters.find(code);
    if (it == counters.end() || it->second <= 0)
        return false;
    --it->second;
    return true;
}

bool FaultPlan::takeIgnore(std::uint8_t code) {
    return takeOne(ignore_, code);
}

Duration FaultPlan::replyDelay(std::uint8_t code) const {
    const auto it = delayForMs_.find(code);
    return milliseconds(it != delayForMs_.end() ? it->second : delayMs_);
}

std::optional<Duration> FaultPlan::takeUnplug(std::uint8_t code) {
    const auto it = unplugOn_.find(code);
    // Only codes with an unplug entry are counted, and only their nth request fires.
    if (it == unplugOn_.end() || ++requestsSeen_[code] != it->second.nth)
        return std::nullopt;
    return milliseconds(it->second.ms);
}

ShapedReply FaultPlan::shape(std::uint8_t code, Bytes reply) {
    ShapedReply out;
    // Bumping the last byte, the checksum, makes the frame fail isValidFrame; 0xFF wraps to 0x00.
    if (takeOne(corrupt_, code) && !reply.empty())
        reply.back() = static_cast<std::uint8_t>(reply.back() + 1);
    if (closeMid_ && *closeMid_ == code) {
        // Rounds down: a 7-byte reply sends its first 3 bytes, then the line is closed.
        reply.resize(reply.size() / 2);
        out.chunks.push_back({Duration{}, std::move(reply)});
        out.closeAfter = true;
        return out;
    }
    if (takeOne(doubled_, code)) {
        const Bytes copy = reply;
        reply.insert(reply.end(), copy.begin(), copy.end());
    }
    if (const auto it = splitMs_.find(code); it != splitMs_.end() && reply.size() >= 2) {
        const auto half = static_cast<std::ptrdiff_t>(reply.size() / 2);
        out.chunks.push_back({Duration{}, Bytes(reply.begin(), reply.begin() + half)});
        out.chunks.push_back({milliseconds(it->second), Bytes(reply.begin() + half, reply.end())});
        return out;
    }
    out.chunks.push_back({Duration{}, std::move(reply)});
    return out;
}

} // namespace vksim
