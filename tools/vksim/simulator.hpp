// The event loop: reads commands from the line, answers them through the
// fault plan, runs the timed events (garbage, unsolicited measurements, a
// cable plugged in again), takes control lines from stdin, and ends on a
// close, a signal or end of stdin.
#pragma once

#include "clock.hpp"
#include "fault_plan.hpp"
#include "frame_log.hpp"
#include "frame_splitter.hpp"
#include "hold.hpp"
#include "instrument.hpp"
#include "line_writer.hpp"
#include "options.hpp"
#include "pty.hpp"

#include <functional>
#include <map>
#include <string>

namespace vksim {

// Bytes on the line separated by at least this much quiet belong to
// different bursts.
inline constexpr auto kIdleGap = std::chrono::milliseconds(5);
// The pause after a --send-on burst before the request is handled.
inline constexpr auto kSendOnPause = std::chrono::milliseconds(30);

class Simulator {
public:
    // `link` is the --link made for `pty`; a re-plug points it at the new one.
    Simulator(const Options& options, Instrument instrument, PseudoTerminal& pty,
              SymbolicLink& link, FrameLog& log, TimePoint start);

    // Runs until the line is closed or a stop is asked for; returns the exit
    // code.
    int run();

private:
    void readLine(TimePoint now);
    void takePieces(const std::vector<FrameSplitter::Piece>& pieces, TimePoint now);
    void onFrame(const Bytes& frame, TimePoint now);
    void readControl(TimePoint now);
    void onControlLine(const std::string& line, TimePoint now);
    void beginClose();
    // Pulls the cable: the link goes, the pseudo-terminal hangs up, and a new
    // one is opened behind the link `length` later.
    void unplug(TimePoint now, Duration length);
    void replug(TimePoint now);
    void runTimers(TimePoint now);
    void at(TimePoint when, std::function<void(TimePoint)> action);
    void scheduleUnsolicited(int remaining, TimePoint when);
    // Queues a reply of the instrument, held up as --hold-at asks.
    void writeReply(Bytes reply, TimePoint notBefore);
    TimePoint holdClient(TimePoint now, Duration length);

    const Options& options_;
    Instrument instrument_;
    FaultPlan plan_;
    HoldPlan holdPlan_;
    std::optional<ProcessHold> client_;
    PseudoTerminal& pty_;
    SymbolicLink& link_;
    FrameLog& log_;
    LineWriter writer_;
    FrameSplitter splitter_;
    TimePoint start_;
    std::multimap<TimePoint, std::function<void(TimePoint)>> timers_;
    unsigned answered_ = 0;
    bool closing_ = false;                // a close is queued; no more answers
    std::optional<TimePoint> drainStart_; // the close has been reached
    bool stdinOpen_ = false;
    bool replugFailed_ = false;
    std::string controlBuffer_;
};

} // namespace vksim
