/*
 * Takes a check's readings through one measure request after another, with the time-out and
 * attempts MeasureForm uses, and turns each answer into a CheckReading. taking_ lets cancel()
 * abort a request in flight, and cancelled_ is checked before every request.
 */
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

CheckRun::CheckRun(ToolsForm& tools, QObject* parent) : QObject(parent), tools_(tools) {}

void CheckRun::cancel() {
    cancelled_ = true;
    if (taking_)
        tools_.cancel();
}

std::optional<QList<CheckReading>> CheckRun::take(int count) {
    QList<CheckReading> readings;
    // Cleared first so a cancel() left over from an earlier run does not end this one.
    cancelled_ = false;
    taking_ = true;
    for (int i = 0; i < count && !cancelled_; ++i) {
        const RequestOutcome outcome =
            tools_.RequestReply(UartFrame::CmdMeasure(), AwaitedReply::Measurement,
                                MeasureForm::MeasureTimeoutMs, MeasureForm::MeasureAttempts);
        const TakenReading* taken = outcome.replyAs<TakenReading>();
        if (!taken)
            break;
        readings << readingOf(*taken);
        Q_EMIT progress(i + 1, count);
    }
    taking_ = false;
    // E.g. count 3 with the second request unanswered leaves one reading and gives nothing; count
    // 0 gives an empty list.
    if (readings.size() < count)
        return std::nullopt;
    return readings;
}
