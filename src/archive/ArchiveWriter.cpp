#include "archive/ArchiveWriter.h"

#include "archive/ArchiveStatusTexts.h"

ArchiveWriter::ArchiveWriter(Options options, QObject* parent)
    : QObject(parent), local_(options.localFile) {
    qRegisterMetaType<ArchiveServerState>();
    if (!local_.isOpen())
        lastError_ = ArchiveStatusTexts::localFailure(local_.error());

    if (!options.server.isConfigured())
        return;
    if (!options.server.isUsable()) {
        serverState_ = {ArchiveServerState::Kind::Off,
                        ArchiveStatusTexts::misconfigured(options.server)};
        return;
    }
    serverState_ = {ArchiveServerState::Kind::Connecting,
                    ArchiveStatusTexts::connecting(options.server)};
    forwarder_ = new ServerForwarder(options.localFile, options.server, options.forwarding);
    forwarder_->moveToThread(&forwarderThread_);
    connect(&forwarderThread_, &QThread::finished, forwarder_, &QObject::deleteLater);
    connect(forwarder_, &ServerForwarder::stateChanged, this, &ArchiveWriter::setServerState);
    connect(forwarder_, &ServerForwarder::retryScheduled, this,
            &ArchiveWriter::serverRetryScheduled);
    forwarderThread_.setObjectName(QStringLiteral("archive forwarder"));
    forwarderThread_.start();
    // What an earlier run could not send goes first.
    QMetaObject::invokeMethod(forwarder_, &ServerForwarder::wake, Qt::QueuedConnection);
}

ArchiveWriter::~ArchiveWriter() {
    forwarderThread_.quit();
    forwarderThread_.wait();
}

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
    if (state == serverState_)
        return;
    serverState_ = state;
    Q_EMIT serverStateChanged(serverState_);
}
