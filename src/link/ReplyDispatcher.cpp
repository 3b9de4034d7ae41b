/*
 * Turns one received burst into effects: dispatch checks it with UartFrame::acceptRun, then act
 * applies each reply in order to the shared flags and configuration and calls the receivers. Every
 * reply but the model name ends the wait through endWait, which stops the reply timer and clears
 * ReplyTimedOut. Readings reach the record receiver before the flags are set, so the row exists
 * when the waiting operation wakes.
 */
#include "link/ReplyDispatcher.h"

#include <type_traits>

ReplyDispatcher::ReplyDispatcher(ReplyFlags& flags, InstrumentConfig& config, Receivers receivers)
    : flags_(flags), config_(config), receivers_(std::move(receivers)) {}

void ReplyDispatcher::endWait() {
    if (receivers_.stopReplyTimer)
        receivers_.stopReplyTimer();
    flags_.ReplyTimedOut = false;
}

bool ReplyDispatcher::dispatch(QByteArrayView burst) {
    const auto replies = UartFrame::acceptRun(burst);
    if (!replies)
        return false;
    for (const UartFrame::Reply& reply : *replies)
        act(reply);
    return true;
}

void ReplyDispatcher::act(const UartFrame::Reply& reply) {
    std::visit(
        [this](const auto& r) {
            using T = std::decay_t<decltype(r)>;
            using namespace UartFrame;
            if constexpr (std::is_same_v<T, ReplyAck>) {
                endWait();
                flags_.AckReceived = true;
                // An acknowledgement also raises RecordArrived, so a record request answered by
                // the acknowledgement past the last record ends its wait too.
                flags_.RecordArrived = true;
            } else if constexpr (std::is_same_v<T, ReplyModel>) {
                // The model reply ends no wait and touches no flag.
                if (receivers_.model)
                    receivers_.model(r.name);
            } else if constexpr (std::is_same_v<T, ReplyRecord>) {
                if (receivers_.record)
                    receivers_.record(r.tenths, false);
                endWait();
                flags_.RecordArrived = true;
            } else if constexpr (std::is_same_v<T, ReplyCount>) {
                endWait();
                flags_.StoredCount = r.count;
                flags_.CountArrived = true;
            } else if constexpr (std::is_same_v<T, ReplyDone>) {
                endWait();
                flags_.OperationDone = true;
            } else if constexpr (std::is_same_v<T, ReplyConfigWritten>) {
                endWait();
                flags_.ConfigWritten = true;
            } else if constexpr (std::is_same_v<T, ReplyConfig>) {
                endWait();
                // The whole configuration is replaced by the reply's before ConfigArrived is
                // raised.
                config_ = r.config;
                flags_.ConfigArrived = true;
            } else if constexpr (std::is_same_v<T, ReplyMeasure>) {
                if (receivers_.record)
                    receivers_.record(r.tenths, true);
                endWait();
                flags_.RecordArrived = true;
                // Both flags are raised, so a wait for either a record or a measurement ends on
                // this reply.
                flags_.MeasureArrived = true;
            }
        },
        reply);
}
