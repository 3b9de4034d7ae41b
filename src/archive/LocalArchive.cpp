/*
 * Opens the PC's SQLite archive, checks and sets up its schema and connection settings, and
 * attaches a second file, the outbox, that keeps for each server and stream the highest seq that
 * server holds. Nothing works unless the constructor reached open_ = true, and every failure
 * leaves the driver's text in error_. Writes go through append and appendAll. Forwarding reads
 * rows above a server's mark with unsent*, and after a batch the mark*Sent calls move that mark
 * forward. unsentCount totals what is still waiting, and checkpoint and refreshStatistics are
 * upkeep.
 */
#include "archive/LocalArchive.h"

#include "archive/ArchiveSchema.h"
#include "archive/EventStore.h"
#include "archive/FilterStatistics.h"
#include "archive/ReadingColumns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// These are the values of outbox.sent's stream column. unsentCount writes the same three texts
// literally in its SQL, so both places must agree.
const QString ReadingsStream = QStringLiteral("readings");
const QString RenamesStream = QStringLiteral("row_renames");
const QString EventsStream = QStringLiteral("events");

// A write waits this long for another connection's write (the forwarder's
// outbox mark, a second program) before it fails.
constexpr int BusyTimeoutMs = 10000;

// Every message of this file is translated under one fixed context.
QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

} // namespace

LocalArchive::LocalArchive(const QString& file, Checkpoints checkpoints)
    : file_(file), connection_(QStringLiteral("QSQLITE"), QStringLiteral("local-archive")) {
    QSqlDatabase& db = connection_.db();
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        error_ = text("The folder of the history archive %1 cannot be made.").arg(file);
        return;
    }
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        error_ =
            text("The history archive %1 cannot be opened: %2").arg(file, db.lastError().text());
        return;
    }
    // A file that is not an archive of ours is left exactly as it is.
    const ArchiveSchema::Outcome usable = ArchiveSchema::check(db, SqlDialect::Sqlite);
    if (!usable.ok) {
        error_ = text("The history archive %1 cannot be used: %2").arg(file, usable.problem);
        return;
    }
    // journal_mode answers with the mode actually in force rather than failing, so the result is
    // compared with "wal". A negative cache_size counts KiB, which makes 16 MiB of page cache.
    // With Checkpoints::ByCaller the WAL is never checkpointed by itself and grows until
    // checkpoint() runs.
    QSqlQuery pragma(db);
    // WAL: readers never block the writer, and a killed program loses at
    // most the transaction it was in. NORMAL syncs at checkpoints only,
    // which keeps what a killed program wrote (only a power cut may lose the
    // last readings) and keeps an append well under a millisecond.
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !pragma.next() ||
        pragma.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0 ||
        !pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        // A history query over a large archive reads many pages: read them
        // in place from the system's cache instead of copying each one.
        !pragma.exec(QStringLiteral("PRAGMA mmap_size = 1073741824")) ||
        !pragma.exec(QStringLiteral("PRAGMA cache_size = -16384")) ||
        (checkpoints == Checkpoints::ByCaller &&
         !pragma.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")))) {
        // When every statement ran but the mode came back other than WAL, there is no driver
        // error, so a fixed text is given instead.
        error_ = text("The history archive %1 cannot be opened: %2")
                     .arg(file, pragma.lastError().text().isEmpty() ? text("not a database file")
                                                                    : pragma.lastError().text());
        return;
    }
    const ArchiveSchema::Outcome schema = ArchiveSchema::ensure(db, SqlDialect::Sqlite);
    if (!schema.ok) {
        error_ = text("The history archive %1 cannot be used: %2").arg(file, schema.problem);
        return;
    }
    // attachOutbox leaves the driver's text in error_, which becomes the detail of this message.
    if (!attachOutbox()) {
        error_ = text("The outbox of the history archive %1 cannot be opened: %2")
                     .arg(outboxFile(file), error_);
        return;
    }
    open_ = true;
}

QString LocalArchive::outboxFile(const QString& file) {
    return file + QStringLiteral("-outbox");
}

// The marks of what each server has live in a file of their own: the
// forwarder writes them after every batch, and a write there never holds
// the archive's write lock, which the intake's appends would have to wait
// for. Losing the file only means that everything is sent once more, which
// the server skips.
bool LocalArchive::attachOutbox() {
    // The path is bound, not pasted into the statement. ATTACH creates a missing file, so a lost
    // outbox comes back empty and every mark reads as 0.
    QSqlQuery query(connection_.db());
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS outbox"));
    query.addBindValue(outboxFile(file_));
    if (!exec(query))
        return false;
    // CREATE TABLE IF NOT EXISTS keeps the marks already stored when the archive is opened again.
    QSqlQuery setUp(connection_.db());
    for (const QString& statement :
         {QStringLiteral("PRAGMA outbox.journal_mode = WAL"),
          QStringLiteral("PRAGMA outbox.synchronous = NORMAL"),
          // Per server and table: the last seq that server is known to hold.
          QStringLiteral("CREATE TABLE IF NOT EXISTS outbox.sent ("
                         " server TEXT NOT NULL, stream TEXT NOT NULL,"
                         " sent_through INTEGER NOT NULL,"
                         " PRIMARY KEY (server, stream))")}) {
        if (!setUp.exec(statement)) {
            error_ = setUp.lastError().text();
            return false;
        }
    }
    return true;
}

// Keeps the failing query's text in error_ for the caller's message.
bool LocalArchive::exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    error_ = query.lastError().text();
    return false;
}

// Runs outside any explicit transaction, so each reading is committed alone.
bool LocalArchive::append(const ArchivedReading& reading) {
    if (!open_)
        return false;
    QSqlQuery query(connection_.db());
    query.prepare(ReadingColumns::insertReading(SqlDialect::Sqlite));
    ReadingColumns::bind(query, reading);
    return exec(query);
}

bool LocalArchive::append(const RowRenameEvent& event) {
    if (!open_)
        return false;
    QSqlQuery query(connection_.db());
    query.prepare(ReadingColumns::insertRename(SqlDialect::Sqlite));
    ReadingColumns::bind(query, event);
    return exec(query);
}

// One transaction and one prepared statement, bound again for each reading. The first failing row
// rolls back the whole batch, so either all of the readings are stored or none. An empty list
// commits an empty transaction and returns true.
bool LocalArchive::appendAll(const QList<ArchivedReading>& readings) {
    if (!open_)
        return false;
    QSqlDatabase& db = connection_.db();
    if (!db.transaction()) {
        error_ = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.prepare(ReadingColumns::insertReading(SqlDialect::Sqlite));
    for (const ArchivedReading& reading : readings) {
        ReadingColumns::bind(query, reading);
        if (!exec(query)) {
            db.rollback();
            return false;
        }
    }
    if (db.commit())
        return true;
    error_ = db.lastError().text();
    db.rollback();
    return false;
}

// Gives -1 when the query fails and 0 when the server has no mark for the stream. It does not
// check open_; its callers do.
qint64 LocalArchive::sentThrough(const QString& server, const QString& stream) {
    QSqlQuery query(connection_.db());
    query.prepare(
        QStringLiteral("SELECT sent_through FROM outbox.sent WHERE server = ? AND stream = ?"));
    query.addBindValue(server);
    query.addBindValue(stream);
    if (!exec(query))
        return -1;
    return query.next() ? query.value(0).toLongLong() : 0;
}

// The upsert creates a mark or raises it, never lowering it. A mark of 500 stays 500 when 450 is
// written.
bool LocalArchive::markSent(const QString& server, const QString& stream, qint64 seq) {
    if (!open_)
        return false;
    QSqlQuery query(connection_.db());
    // max(): a mark never goes back, even if two forwarders raced.
    query.prepare(QStringLiteral("INSERT INTO outbox.sent (server, stream, sent_through)"
                                 " VALUES (?, ?, ?) ON CONFLICT (server, stream)"
                                 " DO UPDATE SET sent_through = max(sent_through,"
                                 " excluded.sent_through)"));
    query.addBindValue(server);
    query.addBindValue(stream);
    query.addBindValue(seq);
    return exec(query);
}

// A closed archive or an unreadable mark gives -1 and an empty list. Otherwise it returns at most
// limit readings above the mark in seq order: with a mark of 120 and a limit of 50, up to seqs 121
// onward. seq is column 0, so the reading's columns start at 1.
QList<QueuedReading> LocalArchive::unsentReadings(const QString& server, int limit) {
    QList<QueuedReading> result;
    const qint64 after = open_ ? sentThrough(server, ReadingsStream) : -1;
    if (after < 0)
        return result;
    QSqlQuery query(connection_.db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT seq, %1 FROM readings WHERE seq > ? ORDER BY seq LIMIT ?")
                      .arg(ReadingColumns::readingList()));
    query.addBindValue(after);
    query.addBindValue(limit);
    if (!exec(query))
        return result;
    while (query.next())
        result.append({query.value(0).toLongLong(), ReadingColumns::readingAt(query, 1)});
    return result;
}

QList<QueuedRename> LocalArchive::unsentRenames(const QString& server, int limit) {
    QList<QueuedRename> result;
    const qint64 after = open_ ? sentThrough(server, RenamesStream) : -1;
    if (after < 0)
        return result;
    QSqlQuery query(connection_.db());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT seq, %1 FROM row_renames WHERE seq > ? ORDER BY seq LIMIT ?")
            .arg(ReadingColumns::renameList()));
    query.addBindValue(after);
    query.addBindValue(limit);
    if (!exec(query))
        return result;
    while (query.next())
        result.append({query.value(0).toLongLong(), ReadingColumns::renameAt(query, 1)});
    return result;
}

// eventAt reads the seq from the column before the one it is given, so column 0 fills event.seq,
// which also keys the queue entry.
QList<QueuedEvent> LocalArchive::unsentEvents(const QString& server, int limit) {
    QList<QueuedEvent> result;
    const qint64 after = open_ ? sentThrough(server, EventsStream) : -1;
    if (after < 0)
        return result;
    QSqlQuery query(connection_.db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT seq, %1 FROM events WHERE seq > ? ORDER BY seq LIMIT ?")
                      .arg(EventStore::columnList(SqlDialect::Sqlite)));
    query.addBindValue(after);
    query.addBindValue(limit);
    if (!exec(query))
        return result;
    while (query.next()) {
        const StoredEvent event = EventStore::eventAt(query, 1);
        result.append({event.seq, event});
    }
    return result;
}

bool LocalArchive::markEventsSent(const QString& server, qint64 seq) {
    return markSent(server, EventsStream, seq);
}

// A mark of 0, a failure or a closed archive means nothing is known to be sent. Otherwise it
// returns the station's newest event at or below the mark, which is where that station's chain
// ends on the server as far as this PC knows. With a mark of 900 and the station's events at seqs
// 880 and 905, it gives 880's station_seq and hash.
std::optional<std::pair<qint64, QString>> LocalArchive::lastEventSent(const QString& server,
                                                                      const QString& station) {
    const qint64 through = open_ ? sentThrough(server, EventsStream) : -1;
    if (through <= 0)
        return std::nullopt;
    QSqlQuery query(connection_.db());
    query.prepare(QStringLiteral("SELECT station_seq, hash FROM events WHERE station = ?"
                                 " AND seq <= ? ORDER BY seq DESC LIMIT 1"));
    query.addBindValue(station);
    query.addBindValue(through);
    if (!exec(query) || !query.next())
        return std::nullopt;
    return std::make_pair(query.value(0).toLongLong(), query.value(1).toString());
}

bool LocalArchive::markReadingsSent(const QString& server, qint64 seq) {
    return markSent(server, ReadingsStream, seq);
}

bool LocalArchive::markRenamesSent(const QString& server, qint64 seq) {
    return markSent(server, RenamesStream, seq);
}

// Adds the three backlogs in one statement. A stream with no mark counts from 0, and the server is
// bound once for each of the three ?. Gives -1 when the archive is closed or the query fails.
qint64 LocalArchive::unsentCount(const QString& server) {
    if (!open_)
        return -1;
    QSqlQuery query(connection_.db());
    query.prepare(QStringLiteral(
        "SELECT (SELECT count(*) FROM readings WHERE seq > coalesce((SELECT sent_through FROM"
        " outbox.sent WHERE server = ? AND stream = 'readings'), 0))"
        " + (SELECT count(*) FROM row_renames WHERE seq > coalesce((SELECT sent_through FROM"
        " outbox.sent WHERE server = ? AND stream = 'row_renames'), 0))"
        " + (SELECT count(*) FROM events WHERE seq > coalesce((SELECT sent_through FROM"
        " outbox.sent WHERE server = ? AND stream = 'events'), 0))"));
    query.addBindValue(server);
    query.addBindValue(server);
    query.addBindValue(server);
    if (!exec(query) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

qint64 LocalArchive::readingCount() {
    QSqlQuery query(connection_.db());
    if (!open_ || !query.exec(QStringLiteral("SELECT count(*) FROM readings")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// PASSIVE copies what it can without waiting for readers or writers. True means only that the
// statement ran, not that the whole log was copied.
bool LocalArchive::checkpoint() {
    QSqlQuery query(connection_.db());
    return open_ && query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

// Counts the filter indexes and rewrites the planner's figures; false leaves the earlier figures
// in place.
bool LocalArchive::refreshStatistics() {
    return open_ && FilterStatistics::refresh(connection_.db());
}
