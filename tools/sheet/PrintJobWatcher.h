#pragma once

#include <com/sun/star/view/PrintableState.hpp>
#include <com/sun/star/view/XPrintJobListener.hpp>

#include <cppuhelper/implbase1.hxx>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

// Records how a print job ends; the office calls it from its own thread.
class PrintJobWatcher : public cppu::WeakImplHelper1<css::view::XPrintJobListener> {
public:
    void SAL_CALL printJobEvent(const css::view::PrintJobEvent& event) override;
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

    // The last state, after waiting up to `wait` for a final one; empty
    // when the office reported nothing.
    std::optional<css::view::PrintableState> finalState(std::chrono::milliseconds wait);
    static bool isFailure(css::view::PrintableState state);

private:
    static bool isFinal(css::view::PrintableState state);

    std::mutex mutex_;
    std::condition_variable changed_;
    css::view::PrintableState last_ = css::view::PrintableState_JOB_STARTED;
    bool seen_ = false;
};
