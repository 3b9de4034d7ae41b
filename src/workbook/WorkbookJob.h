#pragma once

#include "workbook/WorkbookClient.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// How a job of workbook requests ended.
struct WorkbookOutcome {
    bool ok = true;          // every required step succeeded
    QString failedStep;      // what the first failed required step was doing
    QString error;           // and why it failed
    QStringList skipped;     // optional steps that failed: "what: why"
    QString message() const; // "failedStep: error" for the user
};
Q_DECLARE_METATYPE(WorkbookOutcome)

// A sequence of requests to the spreadsheet helper, sent one after the other
// as the answers come in. The first failing required step ends the job;
// optional steps are skipped when they fail; final steps (closing the
// workbook) run in every case. Requests are built when their turn comes, so
// a step can use what an earlier step answered.
class WorkbookJob : public QObject {
    Q_OBJECT
public:
    using Make = std::function<WorkbookRequest()>;
    using Answered = std::function<void(const QStringList& fields)>;

    explicit WorkbookJob(WorkbookClient& client, QObject* parent = nullptr);

    WorkbookJob& then(const QString& what, Make make, Answered answered = {});
    WorkbookJob& optional(const QString& what, Make make, Answered answered = {});
    WorkbookJob& finally(const QString& what, Make make);
    // Plain code between requests (no request is sent).
    WorkbookJob& run(std::function<void()> action);

    void start();
    bool isRunning() const { return running_; }

Q_SIGNALS:
    void finished(const WorkbookOutcome& outcome);

private:
    enum class Kind { Required, Optional, Final, Action };
    struct Step {
        Kind kind;
        QString what;
        Make make;
        Answered answered;
        std::function<void()> action;
    };
    void next();

    WorkbookClient& client_;
    std::vector<Step> steps_;
    size_t at_ = 0;
    bool running_ = false;
    WorkbookOutcome outcome_;
};
