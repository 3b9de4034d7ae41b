#pragma once

#include "checks/CheckEvaluation.h"

#include <QList>
#include <QObject>

#include <optional>

class ToolsForm;

// Takes the readings of a check: `count` measurements through the
// instrument's measure request, one after another, as a measurement from the
// PC does (same time-out, same attempts). Each reading is taken from its
// request's answer; isTakingReadings() tells the table's owner that a reading
// now arriving belongs to the check and not to the measurement table.
class CheckRun : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultCount = 3;
    static constexpr int LargestCount = 20;

    explicit CheckRun(ToolsForm& tools, QObject* parent = nullptr);

    // Nothing when a measurement was not answered (or the run cancelled):
    // a check with a reading missing is no check.
    std::optional<QList<CheckReading>> take(int count);
    // Ends the run at the next request.
    void cancel();
    bool isTakingReadings() const { return taking_; }

Q_SIGNALS:
    // Reading `taken` of `count` has arrived.
    void progress(int taken, int count);

private:
    ToolsForm& tools_;
    bool taking_ = false;
    bool cancelled_ = false;
};
