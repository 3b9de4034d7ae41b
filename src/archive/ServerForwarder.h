#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/ArchiveServerState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class LocalArchive;
class ServerArchive;
struct ServerOutcome;

// How readings are sent on: batch size and the back-off between attempts
// while the server is away (doubling from the first to the longest).
struct ForwardingPolicy {
    int batchSize = 500;
    int firstRetryMs = 1000;
    int longestRetryMs = 30000;
};

// Lives on a thread of its own: sends what the PC's archive holds and the
// server does not, oldest first, in batches, and marks each batch sent in
// the PC's archive once the server has committed it. While the server is
// away it tries again with a growing pause; the readings stay in the PC's
// archive meanwhile. Its connections are opened on its own thread at the
// first wake().
class ServerForwarder : public QObject {
    Q_OBJECT
public:
    ServerForwarder(QString localFile, ArchiveServerSettings server, ForwardingPolicy policy);
    ~ServerForwarder() override;

public Q_SLOTS:
    // Something was added to the PC's archive (or the forwarder just started).
    void wake();

Q_SIGNALS:
    // Only when the state or its sentence changes: a server that keeps
    // refusing the password is reported once, not at every attempt.
    void stateChanged(const ArchiveServerState& state);
    // An attempt failed; the next one comes in `ms`.
    void retryScheduled(int ms);

private:
    void step();
    bool sendReadings(bool* sentSome);
    bool sendRenames(bool* sentSome);
    bool sendEvents(bool* sentSome);
    // Sends one batch and marks it sent on this PC; false when it must wait.
    template <typename Queued>
    bool sendBatch(const QList<Queued>& batch,
                   bool (LocalArchive::*markSent)(const QString&, qint64), bool* sentSome);
    void retryLater(const ServerOutcome& outcome);
    void retryLaterLocally(const QString& why);
    void scheduleRetry();
    void setState(ArchiveServerState::Kind kind, const QString& message);

    QString localFile_;
    ArchiveServerSettings settings_;
    ForwardingPolicy policy_;
    std::unique_ptr<LocalArchive> local_;
    std::unique_ptr<ServerArchive> server_;
    QTimer retry_;
    int nextRetryMs_;
    bool stepping_ = false;
    ArchiveServerState state_;
};
