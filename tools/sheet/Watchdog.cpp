/*
 * Runs onExpiry at most once per arm(), on its own thread, when the armed deadline passes before
 * disarm(). arm, disarm and the destructor change the shared flags under the mutex and wake the
 * thread so it checks them again.
 */
#include "Watchdog.h"

Watchdog::Watchdog(std::function<void()> onExpiry)
    : onExpiry_(std::move(onExpiry)), thread_([this] { run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::arm(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
        fired_ = false;
        deadline_ = std::chrono::steady_clock::now() + limit;
    }
    wake_.notify_all();
}

void Watchdog::disarm() {
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }
    wake_.notify_all();
}

bool Watchdog::fired() {
    std::lock_guard lock(mutex_);
    return fired_;
}

void Watchdog::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        // A wake caused by arm, disarm or a spurious wakeup fires nothing; only a timeout, while
        // still armed and with the deadline truly passed, does.
        if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            armed_ = false;
            fired_ = true;
            // The action runs with the lock released, so it may call arm, disarm or fired without
            // deadlock.
            lock.unlock();
            onExpiry_();
            lock.lock();
        }
    }
}
