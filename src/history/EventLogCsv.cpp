/*
 * Turns stored events into CSV records and passes them with the header to the shared paged CSV
 * writer. HeaderFields and EventFields must list the same eleven fields in the same order, because
 * each record is matched to the header by position.
 */
#include "history/EventLogCsv.h"

#include <QDateTime>

namespace EventLogCsv {

QStringList HeaderFields() {
    // Fixed names in every language: scripts read these files.
    return {QStringLiteral("At"),         QStringLiteral("Station"),
            QStringLiteral("Station seq"), QStringLiteral("Event"),
            QStringLiteral("Login"),      QStringLiteral("User"),
            QStringLiteral("Reason"),     QStringLiteral("Details"),
            QStringLiteral("Previous hash"), QStringLiteral("Hash"),
            QStringLiteral("Id")};
}

QStringList EventFields(const StoredEvent& event) {
    // The time is written in UTC, not local time, as ISO 8601 with milliseconds; for example atMs
    // 0 gives "1970-01-01T00:00:00.000Z".
    return {QDateTime::fromMSecsSinceEpoch(event.atMs, Qt::UTC).toString(Qt::ISODateWithMs),
            event.station,
            QString::number(event.stationSeq),
            event.kind,
            event.loginName,
            event.printUser,
            event.reason,
            event.details,
            event.previousHash,
            event.hash,
            event.uuid};
}

QString Write(const QString& path, const PagedCsvFile::Pages<StoredEvent>& pages, qint64* written,
              int pageSize) {
    return PagedCsvFile::write<StoredEvent>(path, HeaderFields(), EventFields, pages, written,
                                            pageSize);
}

} // namespace EventLogCsv
