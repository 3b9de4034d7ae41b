/*
 * Turns what the program holds into ArchiveEvent values for the event log: a kind, a time, the
 * print user and a JSON object of details. readingTaken and rowRenamed copy from the archived
 * structures. dataFile leaves the file's path for the log to hash. program and any other kind go
 * through happened, which stores the details exactly as given.
 */
#include "archive/EventCapture.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Keeps a value as a whole number of tenths, rounded half away from zero: 87.46 becomes 875 and
// 12.04 becomes 120. A missing value becomes JSON null, so each angle keeps its place in the
// array.
QJsonValue tenths(const std::optional<double>& value) {
    if (!value)
        return QJsonValue(QJsonValue::Null);
    return qint64(std::llround(*value * 10.0));
}

} // namespace

namespace EventCapture {

ArchiveEvent readingTaken(const ArchivedReading& reading) {
    ArchiveEvent event;
    event.kind = EventKind::ReadingTaken;
    // The event's time is the reading's own time, not the moment the event is built.
    event.atUtc = reading.takenAtUtc;
    event.printUser = reading.user;
    // The keys here, together with takenAtMs in epoch milliseconds, are what the chain keeps of a
    // reading; any field left out of them is not in the log.
    event.details = {
        {QStringLiteral("reading"), reading.uuid},
        {QStringLiteral("tenths"),
         QJsonArray{tenths(reading.value20), tenths(reading.value60), tenths(reading.value85)}},
        // The log keeps the automatic measurement apart; the readings table's
        // words cannot (its CHECK predates it).
        {QStringLiteral("origin"), reading.origin == ReadingOrigin::Automatic
                                       ? QStringLiteral("automatic")
                                       : originText(reading.origin)},
        {QStringLiteral("takenAtMs"), reading.takenAtUtc.toMSecsSinceEpoch()},
        {QStringLiteral("model"), reading.instrumentModel},
        {QStringLiteral("document"), reading.documentId},
        {QStringLiteral("row"), reading.rowName},
        {QStringLiteral("result"), reading.result},
    };
    return event;
}

ArchiveEvent rowRenamed(const RowRenameEvent& rename, const QString& printUser) {
    ArchiveEvent event;
    event.kind = EventKind::RowRenamed;
    event.atUtc = rename.renamedAtUtc;
    event.printUser = printUser;
    event.details = {{QStringLiteral("document"), rename.documentId},
                     {QStringLiteral("from"), rename.oldName},
                     {QStringLiteral("to"), rename.newName}};
    return event;
}

ArchiveEvent dataFile(EventKind kind, const QString& path, const QString& documentId,
                      const QString& printUser, const QDateTime& when) {
    ArchiveEvent event;
    event.kind = kind;
    event.atUtc = when;
    event.printUser = printUser;
    event.details = {{QStringLiteral("path"), path}, {QStringLiteral("document"), documentId}};
    // The path is both stored in the details and left in fileToHash, so the log can read the file
    // and add its sha256 on the worker thread.
    event.fileToHash = path;
    return event;
}

ArchiveEvent program(EventKind kind, const QString& version, const QString& printUser,
                     const QDateTime& when) {
    // The version is the only detail kept for program events.
    return happened(kind, {{QStringLiteral("version"), version}}, printUser, when);
}

ArchiveEvent happened(EventKind kind, const QJsonObject& details, const QString& printUser,
                      const QDateTime& when) {
    ArchiveEvent event;
    event.kind = kind;
    event.atUtc = when;
    event.printUser = printUser;
    event.details = details;
    return event;
}

} // namespace EventCapture
