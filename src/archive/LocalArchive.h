#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ArchivedReading.h"
#include "archive/SqlConnection.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A reading or rename as it waits in the PC's archive for a server: its
// place in the archive's order with it.
template <typename Event> struct Queued {
    qint64 seq = 0;
    Event event;
};
using QueuedReading = Queued<ArchivedReading>;
using QueuedRename = Queued<RowRenameEvent>;
using QueuedEvent = Queued<StoredEvent>;

// The archive on this PC: an SQLite file in WAL mode, created with its
// tables on first use and migrated forward when an older program made it.
// Readings and rename events are only ever added. It is also the outbox for
// a server: for each server it remembers up to which reading (in the order
// they were added) the server has them, so nothing is sent twice and
// nothing is skipped. Those marks are kept beside the file, in FILE-outbox.
//
// Each instance opens its own connection; use it on the thread that made it.
// Several instances, in one process or several, may use the same file.
class LocalArchive {
public:
    // Who copies the write-ahead log back into the file. SQLite does it
    // inside the commit that fills the log, with a sync that can take
    // milliseconds; the program's intake leaves it to a thread of its own
    // (WalCheckpointer) so that no reading waits for it.
    enum class Checkpoints { InCommits, ByCaller };

    explicit LocalArchive(const QString& file, Checkpoints checkpoints = Checkpoints::InCommits);

    // False when the file could not be opened or is not an archive this
    // program can use; error() says why. A file that is not an archive is
    // never changed.
    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }
    const QString& file() const { return file_; }

    // Each adds one row in a transaction of its own; false (and error())
    // when it could not be written.
    bool append(const ArchivedReading& reading);
    bool append(const RowRenameEvent& event);
    // All or none, in one transaction: much faster for many readings.
    bool appendAll(const QList<ArchivedReading>& readings);

    // Outbox for the server called `server`: the oldest readings (renames)
    // it does not have yet, at most `limit`, in the order they were added.
    QList<QueuedReading> unsentReadings(const QString& server, int limit);
    QList<QueuedRename> unsentRenames(const QString& server, int limit);
    QList<QueuedEvent> unsentEvents(const QString& server, int limit);
    // The server now has everything up to and including `seq`.
    bool markReadingsSent(const QString& server, qint64 seq);
    bool markRenamesSent(const QString& server, qint64 seq);
    bool markEventsSent(const QString& server, qint64 seq);
    // The last event of `station` the server has: its place in the chain
    // and hash; nothing when none was sent.
    std::optional<std::pair<qint64, QString>> lastEventSent(const QString& server,
                                                            const QString& station);
    // Readings and renames the server does not have yet; -1 when unknown.
    qint64 unsentCount(const QString& server);

    qint64 readingCount();
    static QString outboxFile(const QString& file);
    // Copies what the log holds into the file, beside the writers, never
    // blocking them.
    bool checkpoint();
    // Lets SQLite's planner know how the filters' columns are spread
    // (FilterStatistics: tens of milliseconds for a large archive, the
    // writers kept waiting only for the few it takes to store them):
    // without it, it may read a weak index where a strong one would do.
    bool refreshStatistics();
    QSqlDatabase& database() { return connection_.db(); }

private:
    bool exec(QSqlQuery& query);
    bool attachOutbox();
    qint64 sentThrough(const QString& server, const QString& stream);
    bool markSent(const QString& server, const QString& stream, qint64 seq);

    QString file_;
    SqlConnection connection_;
    bool open_ = false;
    QString error_;
};
