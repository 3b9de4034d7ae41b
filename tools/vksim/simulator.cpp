/*
 * Simulates a serial instrument on a pseudo-terminal. A single-threaded ppoll loop in run() reads
 * bytes from the master side, splits them into frames, and answers accepted frames through the
 * instrument, shaped by a fault plan, with a paced writer sending the replies. Timed work
 * (unsolicited measurements, garbage bursts, replugging, resuming a held client) sits in timers_,
 * ordered by due time, and runs when due. Faults include pulling the line (removing the link and
 * closing the pty), stopping the client process partway through a reply, and closing after a set
 * number of answers. A stop signal, end of stdin or a close ends the loop, after a drain that
 * gives the client time to read what was already written.
 */
#include "simulator.hpp"

#include "control.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace vksim {

namespace {

// Holds the number of the stop signal received, or zero; the loop checks it on each pass.
volatile std::sig_atomic_t stopSignal = 0;

// Only records the signal. The loop sees it once ppoll returns EINTR, because the stop signals are
// unblocked only inside that wait.
extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
}

// How long a close waits at least, and at most, for the client to read what
// was written before it: a hang-up throws away unread input.
constexpr auto kDrainMinimum = std::chrono::milliseconds(20);
// The upper bound ends the drain even when the client never reads.
constexpr auto kDrainMaximum = std::chrono::milliseconds(1000);
// No descriptor event reports that the client has read, so while draining the loop wakes this
// often to recheck the unread count.
constexpr auto kDrainPoll = std::chrono::milliseconds(5);

// Blocks the stop signals outside of ppoll() and returns the mask that lets
// them through inside it.
sigset_t installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
    // With SIGPIPE ignored, writing to a line whose other end has gone fails with an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    sigset_t stops, previous;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    // If the signals stayed unblocked, one arriving between the stopSignal check and ppoll would
    // be missed until the next timeout; blocked, it stays pending and interrupts ppoll at once.
    sigprocmask(SIG_BLOCK, &stops, &previous);
    // This is the caller's previous mask with the stop signals removed, which ppoll installs only
    // for the length of the wait.
    sigdelset(&previous, SIGINT);
    sigdelset(&previous, SIGTERM);
    sigdelset(&previous, SIGHUP);
    return previous;
}

// Deterministic pseudo-random bytes (xorshift32).
Bytes garbageBytes(int count) {
    // A fixed nonzero seed gives the same bytes on every run; a nonzero xorshift state never
    // becomes zero.
    std::uint32_t state = 0x9E3779B9u;
    Bytes out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        out.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    return out;
}

} // namespace

Simulator::Simulator(const Options& options, Instrument instrument, PseudoTerminal& pty,
                     SymbolicLink& link, FrameLog& log, TimePoint start)
    : options_(options), instrument_(std::move(instrument)), plan_(options),
      holdPlan_(options.holdAt), pty_(pty), link_(link), log_(log),
      writer_(pty.master(), options.pace, log), splitter_(kIdleGap), start_(start),
      stdinOpen_(options.stdinControl) {
    if (options.holdPid)
        client_.emplace(static_cast<pid_t>(*options.holdPid));
}

void Simulator::writeReply(Bytes reply, TimePoint notBefore) {
    // Holds apply only when a client pid was given; forReply decides whether this reply carries a
    // hold and at which byte.
    const std::optional<HoldPoint> hold = client_ ? holdPlan_.forReply(reply) : std::nullopt;
    if (!hold) {
        writer_.write(std::move(reply), notBefore);
        return;
    }
    // When the writer reaches hold->byte it calls holdClient, which returns the moment the stop
    // took effect, or now if the client could not be stopped.
    writer_.write(std::move(reply), notBefore, hold->byte,
                  [this, length = hold->length](TimePoint now) { return holdClient(now, length); });
}

TimePoint Simulator::holdClient(TimePoint, Duration length) {
    // Until every thread of the client has stopped, one of them may still be
    // watching the line: that wait is a pause inside the reply, not a hold.
    if (!client_ || !client_->stop())
        return Clock::now();
    const TimePoint stopped = Clock::now();
    log_.line(stopped, direction::Stopped, {});
    // Resuming is a timer: stopped at t with a 300 ms length, the client continues once the loop
    // passes t + 300 ms, and the log records the actual time.
    at(stopped + length, [this](TimePoint now) {
        client_->resume();
        log_.line(now, direction::Continued, {});
    });
    return stopped;
}

// runTimers always takes entries from begin(), so timers_ must stay ordered by due time.
void Simulator::at(TimePoint when, std::function<void(TimePoint)> action) {
    timers_.emplace(when, std::move(action));
}

// Each measurement schedules the next one with remaining - 1. With count 3 and gap 500 ms, the
// first fires at start + 500, and each later one fires 500 ms after the previous one ran.
void Simulator::scheduleUnsolicited(int remaining, TimePoint when) {
    if (remaining <= 0)
        return;
    at(when, [this, remaining](TimePoint now) {
        // Once a close has begun, the chain stops here and schedules nothing more.
        if (closing_)
            return;
        writeReply(instrument_.takeMeasurement(), now);
        // The next one a full gap after this one has left, even if this one
        // came late or this process was held up while writing it.
        const Duration gap = milliseconds(options_.unsolicited->gapMs);
        writer_.pause(gap);
        scheduleUnsolicited(remaining - 1, now + gap);
    });
}

void Simulator::runTimers(TimePoint now) {
    while (!timers_.empty() && timers_.begin()->first <= now) {
        auto action = std::move(timers_.begin()->second);
        // The entry is erased before the action runs, because actions add timers themselves; one
        // that is already due runs in this same pass.
        timers_.erase(timers_.begin());
        action(now);
    }
}

void Simulator::beginClose() {
    // A second close is ignored, and onFrame answers nothing once closing_ is set.
    if (closing_)
        return;
    closing_ = true;
    writer_.closeLine();
}

void Simulator::unplug(TimePoint now, Duration length) {
    // While the line is out, a further unplug neither repeats the teardown nor schedules a second
    // replug.
    if (!pty_.isOpen())
        return; // out already
    // The name goes first, so that a client looking for it never finds the
    // old, hung-up line behind it.
    link_.remove();
    // The writer is given no descriptor (-1) before the master is closed.
    writer_.reconnect(-1);
    pty_.close();
    log_.line(now, direction::Unplugged, {});
    at(now + length, [this](TimePoint t) { replug(t); });
}

void Simulator::replug(TimePoint now) {
    std::string error;
    // On failure, replugFailed_ makes run() return 1 on its next pass.
    if (!pty_.open(error) || !link_.create(*options_.linkPath, pty_.slavePath(), error)) {
        std::fprintf(stderr, "vksim: cannot plug in again: %s\n", error.c_str());
        replugFailed_ = true;
        return;
    }
    writer_.reconnect(pty_.master());
    log_.line(now, direction::Replugged, {});
}

void Simulator::onFrame(const Bytes& frame, TimePoint now) {
    const bool accepted = Instrument::accepts(frame);
    log_.line(now, accepted ? direction::Received : direction::Dropped, frame);
    if (!accepted || closing_)
        return; // after a close has been decided on, nothing more is answered
    // The plan is keyed by the frame's third byte, the request code.
    const std::uint8_t code = frame[2];
    if (const std::optional<Duration> out = plan_.takeUnplug(code)) {
        unplug(now, *out);
        return; // pulled before the instrument could answer
    }

    // On a real line the request's last byte arrives its line time after the
    // client wrote the first; a pseudo-terminal hands it over at once.
    TimePoint handleAt = options_.pace == Pace::None ? now : now + byteTimes(frame.size());
    // Each send-on burst moves handleAt on by kSendOnPause, so the real reply is queued after the
    // last burst and its pause.
    for (Bytes& burst : plan_.sendOnFor(code)) {
        writer_.write(std::move(burst), handleAt);
        writer_.pause(kSendOnPause);
        handleAt += kSendOnPause;
    }
    if (plan_.takeIgnore(code))
        return;
    std::optional<Bytes> reply = instrument_.handle(frame);
    if (!reply)
        return; // silent
    ShapedReply shaped = plan_.shape(code, std::move(*reply));
    const TimePoint replyAt = handleAt + plan_.replyDelay(code);
    // Every chunk shares the same notBefore; only the pauseBefore given to the writer spaces the
    // chunks after the first.
    for (std::size_t i = 0; i < shaped.chunks.size(); ++i) {
        if (i > 0)
            writer_.pause(shaped.chunks[i].pauseBefore);
        writeReply(std::move(shaped.chunks[i].bytes), replyAt);
    }
    ++answered_;
    // answered_ already counts this reply: with closeAfter 3, the close begins right after the
    // third answer is queued.
    if (shaped.closeAfter || (options_.closeAfter && answered_ >= unsigned(*options_.closeAfter)))
        beginClose();
}

void Simulator::takePieces(const std::vector<FrameSplitter::Piece>& pieces, TimePoint now) {
    for (const auto& piece : pieces) {
        if (piece.kind == FrameSplitter::Piece::Kind::Frame)
            onFrame(piece.bytes, now);
        else
            log_.line(now, direction::Dropped, piece.bytes);
    }
}

void Simulator::readLine(TimePoint now) {
    std::uint8_t buffer[512];
    // This is checked on each pass because a request handled here may unplug and close the pty.
    while (pty_.isOpen()) { // a request read here may pull the cable
        const ssize_t n = ::read(pty_.master(), buffer, sizeof buffer);
        if (n > 0) {
            takePieces(splitter_.feed(buffer, static_cast<std::size_t>(n), now), now);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means the line is empty for now, and a pty master reads EIO while no client holds
        // the slave open; neither is reported.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO)
            std::fprintf(stderr, "vksim: read from the line failed: %s\n", std::strerror(errno));
        return;
    }
}

void Simulator::onControlLine(const std::string& line, TimePoint now) {
    const ControlParse parsed = parseControlLine(line);
    if (!parsed.command) {
        // A parse with no command and no error prints nothing; in every other case one line is
        // printed and flushed, so a driver on a pipe sees it at once.
        if (!parsed.error.empty())
            std::printf("error: %s\n", parsed.error.c_str());
        std::fflush(stdout);
        return;
    }
    const ControlCommand& c = *parsed.command;
    switch (c.kind) {
    case ControlCommand::Kind::Send:
        writer_.write(c.bytes, now);
        break;
    case ControlCommand::Kind::SetModel:
        instrument_.setModel(c.model);
        break;
    case ControlCommand::Kind::SetRecords:
        instrument_.setRecords(generateRecords(c.records));
        break;
    case ControlCommand::Kind::Close:
        // An explicit close drops queued output rather than waiting for it.
        writer_.discardPending();
        beginClose();
        break;
    case ControlCommand::Kind::Unplug:
        if (!options_.linkPath) {
            std::printf("error: unplug needs --link\n");
            std::fflush(stdout);
            return;
        }
        unplug(now, milliseconds(c.unplugMs));
        break;
    }
    std::printf("ok\n");
    std::fflush(stdout);
}

void Simulator::readControl(TimePoint now) {
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return;
    // At end of input or on a read error, a last line without a newline is still run, then the
    // line closes with pending output dropped.
    if (n <= 0) {
        stdinOpen_ = false;
        if (!controlBuffer_.empty())
            onControlLine(controlBuffer_, now);
        controlBuffer_.clear();
        writer_.discardPending();
        beginClose();
        return;
    }
    controlBuffer_.append(buffer, static_cast<std::size_t>(n));
    // One read may carry several lines or part of one; an unfinished tail waits in controlBuffer_.
    for (auto nl = controlBuffer_.find('\n'); nl != std::string::npos;
         nl = controlBuffer_.find('\n')) {
        const std::string line = controlBuffer_.substr(0, nl);
        controlBuffer_.erase(0, nl + 1);
        onControlLine(line, now);
    }
}

int Simulator::run() {
    const sigset_t waitMask = installSignalHandlers();

    if (options_.garbage)
        at(start_ + milliseconds(options_.garbage->atMs), [this](TimePoint now) {
            if (!closing_)
                writer_.write(garbageBytes(options_.garbage->count), now);
        });
    if (options_.unsolicited)
        scheduleUnsolicited(options_.unsolicited->count,
                            start_ + milliseconds(options_.unsolicited->gapMs));

    for (;;) {
        TimePoint now = Clock::now();
        if (stopSignal != 0)
            break;
        if (replugFailed_)
            return 1;

        // what has come due
        takePieces(splitter_.expire(now), now);
        runTimers(now);
        writer_.service(now);
        // The drain starts when the close is reached at t. It ends once 20 ms have passed and the
        // client has nothing left unread, and in any case at t + 1000 ms.
        if (writer_.closeReached()) {
            if (!drainStart_)
                drainStart_ = now;
            const auto waited = now - *drainStart_;
            if ((waited >= kDrainMinimum && pty_.unreadByClient() == 0) || waited >= kDrainMaximum)
                break;
        }

        // the next thing to wait for
        std::optional<TimePoint> next;
        auto consider = [&next](std::optional<TimePoint> t) {
            if (t && (!next || *t < *next))
                next = t;
        };
        consider(splitter_.deadline());
        consider(writer_.deadline());
        if (!timers_.empty())
            consider(timers_.begin()->first);
        if (drainStart_)
            consider(now + kDrainPoll);

        pollfd fds[2];
        nfds_t count = 0;
        fds[count++] = {pty_.master(),
                        static_cast<short>(POLLIN | (writer_.waitingForWritable() ? POLLOUT : 0)),
                        0};
        // Control input stops being read once a close has begun.
        const bool watchStdin = stdinOpen_ && !closing_;
        if (watchStdin)
            fds[count++] = {STDIN_FILENO, POLLIN, 0};

        timespec timeout{};
        timespec* timeoutPtr = nullptr;
        if (next) {
            // An overdue deadline gives a zero timeout, so ppoll returns at once.
            const auto wait = std::max(Duration::zero(), *next - now);
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeoutPtr = &timeout;
        }
        const int ready = ppoll(fds, count, timeoutPtr, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "vksim: poll failed: %s\n", std::strerror(errno));
            return 1;
        }
        now = Clock::now();
        // POLLHUP or POLLERR also go to readLine, which stops quietly on EIO.
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP))
            readLine(now);
        if (watchStdin && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            readControl(now);
    }
    return 0;
}

} // namespace vksim
