/*
 * Does the worker-thread side of event recording. It opens its own connection to the PC's archive
 * at the first event, adds a file hash when the event asks for one, and appends the event to this
 * station's chain. It then emits either the stored event or a status sentence.
 */
#include "archive/EventLog.h"

#include "archive/ArchiveStatusTexts.h"
#include "archive/EventStore.h"
#include "archive/LocalArchive.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Empty when the file cannot be read: the event is kept all the same.
QString fileSha256(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An unopenable file and a failed read both give an empty hash. Otherwise the result is 64
    // lowercase hex digits.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

EventLog::EventLog(QString localFile, QString station, QString loginName)
    : localFile_(std::move(localFile)), station_(std::move(station)),
      loginName_(std::move(loginName)) {}

// Out of line: LocalArchive is a complete type here.
EventLog::~EventLog() = default;

void EventLog::append(const ArchiveEvent& event) {
    // local_ stays empty while opening fails, so each later event tries to open the archive again.
    if (!local_) {
        auto local =
            std::make_unique<LocalArchive>(localFile_, LocalArchive::Checkpoints::ByCaller);
        if (!local->isOpen()) {
            Q_EMIT failed(ArchiveStatusTexts::localFailure(local->error()));
            return;
        }
        local_ = std::move(local);
    }
    // A copy, so the sha256 can be added without touching the caller's event.
    ArchiveEvent complete = event;
    if (!event.fileToHash.isEmpty())
        complete.details.insert(QStringLiteral("sha256"), fileSha256(event.fileToHash));
    QString problem;
    // Each event gets a fresh uuid here, so the same event reported twice becomes two links in the
    // chain.
    const std::optional<StoredEvent> stored = EventStore::appendToChain(
        local_->database(), complete, newArchiveUuid(), station_, loginName_, &problem);
    if (!stored) {
        Q_EMIT failed(ArchiveStatusTexts::localFailure(problem));
        return;
    }
    Q_EMIT appended(*stored);
}
