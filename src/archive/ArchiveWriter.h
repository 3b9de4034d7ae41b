#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ArchiveServerSettings.h"
#include "archive/ArchiveServerState.h"
#include "archive/ArchivedReading.h"
#include "archive/LocalArchive.h"
#include "archive/ServerForwarder.h"
#include "archive/StationIdentity.h"
#include "archive/WalCheckpointer.h"

#include <QObject>
#include <QString>
#include <QThread>

class EventLog;

// The history archive as the program holds it: one per program.
//
// archive() writes the reading into the PC's archive at once and returns;
// it never waits for the server, nor for the archive's own upkeep: a worker
// thread checkpoints the file's log, and when install.ini names a server,
// forwards the readings, oldest first, keeping them on the PC while the
// server is away; serverStateChanged() says how that stands, in a sentence
// for the status bar.
class ArchiveWriter : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString localFile;            // the PC's archive (ArchiveLocation)
        ArchiveServerSettings server; // not configured: the PC's archive only
        ForwardingPolicy forwarding;
        int checkpointIntervalMs = 2000;
        // Who writes the event log's chain.
        QString station = stationName();
        QString loginName = operatorLoginName();
    };

    explicit ArchiveWriter(Options options, QObject* parent = nullptr);
    // Stops the forwarder; what it has not sent yet goes at the next start.
    ~ArchiveWriter() override;

    // False when the PC's archive could not be opened; lastError() says why.
    bool isOpen() const { return local_.isOpen(); }

    // Keeps a reading (a rename) in the PC's archive and hands it to the
    // forwarder. False when it could not be written; lastError() then holds
    // the status bar's sentence about it.
    bool archive(const ArchivedReading& reading);
    bool archive(const RowRenameEvent& event);
    // Many readings in one transaction (an upload's records).
    bool archive(const QList<ArchivedReading>& readings);

    // Hands an event to the event log on the worker thread and returns at
    // once; the events are chained in the order they are recorded.
    void record(const ArchiveEvent& event);
    // Returns once every event recorded before it is in the PC's archive.
    void waitForEvents();

    const QString& lastError() const { return lastError_; }
    const ArchiveServerState& serverState() const { return serverState_; }
    const QString& localFile() const { return local_.file(); }

Q_SIGNALS:
    void serverStateChanged(const ArchiveServerState& state);
    // An attempt to reach the server failed; the next one comes in `ms`.
    void serverRetryScheduled(int ms);
    // An event was added to this station's chain (sent from the worker thread).
    void eventRecorded(const StoredEvent& event);

private:
    bool written(bool ok);
    void setServerState(const ArchiveServerState& state);

    LocalArchive local_;
    QThread workerThread_;
    // Both live on workerThread_ and are deleted there.
    WalCheckpointer* checkpointer_ = nullptr;
    ServerForwarder* forwarder_ = nullptr; // only with a usable server
    EventLog* eventLog_ = nullptr;
    ArchiveServerState serverState_;
    QString lastError_;
};
