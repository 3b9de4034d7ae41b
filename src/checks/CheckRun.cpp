#include "checks/CheckRun.h"

#include "link/TakenReading.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "operations/MeasureForm.h"

namespace {

CheckReading readingOf(const TakenReading& taken) {
    return {taken.value(0), taken.value(1), taken.value(2)};
}

} // namespace

CheckRun::CheckRun(ToolsForm& tools, QObject* parent) : QObject(parent), tools_(tools) {
    connect(&tools_, &ToolsForm::recordReceived, this, [this](const TakenReading& taken) {
        if (taking_ && taken.isFresh())
            readings_ << readingOf(taken);
    });
}

void CheckRun::cancel() {
    cancelled_ = true;
    if (taking_)
        tools_.cancel();
}

std::optional<QList<CheckReading>> CheckRun::take(int count) {
    readings_.clear();
    cancelled_ = false;
    taking_ = true;
    bool complete = true;
    for (int i = 0; i < count && complete; ++i) {
        const qsizetype before = readings_.size();
        complete = !cancelled_ &&
                   tools_.RequestReply(UartFrame::CmdMeasure(), AwaitedReply::Measurement,
                                       MeasureForm::MeasureTimeoutMs,
                                       MeasureForm::MeasureAttempts) == RequestOutcome::Answered &&
                   readings_.size() == before + 1;
        if (complete)
            Q_EMIT progress(i + 1, count);
    }
    taking_ = false;
    if (!complete)
        return std::nullopt;
    return readings_;
}
