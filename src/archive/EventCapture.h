#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ArchivedReading.h"

// The events the program reports, built from what it holds at that moment.
// The reading's event takes its values, origin, time and model from the
// archived reading alone.
namespace EventCapture {

// Values in tenths of a gloss unit per angle (20°, 60°, 85°; null where
// the table shows "-"), the origin, the time taken, the instrument model.
ArchiveEvent readingTaken(const ArchivedReading& reading);
ArchiveEvent rowRenamed(const RowRenameEvent& rename, const QString& printUser);
// Opened or saved (`kind`): the path; the file's SHA-256 is added by the
// log on its own thread.
ArchiveEvent dataFile(EventKind kind, const QString& path, const QString& documentId,
                      const QString& printUser, const QDateTime& when);
ArchiveEvent program(EventKind kind, const QString& version, const QString& printUser,
                     const QDateTime& when);
// Any other event, its details as the program gives them.
ArchiveEvent happened(EventKind kind, const QJsonObject& details, const QString& printUser,
                      const QDateTime& when);

} // namespace EventCapture
