/*
 * Owns the PC's archive for readings on the caller's thread and a worker thread for the rest: the
 * log checkpointer, the event log and, with a usable server, the forwarder. Each worker object is
 * moved to the thread before it starts and deleted there when the thread finishes. Readings are
 * written at once through local_, and the forwarder is then woken by a queued call. Events travel
 * as queued calls to the event log, whose appended signal also wakes the forwarder. Server state
 * reaches listeners only through setServerState, which drops repeats.
 */
#include "archive/ArchiveWriter.h"

#include "archive/ArchiveStatusTexts.h"
#include "archive/EventLog.h"

ArchiveWriter::ArchiveWriter(Options options, QObject* parent)
    : QObject(parent), local_(options.localFile, LocalArchive::Checkpoints::ByCaller) {
    // Registered so these types can travel in queued signals between the worker thread and this
    // object's thread.
    qRegisterMetaType<ArchiveServerState>();
    qRegisterMetaType<StoredEvent>();
    // A file that cannot be opened still leaves a writer; isOpen() and lastError_ tell the caller.
    if (!local_.isOpen())
        lastError_ = ArchiveStatusTexts::localFailure(local_.error());
    workerThread_.setObjectName(QStringLiteral("archive worker"));

    checkpointer_ = new WalCheckpointer(options.localFile, options.checkpointIntervalMs);
    checkpointer_->moveToThread(&workerThread_);
    connect(&workerThread_, &QThread::finished, checkpointer_, &QObject::deleteLater);
    connect(&workerThread_, &QThread::started, checkpointer_, &WalCheckpointer::start);

    // There are three cases. With no server configured, the default state stays and there is no
    // forwarder. A configured but unusable server shows Off with the reason. A usable one starts
    // as Connecting.
    if (options.server.isConfigured() && !options.server.isUsable()) {
        serverState_ = {ArchiveServerState::Kind::Off,
                        ArchiveStatusTexts::misconfigured(options.server)};
    } else if (options.server.isConfigured()) {
        serverState_ = {ArchiveServerState::Kind::Connecting,
                        ArchiveStatusTexts::connecting(options.server)};
        forwarder_ = new ServerForwarder(options.localFile, options.server, options.forwarding);
        forwarder_->moveToThread(&workerThread_);
        connect(&workerThread_, &QThread::finished, forwarder_, &QObject::deleteLater);
        // What an earlier run could not send goes first.
        connect(&workerThread_, &QThread::started, forwarder_, &ServerForwarder::wake);
        connect(forwarder_, &ServerForwarder::stateChanged, this, &ArchiveWriter::setServerState);
        connect(forwarder_, &ServerForwarder::retryScheduled, this,
                &ArchiveWriter::serverRetryScheduled);
    }
    eventLog_ = new EventLog(options.localFile, options.station, options.loginName);
    eventLog_->moveToThread(&workerThread_);
    connect(&workerThread_, &QThread::finished, eventLog_, &QObject::deleteLater);
    connect(eventLog_, &EventLog::appended, this, &ArchiveWriter::eventRecorded);
    // An event that cannot be kept shows both in lastError_ and as a Waiting server state. Because
    // `this` is the context, the lambda runs on this object's thread.
    connect(eventLog_, &EventLog::failed, this, [this](const QString& message) {
        lastError_ = message;
        setServerState({ArchiveServerState::Kind::Waiting, message});
    });
    if (forwarder_)
        connect(eventLog_, &EventLog::appended, forwarder_, &ServerForwarder::wake);
    // Started only after every connection to `started` is made, so the checkpointer and the
    // forwarder both receive it.
    workerThread_.start();
}

void ArchiveWriter::record(const ArchiveEvent& event) {
    // The event is captured by value. Queued calls to one object run in the order posted, which
    // keeps the chain in recording order.
    QMetaObject::invokeMethod(
        eventLog_, [log = eventLog_, event] { log->append(event); }, Qt::QueuedConnection);
}

// Blocks the calling thread until the worker reaches this empty call, so it must not be called
// from the worker thread itself.
void ArchiveWriter::waitForEvents() {
    // Queued after every event recorded so far, and run after them.
    QMetaObject::invokeMethod(
        eventLog_, [] {}, Qt::BlockingQueuedConnection);
}

ArchiveWriter::~ArchiveWriter() {
    // The last events (the program's end) go in before the thread stops.
    waitForEvents();
    // The thread's finished signal deletes the worker objects on that thread before local_ is
    // destroyed.
    workerThread_.quit();
    workerThread_.wait();
}

// The shared end of the archive() overloads. On failure, the sentence is built from local_'s
// error. On success, the forwarder is woken through a queued call because it lives on the worker
// thread.
bool ArchiveWriter::written(bool ok) {
    if (!ok) {
        lastError_ = ArchiveStatusTexts::localFailure(local_.error());
        return false;
    }
    if (forwarder_)
        QMetaObject::invokeMethod(forwarder_, &ServerForwarder::wake, Qt::QueuedConnection);
    return true;
}

bool ArchiveWriter::archive(const ArchivedReading& reading) {
    return written(local_.append(reading));
}

bool ArchiveWriter::archive(const RowRenameEvent& event) {
    return written(local_.append(event));
}

bool ArchiveWriter::archive(const QList<ArchivedReading>& readings) {
    return written(local_.appendAll(readings));
}

void ArchiveWriter::setServerState(const ArchiveServerState& state) {
    // Equal states are dropped, so listeners hear only changes.
    if (state == serverState_)
        return;
    serverState_ = state;
    Q_EMIT serverStateChanged(serverState_);
}
