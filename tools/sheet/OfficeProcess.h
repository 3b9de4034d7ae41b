#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One soffice.bin process, started with fork/exec. Its standard input is
// /dev/null and its output goes to our standard error, so it can never mix
// into the protocol on our standard output. It is killed when this helper
// dies (PR_SET_PDEATHSIG), so a crashed helper leaves no office behind.
class OfficeProcess {
public:
    OfficeProcess() = default;
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    bool start(const std::string& program, const std::vector<std::string>& arguments,
               std::string& error);
    // Reaps the process when it has ended; true while it runs.
    bool running();
    // Exit code after the process ended; 128 + signal number when killed.
    std::optional<int> exitCode() const { return exitCode_; }
    // Waits up to `timeout` for the process to end.
    bool waitForExit(std::chrono::milliseconds timeout);
    // SIGKILL without reaping: safe from another thread while this one is
    // blocked in a call to the office.
    void signalKill() const;
    // SIGKILL and reap.
    void kill();
    pid_t pid() const { return pid_.load(); }

private:
    void noteStatus(int status);

    // Read by the watchdog thread, written only by the owning thread.
    std::atomic<pid_t> pid_{-1};
    std::optional<int> exitCode_;
};
