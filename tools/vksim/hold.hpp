// Holding up the client: the process on the other end of the line is
// stopped (SIGSTOP) just before a chosen byte of a chosen reply goes out and
// continued (SIGCONT) a set time later, as a busy PC holds a program up while
// the instrument goes on sending.
#pragma once

#include "clock.hpp"
#include "frame.hpp"

#include <map>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace vksim {

// --hold-at CODE:NTH:BYTE:MS
struct HoldAt {
    std::uint8_t replyCode = 0;
    int nth = 1;          // the nth reply with that code, from 1
    std::size_t byte = 0; // held just before this byte (from 0) goes out
    int ms = 0;           // for this long
    bool operator==(const HoldAt&) const = default;
};

struct HoldPoint {
    std::size_t byte = 0;
    Duration length{};
    bool operator==(const HoldPoint&) const = default;
};

// Which replies are held where; counts replies by their code as they are
// written.
class HoldPlan {
public:
    explicit HoldPlan(std::vector<HoldAt> holds) : holds_(std::move(holds)) {}
    std::optional<HoldPoint> forReply(const Bytes& reply);

private:
    std::vector<HoldAt> holds_;
    std::map<std::uint8_t, int> written_;
};

// Stops and continues one process. A process still stopped is continued
// when this goes, so the client is never left stopped by the simulator.
class ProcessHold {
public:
    explicit ProcessHold(pid_t pid) : pid_(pid) {}
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;
    ~ProcessHold() { resume(); }

    // Sends SIGSTOP and waits (at most 100 ms) until every thread of the
    // process has stopped. False when the process cannot be stopped.
    bool stop();
    void resume();
    bool stopped() const { return stopped_; }

private:
    bool allThreadsStopped() const;

    pid_t pid_;
    bool stopped_ = false;
};

} // namespace vksim
