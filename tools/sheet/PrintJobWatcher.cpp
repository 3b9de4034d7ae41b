/*
 * Keeps the latest print job state under a mutex. The office's thread sets it through
 * printJobEvent, and finalState waits on the condition variable until a completed, spooled or
 * failed state arrives or the time runs out.
 */
#include "PrintJobWatcher.h"

using namespace css;

void PrintJobWatcher::printJobEvent(const view::PrintJobEvent& event) {
    std::lock_guard lock(mutex_);
    last_ = event.State;
    seen_ = true;
    changed_.notify_all();
}

std::optional<view::PrintableState> PrintJobWatcher::finalState(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // On timeout the last non-final state seen is returned; the result is empty only when no event
    // arrived at all.
    changed_.wait_for(lock, wait, [this] { return seen_ && isFinal(last_); });
    if (!seen_)
        return std::nullopt;
    return last_;
}

bool PrintJobWatcher::isFailure(view::PrintableState s) {
    return s == view::PrintableState_JOB_ABORTED || s == view::PrintableState_JOB_FAILED ||
           s == view::PrintableState_JOB_SPOOLING_FAILED;
}

bool PrintJobWatcher::isFinal(view::PrintableState s) {
    return s == view::PrintableState_JOB_COMPLETED || s == view::PrintableState_JOB_SPOOLED ||
           isFailure(s);
}
