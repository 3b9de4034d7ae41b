// End-to-end test of vksim: starts the real program, opens its pseudo-terminal
// like a serial port, sends frames and checks the replies byte for byte and
// their timing, the frame log, the symbolic link, stdin control, closing and
// the command line's errors.
//
// This file builds and checks frames on its own, independently of the
// simulator's code. Usage: vksim_selftest PATH-TO-VKSIM
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Path of the program under test, set once by main and run by every Vksim through execv.
std::string vksimPath;
// Failures across the whole run; report compares it with the count a case started with, and main's
// exit status depends on it.
int failures = 0;

// --- frames ----------------------------------------------------------------

Bytes frame(std::uint8_t code, const Bytes& payload = {}) {
    // Layout: 55 AA, code, total length (the 4 header bytes plus the checksum make the 5),
    // payload, checksum.
    Bytes f{0x55, 0xAA, code, static_cast<std::uint8_t>(5 + payload.size())};
    f.insert(f.end(), payload.begin(), payload.end());
    unsigned sum = 0;
    for (auto b : f)
        sum += b;
    // The checksum makes all bytes sum to 255 modulo 256. For the handshake, 55+AA+C0+05 = 0x1C4,
    // 0x1C4 % 256 = 0xC4 = 196, and 255 - 196 = 0x3B, the last byte of kHandshake.
    f.push_back(static_cast<std::uint8_t>(255 - sum % 256));
    return f;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Blanks are dropped and the rest is read in pairs; an odd last digit is ignored, so "ABC" gives
// only AB.
Bytes hex(const std::string& s) {
    Bytes out;
    std::string digits;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Upper-case two-digit hex with one blank between bytes; the log test expects the simulator's log
// in this same form.
std::string show(const Bytes& b) {
    std::string s;
    // Room for a blank, two digits and the terminator.
    char buf[4];
    for (std::size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
        s += buf;
    }
    return s;
}

Bytes concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Big-endian; at() throws when the frame is too short for the offset.
unsigned value16(const Bytes& b, std::size_t offset) {
    return b.at(offset) << 8 | b.at(offset + 1);
}

// "" when `b` is a well-formed frame with this code and length
std::string frameProblem(const Bytes& b, std::uint8_t code, std::size_t length) {
    if (b.size() != length)
        return "length " + std::to_string(b.size()) + ", want " + std::to_string(length);
    if (b[0] != 0x55 || b[1] != 0xAA || b[2] != code || b[3] != length)
        return "bad header";
    // Rebuilding the frame from its payload and comparing the whole of it lets frame() be the only
    // checksum rule.
    Bytes body(b.begin(), b.end() - 1);
    if (frame(code, Bytes(body.begin() + 4, body.end())) != b)
        return "bad checksum";
    return "";
}

// Requests
const Bytes kHandshake = hex("55 AA C0 05 3B");
const Bytes kReadCount = frame(0xC2);
const Bytes kReadRecord1 = hex("55 AA C1 07 00 01 37");
const Bytes kCalibrate = frame(0xC3);
const Bytes kZeroCorrect = frame(0xC4);
// The payload values 1000, 955, 1052, in the order the inline comment gives, are what
// configWithStandard(955, 1000, 1052) later expects in 20, 60, 85 order.
const Bytes kWriteStandard = hex("55 AA C5 0B 03 E8 03 BB 04 1C 67"); // 60, 20, 85
const Bytes kReadConfig = frame(0xC7);
const Bytes kMeasure = hex("55 AA D3 05 28");
const Bytes kFactor7 = hex("55 AA E8 07 A3 19 55");
const Bytes kConfigPayload = hex("30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02");
// The record number goes big-endian in two bytes: 300 becomes 01 2C.
Bytes readRecord(unsigned n) {
    return frame(0xC1, {std::uint8_t(n >> 8), std::uint8_t(n)});
}

// Replies
const Bytes kAck = hex("55 AA E0 05 1B"); // 255 - (0x55+0xAA+0xE0+0x05) % 256 = 0x1B
// The name's bytes are the payload: "VK300" is five bytes, so the length byte is 0x0A.
Bytes modelReply(const std::string& name) {
    return frame(0xA0, text(name));
}
Bytes countReply(unsigned n) {
    return frame(0xA2, {std::uint8_t(n >> 8), std::uint8_t(n)});
}

// --- the simulator process and its line --------------------------------------

struct Burst {
    Bytes bytes;
    Clock::time_point first, last;
};

// Fractional milliseconds, negative when b comes before a.
double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

class Vksim {
public:
    // stdout is always piped; stdin is either a pipe for control lines or /dev/null, and stderr is
    // piped only when asked. A failed pipe ends the whole test run with 2.
    Vksim(const std::vector<std::string>& args, bool pipeStdin, bool captureStderr) {
        int out[2], in[2] = {-1, -1}, err[2] = {-1, -1};
        if (pipe(out) != 0 || (pipeStdin && pipe(in) != 0) || (captureStderr && pipe(err) != 0)) {
            std::perror("pipe");
            std::exit(2);
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            if (pipeStdin) {
                dup2(in[0], STDIN_FILENO);
            } else {
                const int devnull = open("/dev/null", O_RDONLY);
                dup2(devnull, STDIN_FILENO);
            }
            if (captureStderr)
                dup2(err[1], STDERR_FILENO);
            // Closes every inherited descriptor above 2, among them this process's pipe ends; if
            // the child kept the write end of its stdin pipe, closing that end here would never
            // give it end of file.
            for (int fd = 3; fd < 256; ++fd)
                close(fd);
            // argv[0] is the program's path, followed by the case's arguments.
            std::vector<char*> argv{const_cast<char*>(vksimPath.c_str())};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(vksimPath.c_str(), argv.data());
            std::perror("execv");
            // _exit skips flushing the stdio buffers copied from the parent, whose pending output
            // the child would otherwise write again.
            _exit(127);
        }
        // Closing the parent's copies of the write ends lets reads of stdout_ and stderr_ see end
        // of file once the child exits.
        close(out[1]);
        stdout_ = out[0];
        if (pipeStdin) {
            close(in[0]);
            stdin_ = in[1];
        }
        if (captureStderr) {
            close(err[1]);
            stderr_ = err[0];
        }
    }
    Vksim(const Vksim&) = delete;
    Vksim& operator=(const Vksim&) = delete;

    // The port closes first; the child is killed and reaped only when waitExit never collected its
    // status.
    ~Vksim() {
        closePort();
        if (stdin_ >= 0)
            close(stdin_);
        if (!exitStatus_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(stdout_);
        if (stderr_ >= 0)
            close(stderr_);
    }

    // One line from the program's stdout, without the newline; nullopt on
    // time-out or end of file.
    std::optional<std::string> stdoutLine(int timeoutMs = 5000) {
        // Reads one byte at a time so nothing after the newline leaves the pipe, which keeps later
        // lines for later calls; the deadline covers the whole line, not each byte.
        std::string line;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const int left = int(msBetween(Clock::now(), deadline));
            pollfd p{stdout_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0)
                return std::nullopt;
            char c;
            if (read(stdout_, &c, 1) != 1)
                return std::nullopt;
            if (c == '\n')
                return line;
            line += c;
        }
    }

    // Blocking reads until end of file, which comes once the child has exited, so it is called
    // after waitExit.
    std::string allStderr() {
        std::string s;
        char buf[512];
        ssize_t n;
        while (stderr_ >= 0 && (n = read(stderr_, buf, sizeof buf)) > 0)
            s.append(buf, size_t(n));
        return s;
    }

    // The same for stdout; the command-line cases require it to be empty.
    std::string allStdout() {
        std::string s;
        char buf[512];
        ssize_t n;
        while ((n = read(stdout_, buf, sizeof buf)) > 0)
            s.append(buf, size_t(n));
        return s;
    }

    // Because main ignores SIGPIPE, writing to a child that has gone prints an error here instead
    // of ending the test.
    void control(const std::string& line) {
        const std::string l = line + "\n";
        if (write(stdin_, l.data(), l.size()) != ssize_t(l.size()))
            std::perror("write to vksim's stdin");
    }
    void closeStdin() {
        close(stdin_);
        stdin_ = -1;
    }

    bool openPort(const std::string& path) {
        // O_NONBLOCK lets receive take whatever is waiting without blocking; O_NOCTTY keeps the
        // line from becoming this process's controlling terminal.
        port_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (port_ < 0)
            return false;
        termios t{};
        tcgetattr(port_, &t);
        // Raw mode turns off echo and byte translation, so every byte passes unchanged both ways
        // and nothing sent comes back as if it were a reply.
        cfmakeraw(&t);
        tcsetattr(port_, TCSANOW, &t);
        return true;
    }
    void closePort() {
        if (port_ >= 0)
            close(port_);
        port_ = -1;
    }

    void send(const Bytes& b) {
        if (write(port_, b.data(), b.size()) != ssize_t(b.size()))
            std::perror("write to the line");
    }

    // Collects what arrives on the line, cut into bursts by `burstGapMs` of quiet.
    // Stops `settleMs` after the last byte once `wanted` bursts have come, at
    // `deadline`, or at a hang-up.
    std::vector<Burst> receive(std::size_t wanted, Clock::time_point deadline, int settleMs = 40,
                               int burstGapMs = 10) {
        // Once `wanted` bursts are in, the loop still listens settleMs past the last byte, so an
        // extra burst is caught and shows up as a count mismatch. A hang-up sets hungUp_ and ends
        // the call.
        std::vector<Burst> bursts;
        hungUp_ = false;
        for (;;) {
            const auto now = Clock::now();
            Clock::time_point until = deadline;
            if (bursts.size() >= wanted && !bursts.empty())
                until = std::min(until, bursts.back().last + std::chrono::milliseconds(settleMs));
            if (wanted == 0 && bursts.empty())
                until = deadline;
            // Rounds up, so a fraction of a millisecond still left polls instead of ending early.
            const int left = int(msBetween(now, until) + 0.999);
            if (left <= 0)
                break;
            pollfd p{port_, POLLIN, 0};
            // A poll time-out or interruption only recomputes the time left; the next pass breaks
            // once none is left.
            if (poll(&p, 1, left) <= 0)
                continue;
            std::uint8_t buf[256];
            const ssize_t n = read(port_, buf, sizeof buf);
            const auto at = Clock::now();
            if (n <= 0) {
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                hungUp_ = true; // end of file or EIO: the master is gone
                break;
            }
            // A new burst starts when burstGapMs or more have passed since the last byte; with 10,
            // bytes read 12 ms after the last one begin a second burst.
            if (bursts.empty() || msBetween(bursts.back().last, at) >= burstGapMs)
                bursts.push_back({{}, at, at});
            bursts.back().bytes.insert(bursts.back().bytes.end(), buf, buf + n);
            bursts.back().last = at;
        }
        return bursts;
    }
    bool hungUp() const { return hungUp_; }

    // Polls every 2 ms without blocking. The status is kept, so later calls return it at once and
    // the destructor does not kill a reaped process. Death by a signal reads as 128 plus the
    // signal number. With timeoutMs 0 it checks once.
    std::optional<int> waitExit(int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!exitStatus_) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (Clock::now() >= deadline)
                return std::nullopt;
            usleep(2000);
        }
        return exitStatus_;
    }
    void signal(int sig) { kill(pid_, sig); }

private:
    pid_t pid_ = -1;
    int stdout_ = -1, stdin_ = -1, stderr_ = -1, port_ = -1;
    bool hungUp_ = false;
    // Set only by waitExit.
    std::optional<int> exitStatus_;
};

// --- the table of exchanges ----------------------------------------------------

using History = std::vector<Bytes>; // every burst received so far in the case
using Check = std::function<std::string(const Bytes&, const History&)>;

// Either exact bytes or a check, plus bounds in milliseconds that runCase measures as described at
// its timing lines.
struct Expect {
    Bytes exact;        // compared when `check` is empty
    Check check;        // returns "" when the burst is right
    int minAfterMs = 0; // from the request's last byte, or from the burst before
    int maxAfterMs = 1000;
    int minEndMs = -1;    // from the request's last byte to the burst's last byte
    int maxSpreadMs = -1; // first to last byte of the burst
};

// Exact bytes with the default timing, 0 to 1000 ms after the request.
Expect exactly(Bytes b) {
    return {std::move(b), {}};
}
Expect checked(Check c) {
    return {{}, std::move(c)};
}
Expect exactlyAfter(Bytes b, int minMs, int maxMs) {
    Expect e{std::move(b), {}};
    e.minAfterMs = minMs;
    e.maxAfterMs = maxMs;
    return e;
}

// One exchange: bytes or a control line go out, and the listed bursts must come back in order.
struct Step {
    std::vector<Bytes> pieces; // written one after the other
    int pieceGapMs = 0;
    std::vector<Expect> expect; // empty: nothing may arrive
    bool hangUp = false;        // the line must hang up after the expected bursts
    int burstGapMs = 10;        // quiet that separates two bursts
    std::string control;        // a stdin control line sent instead of bytes
    std::string controlAnswer;  // the line expected back on stdout (prefix)
};

// Writes `pieces` one after the other, `gapMs` apart.
Step writePieces(std::vector<Bytes> pieces, int gapMs, std::vector<Expect> expect,
                 bool hangUp = false) {
    Step s;
    s.pieces = std::move(pieces);
    s.pieceGapMs = gapMs;
    s.expect = std::move(expect);
    s.hangUp = hangUp;
    return s;
}
Step send(Bytes request, std::vector<Expect> expect, bool hangUp = false) {
    return writePieces({std::move(request)}, 0, std::move(expect), hangUp);
}
// Expects nothing; runCase listens 150 ms to make sure.
Step silence(Bytes request) {
    return send(std::move(request), {});
}
// Sends nothing, only listens.
Step listen(std::vector<Expect> expect) {
    return writePieces({}, 0, std::move(expect));
}
// A control line can also expect bursts on the line, such as the bytes of a send command.
Step control(std::string line, std::string answer, std::vector<Expect> expect = {}) {
    Step s;
    s.control = std::move(line);
    s.controlAnswer = std::move(answer);
    s.expect = std::move(expect);
    return s;
}

// One simulator started with args and run through its steps in order.
struct Case {
    std::string name;
    std::vector<std::string> args;
    std::vector<Step> steps;
    bool stdinControl = false;
    bool exitsByItself = false; // the case ends with vksim gone; otherwise SIGTERM ends it
};

// checks for bursts whose bytes are not fully known in advance
Check readingFrame(std::uint8_t code, bool threeAngles) {
    // 11 bytes: the five of the frame plus three big-endian values for 20, 60 and 85 degrees, with
    // 0xFFFF meaning none. The 60 degree value must be present and non-zero; a three-angle model
    // fills all three, a 60-degree one only that one.
    return [=](const Bytes& b, const History&) -> std::string {
        if (auto p = frameProblem(b, code, 11); !p.empty())
            return p;
        const unsigned g20 = value16(b, 4), g60 = value16(b, 6), g85 = value16(b, 8);
        if (g60 == 0xFFFF || g60 == 0)
            return "no 60 degree value";
        if (threeAngles && (g20 == 0xFFFF || g85 == 0xFFFF))
            return "a three-angle instrument left an angle empty";
        if (!threeAngles && (g20 != 0xFFFF || g85 != 0xFFFF))
            return "a 60-degree instrument sent 20 or 85 degree values";
        return "";
    };
}

Check differsFromLast(Check inner) {
    // The history holds every earlier burst of the case, so measurements sent in separate steps
    // are compared.
    return [=](const Bytes& b, const History& h) -> std::string {
        if (auto p = inner(b, h); !p.empty())
            return p;
        if (!h.empty() && h.back() == b)
            return "same reading as the reply before";
        return "";
    };
}

Check doneReply() {
    // The done reply has no payload, and any of the three codes passes.
    return [](const Bytes& b, const History&) -> std::string {
        for (std::uint8_t c : {0xA3, 0xA4, 0xA5})
            if (frameProblem(b, c, 5).empty())
                return "";
        return "not a done reply (A3, A4 or A5)";
    };
}

Check configWithStandard(unsigned s20, unsigned s60, unsigned s85) {
    // 21 bytes, 16 of them payload: first the three 16-bit standard values, then three groups of a
    // code byte and two value bytes at offsets 10, 13 and 16, whose code bytes must lie between A1
    // and A3.
    return [=](const Bytes& b, const History&) -> std::string {
        if (auto p = frameProblem(b, 0xA7, 21); !p.empty())
            return p;
        if (value16(b, 4) != s20 || value16(b, 6) != s60 || value16(b, 8) != s85)
            return "standard values " + std::to_string(value16(b, 4)) + "/" +
                   std::to_string(value16(b, 6)) + "/" + std::to_string(value16(b, 8));
        for (int i = 0; i < 3; ++i)
            if (b[10 + 3 * i] < 0xA1 || b[10 + 3 * i] > 0xA3)
                return "bad sign code";
        return "";
    };
}

// For bytes whose content is not known in advance: only their count is checked.
Check anyBytes(std::size_t count) {
    return [=](const Bytes& b, const History&) -> std::string {
        return b.size() == count
                   ? ""
                   : std::to_string(b.size()) + " bytes, want " + std::to_string(count);
    };
}

std::string tempPath(const std::string& name) {
    // The process id keeps runs in parallel from sharing files.
    return "/tmp/vksim_selftest_" + std::to_string(getpid()) + "_" + name;
}

// Prints the failure at once; the case goes on unless the caller returns.
void fail(const std::string& caseName, const std::string& why) {
    ++failures;
    std::printf("FAIL [%s] %s\n", caseName.c_str(), why.c_str());
}

// "ok  " is padded to the width of "FAIL" so that the names line up.
void report(const std::string& name, int failuresBefore, Clock::time_point started) {
    std::printf("%s [%s] %.0f ms\n", failures == failuresBefore ? "ok  " : "FAIL", name.c_str(),
                msBetween(started, Clock::now()));
}

// Starts the simulator, opens the line named on its stdout, runs each step and compares the
// bursts, then ends the simulator and checks its exit status. A failure that makes the later steps
// meaningless returns at once and skips the summary line; the destructor then kills the simulator.
void runCase(const Case& c) {
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim(c.args, c.stdinControl, false);
    const auto slave = sim.stdoutLine();
    // The first stdout line must be a pseudo-terminal slave path.
    if (!slave || slave->rfind("/dev/pts/", 0) != 0) {
        fail(c.name, "no slave path on stdout's first line");
        return;
    }
    if (!sim.openPort(*slave)) {
        fail(c.name, "cannot open " + *slave + ": " + std::strerror(errno));
        return;
    }
    History history;
    int stepNo = 0;
    for (const Step& s : c.steps) {
        ++stepNo;
        const std::string where = "step " + std::to_string(stepNo) + ": ";
        // A lower bound counts from before the last write began, an upper
        // one from after it returned: this process can be held up in
        // between, and neither bound may then fail a correct simulator.
        Clock::time_point sendStarted = Clock::now();
        Clock::time_point sentAt;
        if (!s.control.empty()) {
            sim.control(s.control);
            // The answer only has to start with controlAnswer, so an error line may go on past the
            // expected text.
            const auto answer = sim.stdoutLine(2000);
            if (!answer || answer->rfind(s.controlAnswer, 0) != 0) {
                fail(c.name, where + "control '" + s.control + "' answered '" +
                                 answer.value_or("<nothing>") + "', want '" + s.controlAnswer +
                                 "'");
                return;
            }
            // Bursts after a control line are timed from its answer.
            sentAt = Clock::now();
        } else {
            for (std::size_t i = 0; i < s.pieces.size(); ++i) {
                if (i > 0 && s.pieceGapMs > 0)
                    usleep(unsigned(s.pieceGapMs) * 1000);
                // Reset at every piece, so the lower bound counts from the start of the last
                // write.
                sendStarted = Clock::now();
                sim.send(s.pieces[i]);
            }
            sentAt = Clock::now();
        }
        // 200 ms spare plus each burst's own upper bound: one burst with the default 1000 gives
        // 1200 ms, two give 2200. A step that expects nothing listens 150 ms.
        int budget = 200;
        for (const auto& e : s.expect)
            budget += e.maxAfterMs;
        const auto bursts = sim.receive(
            s.expect.size(), sentAt + std::chrono::milliseconds(s.expect.empty() ? 150 : budget),
            std::max(40, s.burstGapMs + 20), s.burstGapMs);
        std::string got;
        for (const auto& b : bursts)
            got += " [" + show(b.bytes) + "]";
        // Bursts cannot be paired with expectations when the counts differ, so the case ends here.
        if (bursts.size() != s.expect.size()) {
            fail(c.name, where + std::to_string(bursts.size()) + " burst(s) received, want " +
                             std::to_string(s.expect.size()) + ":" + got);
            return;
        }
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            const Expect& e = s.expect[i];
            const Burst& b = bursts[i];
            const std::string which =
                where + "burst " + std::to_string(i + 1) + " [" + show(b.bytes) + "]: ";
            if (e.check) {
                if (auto p = e.check(b.bytes, history); !p.empty())
                    fail(c.name, which + p);
            } else if (b.bytes != e.exact) {
                fail(c.name, which + "want [" + show(e.exact) + "]");
            }
            // The first burst is timed from the request and each later one from the end of the
            // burst before it.
            const double soonest = msBetween(i == 0 ? sendStarted : bursts[i - 1].last, b.first);
            const double latest = msBetween(i == 0 ? sentAt : bursts[i - 1].last, b.first);
            if (soonest < e.minAfterMs || latest > e.maxAfterMs)
                fail(c.name, which + "came after " +
                                 std::to_string(soonest < e.minAfterMs ? soonest : latest) +
                                 " ms, want " + std::to_string(e.minAfterMs) + ".." +
                                 std::to_string(e.maxAfterMs));
            const double spread = msBetween(b.first, b.last);
            if (e.maxSpreadMs >= 0 && spread > e.maxSpreadMs)
                fail(c.name, which + "spread over " + std::to_string(spread) + " ms");
            // Counted from before the last write began, so a slow test can only make the reply
            // look later, never sooner.
            const double end = msBetween(sendStarted, b.last);
            if (e.minEndMs >= 0 && end < e.minEndMs)
                fail(c.name, which + "complete " + std::to_string(end) + " ms after the request");
            // Kept even when the check failed, so later differsFromLast checks compare with what
            // really came.
            history.push_back(b.bytes);
        }
        // A hang-up already seen by receive is enough; otherwise the step listens 1.5 s more, and
        // any byte in that time fails it too.
        if (s.hangUp) {
            if (!sim.hungUp()) {
                const auto more = sim.receive(1, Clock::now() + std::chrono::milliseconds(1500));
                if (!more.empty() || !sim.hungUp()) {
                    fail(c.name, where + "the line did not hang up");
                    return;
                }
            }
        } else if (sim.hungUp()) {
            fail(c.name, where + "the line hung up");
            return;
        }
    }
    // A case that ends with the simulator gone must have got there by itself; the others get
    // SIGTERM. Either way exit 0 is expected within 3 s.
    if (!c.exitsByItself)
        sim.signal(SIGTERM);
    const auto status = sim.waitExit(3000);
    if (!status)
        fail(c.name, c.exitsByItself ? "vksim did not exit by itself" : "vksim ignored SIGTERM");
    else if (*status != 0)
        fail(c.name, "vksim exited with " + std::to_string(*status));
    report(c.name, before, started);
}

// Builds the request and reply cases; recordsFile is the file that main writes.
std::vector<Case> exchangeCases(const std::string& recordsFile) {
    // vksim writes the two replies back to back; a busy machine may hold it up
    // between them, hence the wider burst gap here and for the paced reply
    Step twoFramesOneWrite =
        send(concat(kHandshake, kReadCount), {exactly(concat(modelReply("VK300"), countReply(5)))});
    twoFramesOneWrite.burstGapMs = 60;
    // A stray 55 before the real header must not be taken as the start of a frame: the only reply
    // is the one to the handshake.
    Step junkFirst = send(concat(hex("00 13 55"), kHandshake), {exactly(modelReply("VK300"))});
    Step wrongLength = silence(hex("55 AA C0 07 00 00 39")); // valid frame, wrong size for C0

    // The default configuration reply, expected byte for byte both paced and unpaced.
    Expect paced = exactly(frame(0xA7, hex("01 C8 03 9B 03 DB A3 00 14 A3 00 14 A3 00 14 01")));
    // The 5 request bytes take their line time before the instrument answers,
    // and the last of the 21 reply bytes leaves 21 byte times after that: 26
    // byte times of 0.52 ms. Never sooner, however this test is scheduled.
    paced.minEndMs = 13;
    // The same bytes written at once: all 21 within 3 ms, with no lower bound on the end.
    Expect unpaced = paced;
    unpaced.minEndMs = -1;
    unpaced.maxSpreadMs = 3;
    Step pacedConfig = send(kReadConfig, {paced});
    pacedConfig.burstGapMs = 60;

    // Answered with ok, after which the line must hang up.
    Step closeByControl = control("close", "ok");
    closeByControl.hangUp = true;

    // The model reply cut after its fifth byte, with the second part at least 60 ms later; the two
    // parts together are modelReply("VK300").
    Expect split1 = exactly(hex("55 AA A0 0A 56"));
    Expect split2 = exactlyAfter(hex("4B 33 30 30 22"), 60, 1000);

    // Unprompted measurement frames at least 50 ms apart, the first whenever it comes.
    Expect unsolicited = checked(readingFrame(0xB3, true));
    unsolicited.minAfterMs = 50;
    Expect firstUnsolicited = unsolicited;
    firstUnsolicited.minAfterMs = 0;

    // Each case gives a name, arguments and steps, then whether stdin carries control lines and
    // whether the simulator ends by itself. A record past the count is answered with kAck, a C6
    // write of kConfigPayload is read back unchanged by C7, and the --corrupt reply differs from
    // the model reply only in its last byte.
    return {
        {"VK300 requests",
         {},
         {
             send(kHandshake, {exactly(modelReply("VK300"))}),
             send(kReadCount, {exactly(countReply(5))}),
             send(kReadRecord1, {checked(readingFrame(0xA1, true))}),
             send(readRecord(5), {checked(readingFrame(0xA1, true))}),
             send(readRecord(6), {exactly(kAck)}),
             send(readRecord(300), {exactly(kAck)}),
             send(kMeasure, {checked(readingFrame(0xB3, true))}),
             send(kMeasure, {checked(differsFromLast(readingFrame(0xB3, true)))}),
             send(kCalibrate, {checked(doneReply())}),
             send(kZeroCorrect, {checked(doneReply())}),
             send(kFactor7, {checked(doneReply())}),
             send(kWriteStandard, {checked(doneReply())}),
             send(kReadConfig, {checked(configWithStandard(955, 1000, 1052))}),
             send(frame(0xC6, kConfigPayload), {exactly(frame(0xA6))}),
             send(kReadConfig, {exactly(frame(0xA7, kConfigPayload))}),
             silence(hex("55 AA C0 05 3C")), // checksum off by one
             silence(hex("55 AA C0 05 3A")),
             silence(frame(0xCE)), // unknown code
             wrongLength,
             send(kHandshake, {exactly(modelReply("VK300"))}), // still alive after all that
         }},
        {"framing of requests",
         {},
         {junkFirst, twoFramesOneWrite, send(kReadCount, {exactly(countReply(5))})}},
        {"VK100 reads 60 degrees only",
         {"--model", "VK100", "--records", "3"},
         {
             send(kHandshake, {exactly(modelReply("VK100"))}),
             send(kReadCount, {exactly(countReply(3))}),
             send(kReadRecord1, {checked(readingFrame(0xA1, false))}),
             send(readRecord(4), {exactly(kAck)}),
             send(kMeasure, {checked(readingFrame(0xB3, false))}),
         }},
        {"VK100S", {"--model", "VK100S"}, {send(kHandshake, {exactly(modelReply("VK100S"))})}},
        {"silent",
         {"--model", "silent"},
         {silence(kHandshake), silence(kReadCount), silence(kMeasure)}},
        {"records file",
         {"--records-file", recordsFile},
         {
             send(kReadCount, {exactly(countReply(2))}),
             send(kReadRecord1, {exactly(hex("55 AA A1 0B 01 40 FF FF 03 E8 2A"))}),
             send(readRecord(2), {exactly(frame(0xA1, hex("03 BB FF FF FF FF")))}),
             send(readRecord(3), {exactly(kAck)}),
         }},
        {"no records",
         {"--records", "0"},
         {send(kReadCount, {exactly(countReply(0))}), send(kReadRecord1, {exactly(kAck)})}},
        {"--ignore",
         {"--ignore", "C2:2"},
         {silence(kReadCount), send(kHandshake, {exactly(modelReply("VK300"))}),
          silence(kReadCount), send(kReadCount, {exactly(countReply(5))}),
          send(kReadCount, {exactly(countReply(5))})}},
        {"--corrupt",
         {"--corrupt", "C0:1"},
         {send(kHandshake, {exactly(hex("55 AA A0 0A 56 4B 33 30 30 23"))}),
          send(kHandshake, {exactly(modelReply("VK300"))})}},
        {"--double",
         {"--double", "C2:1"},
         {send(kReadCount, {exactly(concat(countReply(5), countReply(5)))}),
          send(kReadCount, {exactly(countReply(5))})}},
        {"--split",
         {"--split", "C0:100"},
         {send(kHandshake, {split1, split2}), send(kHandshake, {split1, split2}),
          send(kReadCount, {exactly(countReply(5))})}},
        {"--delay and --delay-for",
         {"--delay", "120", "--delay-for", "C4:400"},
         {send(kZeroCorrect, {exactlyAfter(frame(0xA4), 380, 1200)}),
          send(kHandshake, {exactlyAfter(modelReply("VK300"), 100, 800)})}},
        {"no delay", {}, {send(kZeroCorrect, {exactlyAfter(frame(0xA4), 0, 250)})}},
        {"--send-on",
         {"--send-on", "C0:55AAA0084142433F", "--send-on", "C2:0102"},
         {send(kHandshake, {exactly(hex("55 AA A0 08 41 42 43 3F")),
                            exactlyAfter(modelReply("VK300"), 15, 1000)}),
          send(kReadCount, {exactly(hex("01 02")), exactlyAfter(countReply(5), 15, 1000)}),
          send(kMeasure, {checked(readingFrame(0xB3, true))})}},
        {"--pace", {"--pace"}, {pacedConfig}},
        {"--pace-bytes", {"--pace-bytes"}, {pacedConfig}},
        {"unpaced", {}, {send(kReadConfig, {unpaced})}},
        {"--garbage",
         {"--garbage", "16@100"},
         {listen({checked(anyBytes(16))}), send(kHandshake, {exactly(modelReply("VK300"))})}},
        {"--unsolicited-measure",
         {"--unsolicited-measure", "3:80"},
         {listen({firstUnsolicited, unsolicited, unsolicited})}},
        {"--close-after",
         {"--close-after", "2"},
         {send(kHandshake, {exactly(modelReply("VK300"))}),
          send(kReadCount, {exactly(countReply(5))}, true)},
         false,
         true},
        {"--close-mid",
         {"--close-mid", "C7"},
         {send(kHandshake, {exactly(modelReply("VK300"))}),
          send(kReadConfig, {exactly(hex("55 AA A7 15 01 C8 03 9B 03 DB"))}, true)},
         false,
         true},
        {"--stdin-control",
         {"--stdin-control"},
         {
             send(kHandshake, {exactly(modelReply("VK300"))}),
             control("model VK100S", "ok"),
             send(kHandshake, {exactly(modelReply("VK100S"))}),
             send(kReadRecord1, {checked(readingFrame(0xA1, false))}),
             control("records 2", "ok"),
             send(kReadCount, {exactly(countReply(2))}),
             control("send 0A 0B 0C", "ok", {exactly(hex("0A 0B 0C"))}),
             control("model silent", "ok"),
             silence(kHandshake),
             control("bogus", "error: unknown command 'bogus'"),
             control("model VK9", "error: model: unknown model"),
             closeByControl,
         },
         true,
         true},
    };
}

// --- cases that are not request/reply exchanges --------------------------------

// A frame written in three pieces 1 ms apart is one request. The gaps must
// really stay under vksim's 5 ms idle gap, which a busy machine does not
// always allow: this process can be held up inside a write, and the kernel
// can hand a piece over late. A try whose pieces may have been 4 ms apart
// says nothing; one that is answered shows the pieces were joined. A
// simulator that never joins pieces fails every try.
void testFrameInPieces() {
    const std::string name = "a frame in pieces";
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim({}, false, false);
    const auto slave = sim.stdoutLine();
    if (!slave || !sim.openPort(*slave))
        return fail(name, "no line");
    // The read-count frame 55 AA C2 05 39, in three writes.
    const Bytes pieces[] = {hex("55 AA C2"), hex("05"), hex("39")};
    int conclusive = 0;
    bool answered = false;
    double narrowest = 1e9;
    // At most ten tries, ending at the first answer.
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        // From before one write began to after the next one returned: the
        // widest the gap between the two pieces can have been.
        double widest = 0;
        auto previousStart = Clock::now();
        for (std::size_t i = 0; i < std::size(pieces); ++i) {
            if (i > 0)
                usleep(1000);
            const auto start = Clock::now();
            sim.send(pieces[i]);
            if (i > 0)
                widest = std::max(widest, msBetween(previousStart, Clock::now()));
            previousStart = start;
        }
        const auto bursts = sim.receive(1, Clock::now() + std::chrono::milliseconds(400));
        answered = bursts.size() == 1 && bursts[0].bytes == countReply(5);
        // A try whose pieces may have been 4 ms or more apart is not counted; the pause lets the
        // simulator drop the partial frame before the next try.
        if (!answered && widest >= 4.0) {
            usleep(20 * 1000); // let vksim drop whatever it kept
            continue;
        }
        ++conclusive;
        narrowest = std::min(narrowest, widest);
    }
    // Only conclusive tries can fail the test; with none, it prints a note and passes.
    if (!answered && conclusive > 0)
        fail(name, "no count reply to a frame written in pieces at most " +
                       std::to_string(narrowest) + " ms apart, in " + std::to_string(conclusive) +
                       " tries");
    if (!answered && conclusive == 0)
        std::printf("note [%s] the machine is too busy to write pieces 1 ms apart\n", name.c_str());
    report(name, before, started);
}

// Two pieces of a frame 25 ms apart are two bursts, and neither is a
// request. A busy machine can hold vksim up for longer than that between two
// of its reads; it then finds both pieces waiting as one, as a reader that
// was not watching the line must. So a try that is answered says nothing on
// its own: the test needs one refusal in five tries. A simulator that joins
// pieces across the gap is answered every time.
void testPiecesTooFarApart() {
    const std::string name = "pieces too far apart";
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim({}, false, false);
    const auto slave = sim.stdoutLine();
    if (!slave || !sim.openPort(*slave))
        return fail(name, "no line");
    constexpr int Tries = 5;
    bool refused = false;
    for (int attempt = 0; attempt < Tries && !refused; ++attempt) {
        // Joined, these two pieces make one read-count request.
        sim.send(hex("55 AA C2"));
        usleep(25 * 1000);
        sim.send(hex("05 39"));
        const auto bursts = sim.receive(1, Clock::now() + std::chrono::milliseconds(400));
        // No burst within 400 ms means the pieces were not joined.
        refused = bursts.empty();
        // An answer must be the count reply; anything else fails at once.
        if (!refused && bursts[0].bytes != countReply(5))
            return fail(name, "unexpected bytes after two pieces of a frame");
    }
    if (!refused)
        fail(name, "two pieces of a frame 25 ms apart were answered as one request in " +
                       std::to_string(Tries) + " of " + std::to_string(Tries) + " tries");
    report(name, before, started);
}

// With --stdin-control, end of file on stdin must end the simulator with status 0.
void testStdinEof() {
    const std::string name = "end of stdin";
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim({"--stdin-control"}, true, false);
    const auto slave = sim.stdoutLine();
    if (!slave || !sim.openPort(*slave))
        return fail(name, "no line");
    sim.send(kHandshake);
    auto b = sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
    if (b.size() != 1 || b[0].bytes != modelReply("VK300"))
        return fail(name, "no handshake reply");
    // This gives the child end of file only because it closed its inherited copy of the write end.
    sim.closeStdin();
    const auto status = sim.waitExit(3000);
    // A nullopt from a time-out also differs from 0, so a simulator still running fails too.
    if (status != 0)
        fail(name, "vksim did not exit with 0 at the end of stdin");
    report(name, before, started);
}

void testStdinIgnoredWithoutControl() {
    // stdin is /dev/null here: without --stdin-control that must not end vksim
    const std::string name = "stdin ignored without --stdin-control";
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim({}, false, false);
    const auto slave = sim.stdoutLine();
    if (!slave || !sim.openPort(*slave))
        return fail(name, "no line");
    // Gives end of file on /dev/null 150 ms in which it could end the simulator; waitExit(0) then
    // checks once.
    usleep(150 * 1000);
    if (sim.waitExit(0))
        return fail(name, "vksim exited");
    sim.send(kHandshake);
    auto b = sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
    if (b.size() != 1 || b[0].bytes != modelReply("VK300"))
        fail(name, "no handshake reply");
    // SIGINT must end it with status 0, as SIGTERM does in the other tests.
    sim.signal(SIGINT);
    if (sim.waitExit(3000) != 0)
        fail(name, "SIGINT did not end vksim with 0");
    report(name, before, started);
}

// The client opens, uses and closes the same slave path three times; closing the client's
// descriptor must not hang the line up for the next opener.
void testReopen() {
    const std::string name = "client closes and reopens the line";
    const auto started = Clock::now();
    const int before = failures;
    Vksim sim({}, false, false);
    const auto slave = sim.stdoutLine();
    if (!slave)
        return fail(name, "no line");
    for (int round = 1; round <= 3; ++round) {
        if (!sim.openPort(*slave))
            return fail(name, "cannot open the line, round " + std::to_string(round));
        sim.send(kHandshake);
        auto b = sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
        if (b.size() != 1 || b[0].bytes != modelReply("VK300") || sim.hungUp())
            return fail(name, "no handshake reply in round " + std::to_string(round));
        sim.closePort();
    }
    report(name, before, started);
}

// Whether `path` is a symbolic link now.
bool isLink(const std::string& path) {
    // lstat looks at the link itself, not at what it points to.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Polls until `isLink(path)` is `wanted`; false at the deadline.
bool waitForLink(const std::string& path, bool wanted, int timeoutMs) {
    // Polls every 2 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (isLink(path) != wanted) {
        if (Clock::now() >= deadline)
            return false;
        usleep(2000);
    }
    return true;
}

// The cable pulled and plugged in again, by a control line or by a request:
// the client's line hangs up, the link vanishes and comes back no sooner than
// asked, pointing at a line that answers.
void testUnplug() {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool byControl; // else the second handshake pulls the cable
    };
    const Case cases[] = {
        {"unplug by control line", {"--stdin-control"}, true},
        {"--unplug-on", {"--unplug-on", "C0:2:300"}, false},
    };
    constexpr int kOutMs = 300;
    // A failure that returns leaves the function, so any case still to come is skipped.
    for (const Case& c : cases) {
        const auto started = Clock::now();
        const int before = failures;
        const std::string linkPath = tempPath("replug");
        // Removes a leftover from an earlier run, so any link found later is the simulator's.
        unlink(linkPath.c_str());
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--link", linkPath});
        Vksim sim(args, c.byControl, false);
        if (!sim.stdoutLine())
            return fail(c.name, "no line");
        // Opening through the link also shows that it points at the slave.
        if (!sim.openPort(linkPath))
            return fail(c.name, "cannot open the line through the link");
        sim.send(kHandshake);
        auto b = sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
        if (b.size() != 1 || b[0].bytes != modelReply("VK300"))
            return fail(c.name, "no handshake reply before the unplug");

        // Taken before the pull begins, so the measured time out can only be too long, never too
        // short.
        const auto pulledAt = Clock::now();
        if (c.byControl) {
            sim.control("unplug " + std::to_string(kOutMs));
            if (sim.stdoutLine() != "ok")
                fail(c.name, "the control line is not answered with ok");
        } else {
            sim.send(kHandshake);
        }
        // The pull must give a hang-up and no reply, in the --unplug-on case not even to the
        // handshake that caused it.
        b = sim.receive(1, Clock::now() + std::chrono::milliseconds(1000));
        if (!b.empty() || !sim.hungUp())
            fail(c.name, "the client's line did not hang up without an answer");
        if (!waitForLink(linkPath, false, 1000))
            return fail(c.name, "the link stays while the cable is out");
        // The old descriptor is closed before the re-plug, as a client would do after a hang-up.
        sim.closePort();
        if (!waitForLink(linkPath, true, 3000))
            return fail(c.name, "the link does not come back");
        const double outMs = msBetween(pulledAt, Clock::now());
        if (outMs < kOutMs - 5)
            fail(c.name, "the link came back after " + std::to_string(outMs) +
                             " ms, want >= " + std::to_string(kOutMs));
        if (!sim.openPort(linkPath))
            return fail(c.name, "cannot open the new line through the link");
        sim.send(kHandshake);
        b = sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
        if (b.size() != 1 || b[0].bytes != modelReply("VK300") || sim.hungUp())
            fail(c.name, "no handshake reply after the re-plug");
        sim.signal(SIGTERM);
        if (sim.waitExit(3000) != 0)
            fail(c.name, "SIGTERM did not end vksim with 0");
        // The simulator must remove its link when it ends.
        if (isLink(linkPath))
            fail(c.name, "the link is still there after exit");
        unlink(linkPath.c_str());
        report(c.name, before, started);
    }
}

// --link must replace a stale link, point at the slave and vanish on exit; --log must record each
// frame in order with its time and direction.
void testLogAndLink() {
    const std::string name = "--log and --link";
    const auto started = Clock::now();
    const int before = failures;
    const std::string logPath = tempPath("frames.log");
    const std::string linkPath = tempPath("link");
    unlink(linkPath.c_str());
    // A stale link to a missing target, which --link must replace.
    if (symlink("/nonexistent", linkPath.c_str()) != 0) // an old link is replaced
        return fail(name, "cannot prepare a stale link");
    Vksim sim({"--log", logPath, "--link", linkPath}, false, false);
    const auto slave = sim.stdoutLine();
    if (!slave)
        return fail(name, "no line");
    // Zeroed and read with one byte to spare, so the target is always terminated.
    char target[256] = {};
    if (readlink(linkPath.c_str(), target, sizeof target - 1) < 0 || *slave != target)
        return fail(name, "the link does not point to " + *slave);
    if (!sim.openPort(linkPath))
        return fail(name, "cannot open the line through the link");
    // A handshake with its checksum off by one: not answered, but logged.
    const Bytes bad = hex("55 AA C0 05 3C");
    const Bytes exchanges[][2] = {{kHandshake, modelReply("VK300")}, {kReadCount, countReply(5)}};
    sim.send(exchanges[0][0]);
    sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
    sim.send(bad);
    // Nothing is expected; this only waits 60 ms so that the bad frame is handled before the next
    // request.
    sim.receive(0, Clock::now() + std::chrono::milliseconds(60));
    sim.send(exchanges[1][0]);
    sim.receive(1, Clock::now() + std::chrono::milliseconds(500));
    sim.signal(SIGTERM);
    if (sim.waitExit(3000) != 0)
        fail(name, "SIGTERM did not end vksim with 0");
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0)
        fail(name, "the link is still there after exit");

    // the log: "<ms> <dir> <hex>", times not going back
    struct Line {
        double ms;
        std::string dir;
        Bytes bytes;
    };
    std::vector<Line> lines;
    std::ifstream in(logPath);
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        Line line;
        std::string rest;
        // Each line holds a time in milliseconds, a direction word, then the bytes.
        if (!(words >> line.ms >> line.dir))
            return fail(name, "unreadable log line '" + l + "'");
        std::getline(words, rest);
        line.bytes = hex(rest);
        const auto dot = l.find('.');
        // With three decimals the first blank comes four characters after the dot: in "12.345 RX
        // 55" the dot is at 2 and the blank at 6.
        if (dot == std::string::npos || l.find(' ') != dot + 4)
            fail(name, "log time without three decimals: '" + l + "'");
        // rest begins with the blank after the direction, so that blank is skipped before
        // comparing.
        if (show(line.bytes) != rest.substr(rest.find_first_not_of(' ')))
            fail(name, "log bytes not in upper-case spaced hex: '" + l + "'");
        lines.push_back(line);
    }
    unlink(logPath.c_str());
    // RX? marks the received frame that was refused.
    const std::vector<std::pair<std::string, Bytes>> want = {{"RX", exchanges[0][0]},
                                                             {"TX", exchanges[0][1]},
                                                             {"RX?", bad},
                                                             {"RX", exchanges[1][0]},
                                                             {"TX", exchanges[1][1]}};
    if (lines.size() != want.size())
        return fail(name, "log has " + std::to_string(lines.size()) + " lines, want " +
                              std::to_string(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (lines[i].dir != want[i].first || lines[i].bytes != want[i].second)
            fail(name, "log line " + std::to_string(i + 1) + " is " + lines[i].dir + " " +
                           show(lines[i].bytes) + ", want " + want[i].first + " " +
                           show(want[i].second));
        // Times may repeat but must not go back.
        if (i > 0 && lines[i].ms < lines[i - 1].ms)
            fail(name, "log time goes back at line " + std::to_string(i + 1));
    }
    report(name, before, started);
}

// Every bad command line must end with status 2, a message on stderr and nothing on stdout; --help
// must exit 0 and name each listed option.
void testCommandLine(const std::string& recordsFile) {
    const auto started = Clock::now();
    const int before = failures;
    const std::string regularFile = tempPath("regular");
    std::ofstream(regularFile) << "x\n";
    const std::string badRecords = tempPath("bad_records");
    std::ofstream(badRecords) << "1 2 3\n4 five 6\n";
    struct Case {
        std::vector<std::string> args;
        const char* stderrContains;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--model", "VK200"}, "unknown model 'VK200'"},
        {{"--records", "many"}, "--records"},
        {{"--delay-for", "C4"}, "CODE:VALUE"},
        {{"--ignore", "QQ:1"}, "bad command code"},
        {{"--send-on", "C0:XYZ"}, "bad hex"},
        {{"--garbage", "0"}, "--garbage"},
        {{"--close-after", "0"}, "--close-after"},
        {{"--records-file", tempPath("missing")}, "cannot read records file"},
        {{"--records-file", badRecords}, "line 2: bad value 'five'"},
        {{"--records", "2", "--records-file", recordsFile}, "exclude each other"},
        {{"--link", regularFile}, "not a symbolic link"},
        {{"--log", "/nonexistent-dir/log"}, "cannot open log file"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += " " + a;
        // stderr is captured; stdin is /dev/null.
        Vksim sim(c.args, false, true);
        const auto status = sim.waitExit(3000);
        const std::string err = sim.allStderr();
        const std::string out = sim.allStdout();
        // A nullopt from a time-out also differs from 2 and fails.
        if (status != 2 || err.find(c.stderrContains) == std::string::npos || !out.empty())
            fail("command line", "vksim" + joined + ": exit " +
                                     (status ? std::to_string(*status) : "none") + ", stderr '" +
                                     err + "', want exit 2 and '" + c.stderrContains + "'");
    }
    unlink(badRecords.c_str());
    struct stat st {};
    // The refused --link must leave the regular file as it was.
    if (lstat(regularFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        fail("command line", "--link touched a regular file");
    unlink(regularFile.c_str());

    Vksim help({"--help"}, false, true);
    const auto status = help.waitExit(3000);
    const std::string out = help.allStdout();
    if (status != 0)
        fail("command line", "--help did not exit with 0");
    // Each option must be followed by a blank or a newline, so "--records" is not found only
    // inside "--records-file".
    for (const char* option :
         {"--model", "--records", "--records-file", "--pace", "--delay", "--delay-for", "--ignore",
          "--corrupt", "--double", "--split", "--send-on", "--garbage", "--close-after",
          "--close-mid", "--unsolicited-measure", "--log", "--link", "--stdin-control", "--help"})
        if (out.find(std::string(option) + " ") == std::string::npos &&
            out.find(std::string(option) + "\n") == std::string::npos)
            fail("command line", std::string("--help does not mention ") + option);
    report("command line", before, started);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vksim_selftest PATH-TO-VKSIM\n");
        return 2;
    }
    vksimPath = argv[1];
    // Writes to a pipe of a child that has gone then fail with EPIPE instead of killing the test.
    std::signal(SIGPIPE, SIG_IGN);
    const auto started = Clock::now();

    // the checksum of the "no such record" reply, worked out by hand above
    if (frame(0xE0) != kAck)
        fail("frames", "the test's own frame builder is wrong");

    const std::string recordsFile = tempPath("records");
    // Two records after a comment line: 32.0, -, 100.0 become 0140 FFFF 03E8, and 95.5, -, -
    // become 03BB FFFF FFFF, the bytes the records file case expects.
    std::ofstream(recordsFile) << "# 20 60 85\n32.0 - 100.0\n95.5 - -\n";

    // The records file is removed only after the command-line test, which uses it too.
    for (const Case& c : exchangeCases(recordsFile))
        runCase(c);
    testFrameInPieces();
    testPiecesTooFarApart();
    testStdinEof();
    testStdinIgnoredWithoutControl();
    testReopen();
    testLogAndLink();
    testUnplug();
    testCommandLine(recordsFile);
    unlink(recordsFile.c_str());

    std::printf("%s in %.1f s\n", failures ? "FAILED" : "passed",
                msBetween(started, Clock::now()) / 1000.0);
    // 1 for any failure; 2 is used for a wrong argument count.
    return failures ? 1 : 0;
}
