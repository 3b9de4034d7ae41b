#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs an action once when an armed deadline passes. The helper arms it
// around every call into the office: a hung office is killed, and the call
// that hangs then fails with a DisposedException instead of blocking forever.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> onExpiry);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void arm(std::chrono::milliseconds limit);
    void disarm();
    // True when the action ran since the last arm().
    bool fired();

private:
    void run();

    std::function<void()> onExpiry_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool fired_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// Arms a watchdog for one scope.
class WatchdogScope {
public:
    WatchdogScope(Watchdog& watchdog, std::chrono::milliseconds limit) : watchdog_(watchdog) {
        watchdog_.arm(limit);
    }
    ~WatchdogScope() { watchdog_.disarm(); }
    WatchdogScope(const WatchdogScope&) = delete;
    WatchdogScope& operator=(const WatchdogScope&) = delete;

private:
    Watchdog& watchdog_;
};
