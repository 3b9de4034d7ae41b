/*
 * Forwards the PC's archive to the server one batch per turn of the event loop. step() opens both
 * archives on first use, then sends unsent readings, else renames, else events, and marks a batch
 * sent locally only after the server committed it. While batches keep coming step() schedules
 * itself again at once. A failure on either side ends the run and starts a single-shot retry timer
 * with doubling back-off; stepping_ and that timer together keep at most one run pending, and
 * setState emits only real changes.
 */
#include "archive/ServerForwarder.h"

#include "archive/ArchiveStatusTexts.h"
#include "archive/LocalArchive.h"
#include "archive/ServerArchive.h"

#include <algorithm>

ServerForwarder::ServerForwarder(QString localFile, ArchiveServerSettings server,
                                 ForwardingPolicy policy)
    : localFile_(std::move(localFile)), settings_(std::move(server)), policy_(policy), retry_(this),
      nextRetryMs_(policy.firstRetryMs) {
    // A timeout runs step() directly, marking a run in progress first so that wake() does not
    // queue a second one.
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] {
        stepping_ = true;
        step();
    });
    state_ = {ArchiveServerState::Kind::Connecting, ArchiveStatusTexts::connecting(settings_)};
}

// Out of line: the archives are complete types here.
ServerForwarder::~ServerForwarder() = default;

void ServerForwarder::wake() {
    // While a batch goes out the next one follows anyway; while the server
    // is away the back-off decides when to try again.
    if (stepping_ || retry_.isActive())
        return;
    stepping_ = true;
    QTimer::singleShot(0, this, &ServerForwarder::step);
}

void ServerForwarder::step() {
    if (!local_) {
        // Made in step() rather than in the constructor, so the connection belongs to the thread
        // that runs step().
        auto local = std::make_unique<LocalArchive>(localFile_);
        if (!local->isOpen())
            return retryLaterLocally(local->error());
        local_ = std::move(local);
        // The server archive is made only once the local one opened, so a later step() never finds
        // one without the other.
        server_ = std::make_unique<ServerArchive>(settings_);
    }
    const ServerOutcome opened = server_->open();
    if (!opened.ok())
        return retryLater(opened);
    setState(ArchiveServerState::Kind::Connected, ArchiveStatusTexts::connected(settings_));

    bool sentSome = false;
    // Renames go only when no readings went, and events only when neither did, so one turn sends
    // at most one batch; a false return means a retry is already scheduled.
    if (!sendReadings(&sentSome) || (!sentSome && !sendRenames(&sentSome)) ||
        (!sentSome && !sendEvents(&sentSome)))
        return;
    // Any turn that reached the server without failing resets the back-off to its first delay.
    nextRetryMs_ = policy_.firstRetryMs;
    if (sentSome) {
        // One batch per turn of the event loop, so that the thread can be
        // stopped between batches.
        QTimer::singleShot(0, this, &ServerForwarder::step);
        return;
    }
    // Nothing was left to send: the run ends, and wake() starts the next one.
    stepping_ = false;
}

bool ServerForwarder::sendReadings(bool* sentSome) {
    return sendBatch(local_->unsentReadings(settings_.identity(), policy_.batchSize),
                     &LocalArchive::markReadingsSent, sentSome);
}

bool ServerForwarder::sendRenames(bool* sentSome) {
    return sendBatch(local_->unsentRenames(settings_.identity(), policy_.batchSize),
                     &LocalArchive::markRenamesSent, sentSome);
}

bool ServerForwarder::sendEvents(bool* sentSome) {
    return sendBatch(local_->unsentEvents(settings_.identity(), policy_.batchSize),
                     &LocalArchive::markEventsSent, sentSome);
}

template <typename Queued>
bool ServerForwarder::sendBatch(const QList<Queued>& batch,
                                bool (LocalArchive::*markSent)(const QString&, qint64),
                                bool* sentSome) {
    if (batch.isEmpty())
        return true;
    const ServerOutcome outcome = server_->insert(batch);
    if (!outcome.ok()) {
        retryLater(outcome);
        return false;
    }
    // Should this mark be lost, the batch is sent again and the server
    // skips what it already has.
    if (!((*local_).*markSent)(settings_.identity(), batch.last().seq)) {
        retryLaterLocally(local_->error());
        return false;
    }
    *sentSome = true;
    return true;
}

void ServerForwarder::retryLater(const ServerOutcome& outcome) {
    setState(ArchiveServerState::Kind::Waiting, ArchiveStatusTexts::waiting(settings_, outcome));
    scheduleRetry();
}

void ServerForwarder::retryLaterLocally(const QString& why) {
    // Not the server's fault: say so.
    setState(ArchiveServerState::Kind::Waiting, ArchiveStatusTexts::localFailure(why));
    scheduleRetry();
}

void ServerForwarder::scheduleRetry() {
    stepping_ = false;
    const int ms = nextRetryMs_;
    // E.g. with a first delay of 1000 ms and a longest of 60000 ms the waits run 1000, 2000, 4000,
    // ... 32000, then 60000 from then on.
    nextRetryMs_ = std::min(nextRetryMs_ * 2, policy_.longestRetryMs);
    retry_.start(ms);
    Q_EMIT retryScheduled(ms);
}

void ServerForwarder::setState(ArchiveServerState::Kind kind, const QString& message) {
    const ArchiveServerState state{kind, message};
    // An unchanged kind and message emit nothing, so a steady Connected state does not signal on
    // every batch.
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT stateChanged(state_);
}
