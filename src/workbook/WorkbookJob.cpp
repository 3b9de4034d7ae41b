/*
 * Runs its steps one at a time. Each call to next() skips the steps that are not final once the
 * outcome has failed, runs action steps on the spot, builds the next request, sends it and resumes
 * from the client's callback. When no step is left, finished carries the outcome. Step builders
 * are called only when their turn comes.
 */
#include "workbook/WorkbookJob.h"

#include <QPointer>

QString WorkbookOutcome::message() const {
    if (ok)
        return QString();
    // Example: "Opening the template /x/a.xls: file is locked"; without a step name only the error
    // is shown.
    return failedStep.isEmpty() ? error : failedStep + QStringLiteral(": ") + error;
}

WorkbookJob::WorkbookJob(WorkbookClient& client, QObject* parent)
    : QObject(parent), client_(client) {}

WorkbookJob& WorkbookJob::then(const QString& what, Make make, Answered answered) {
    steps_.push_back(Step{Kind::Required, what, std::move(make), std::move(answered), {}});
    return *this;
}

WorkbookJob& WorkbookJob::optional(const QString& what, Make make, Answered answered) {
    steps_.push_back(Step{Kind::Optional, what, std::move(make), std::move(answered), {}});
    return *this;
}

WorkbookJob& WorkbookJob::finally(const QString& what, Make make) {
    steps_.push_back(Step{Kind::Final, what, std::move(make), {}, {}});
    return *this;
}

WorkbookJob& WorkbookJob::run(std::function<void()> action) {
    steps_.push_back(Step{Kind::Action, QString(), {}, {}, std::move(action)});
    return *this;
}

void WorkbookJob::start() {
    // The reset lets the same steps run again.
    at_ = 0;
    outcome_ = WorkbookOutcome();
    running_ = true;
    next();
}

void WorkbookJob::next() {
    // After a failure only the final steps run.
    while (at_ < steps_.size() && !outcome_.ok && steps_[at_].kind != Kind::Final)
        ++at_;
    if (at_ >= steps_.size()) {
        running_ = false;
        Q_EMIT finished(outcome_);
        return;
    }
    Step& step = steps_[at_++];
    if (step.kind == Kind::Action) {
        if (step.action)
            step.action();
        next();
        return;
    }
    const WorkbookRequest request = step.make();
    // A builder that returns no fields opts out of this run.
    if (request.fields.isEmpty()) { // nothing to do this time
        next();
        return;
    }
    QPointer<WorkbookJob> self(this);
    // Copies are kept because steps_ is a vector, and adding a step can move its elements.
    const Kind kind = step.kind;
    const QString what = step.what;
    const Answered answered = step.answered;
    // The QPointer ignores an answer that arrives after the job was deleted.
    client_.send(request, [self, kind, what, answered](const WorkbookReply& reply) {
        if (!self)
            return;
        if (reply.ok) {
            if (answered)
                answered(reply.fields);
        } else if (kind == Kind::Required) {
            self->outcome_.ok = false;
            self->outcome_.failedStep = what;
            self->outcome_.error = reply.error;
        } else if (kind == Kind::Optional) {
            self->outcome_.skipped.append(what + QStringLiteral(": ") + reply.error);
        } // a final step that fails (closing) changes nothing
        // next() runs after the outcome is updated, so a failure takes effect on the very next
        // step.
        self->next();
    });
}
