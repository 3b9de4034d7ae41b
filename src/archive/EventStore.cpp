/*
 * Holds the SQL for the events table and the per-station chain_heads table, used by both the PC's
 * SQLite archive and a PostgreSQL server. appendToChain extends one station's chain on the PC in a
 * single transaction: it reads the head, builds the next event from it, inserts the event and
 * moves the head. insertForwarded writes batches arriving at the server; it skips uuids already
 * present and never moves a head back. selectEvents and eventAt read rows back in insertion order
 * in either dialect.
 */
#include "archive/EventStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Eleven placeholders, bound by bindEvent in exactly this column order.
const char* const InsertEvent =
    "INSERT INTO events (uuid, station, station_seq, at_ms, kind, login_name, print_user,"
    " reason, details, previous_hash, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// An empty text is stored as one: a null string would bind as NULL.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// The order must match InsertEvent's column list. Text columns pass through text() so that an
// empty field is never NULL.
void bindEvent(QSqlQuery& query, const StoredEvent& event) {
    query.addBindValue(event.uuid);
    query.addBindValue(text(event.station));
    query.addBindValue(event.stationSeq);
    query.addBindValue(event.atMs);
    query.addBindValue(text(event.kind));
    query.addBindValue(text(event.loginName));
    query.addBindValue(text(event.printUser));
    query.addBindValue(text(event.reason));
    query.addBindValue(text(event.details));
    query.addBindValue(event.previousHash);
    query.addBindValue(event.hash);
}

// Called after a statement fails inside an open transaction: the error text goes to problem, and
// everything since BEGIN is undone.
bool fail(QSqlDatabase& db, const QSqlError& error, QString* problem) {
    *problem = error.text();
    db.rollback();
    return false;
}

} // namespace

namespace EventStore {

// On PostgreSQL the uuid is cast to text so it reads back as a string. Both lists keep
// InsertEvent's column order, which eventAt relies on.
QString columnList(SqlDialect dialect) {
    return dialect == SqlDialect::Postgres
               ? QStringLiteral("uuid::text, station, station_seq, at_ms, kind, login_name,"
                                " print_user, reason, details, previous_hash, hash")
               : QStringLiteral("uuid, station, station_seq, at_ms, kind, login_name,"
                                " print_user, reason, details, previous_hash, hash");
}

// `column` is the uuid's index, and the row's own number must sit one column before it;
// selectEvents selects the order column first and passes 1.
StoredEvent eventAt(const QSqlQuery& query, int column) {
    StoredEvent event;
    event.seq = query.value(column - 1).toLongLong();
    event.uuid = query.value(column).toString();
    event.station = query.value(column + 1).toString();
    event.stationSeq = query.value(column + 2).toLongLong();
    event.atMs = query.value(column + 3).toLongLong();
    event.kind = query.value(column + 4).toString();
    event.loginName = query.value(column + 5).toString();
    event.printUser = query.value(column + 6).toString();
    event.reason = query.value(column + 7).toString();
    event.details = query.value(column + 8).toString();
    event.previousHash = query.value(column + 9).toString();
    event.hash = query.value(column + 10).toString();
    return event;
}

// Returns nothing both when the station has no head yet and when the query fails. Only a filled
// problem tells the two apart, so callers clear it first.
std::optional<ChainHead> headOf(QSqlDatabase& db, const QString& station, QString* problem) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT station_seq, hash FROM chain_heads WHERE station = ?"));
    query.addBindValue(station);
    if (!query.exec()) {
        *problem = query.lastError().text();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return ChainHead{query.value(0).toLongLong(), query.value(1).toString()};
}

std::optional<StoredEvent> appendToChain(QSqlDatabase& db, const ArchiveEvent& event,
                                         const QString& uuid, const QString& station,
                                         const QString& loginName, QString* problem) {
    QSqlQuery begin(db);
    // IMMEDIATE: the head read below is the head the insert follows.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *problem = begin.lastError().text();
        return std::nullopt;
    }
    // Cleared so that a failure inside headOf is told apart from a station that has no head yet.
    problem->clear();
    const std::optional<ChainHead> head = headOf(db, station, problem);
    if (!problem->isEmpty()) {
        db.rollback();
        return std::nullopt;
    }
    // The head's stationSeq and hash are passed to chainedEvent. For a station with no head yet, 0
    // and GenesisHash are passed instead.
    const StoredEvent stored =
        chainedEvent(event, uuid, station, loginName, head ? head->stationSeq : 0,
                     head ? head->hash : GenesisHash);
    QSqlQuery insert(db);
    insert.prepare(QLatin1String(InsertEvent));
    bindEvent(insert, stored);
    if (!insert.exec()) {
        fail(db, insert.lastError(), problem);
        return std::nullopt;
    }
    // Keeps one row per station with the newest event's number and hash. It is written in the same
    // transaction as the event, so event and head are committed or undone together.
    QSqlQuery moveHead(db);
    moveHead.prepare(QStringLiteral("INSERT INTO chain_heads (station, station_seq, hash)"
                                    " VALUES (?, ?, ?) ON CONFLICT (station) DO UPDATE SET"
                                    " station_seq = excluded.station_seq, hash = excluded.hash"));
    moveHead.addBindValue(station);
    moveHead.addBindValue(stored.stationSeq);
    moveHead.addBindValue(stored.hash);
    if (!moveHead.exec()) {
        fail(db, moveHead.lastError(), problem);
        return std::nullopt;
    }
    QSqlQuery commit(db);
    // Committed as a statement, matching the BEGIN that was also run as a statement rather than
    // through db.transaction().
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        fail(db, commit.lastError(), problem);
        return std::nullopt;
    }
    return stored;
}

// Writes a whole batch in one transaction on the server, so a failed statement undoes every event
// of the batch.
bool insertForwarded(QSqlDatabase& db, const QList<StoredEvent>& events, QSqlError* error) {
    const auto failed = [&](const QSqlError& why) {
        *error = why;
        db.rollback();
        return false;
    };
    if (!db.transaction())
        return failed(db.lastError());
    QSqlQuery insert(db);
    // An event whose uuid is already stored is skipped, so a batch resent after a lost reply
    // writes nothing twice.
    insert.prepare(QLatin1String(InsertEvent) + QStringLiteral(" ON CONFLICT (uuid) DO NOTHING"));
    QSqlQuery moveHead(db);
    // A batch sent again never takes a head back.
    moveHead.prepare(QStringLiteral(
        "INSERT INTO chain_heads (station, station_seq, hash) VALUES (?, ?, ?)"
        " ON CONFLICT (station) DO UPDATE SET station_seq = excluded.station_seq,"
        " hash = excluded.hash WHERE chain_heads.station_seq < excluded.station_seq"));
    // Each event can move only its own station's head, and only forward. With the head at 50, a
    // resent event 48 leaves it at 50, while event 51 moves it to 51.
    for (const StoredEvent& event : events) {
        bindEvent(insert, event);
        if (!insert.exec())
            return failed(insert.lastError());
        moveHead.addBindValue(event.station);
        moveHead.addBindValue(event.stationSeq);
        moveHead.addBindValue(event.hash);
        if (!moveHead.exec())
            return failed(moveHead.lastError());
    }
    if (!db.commit())
        return failed(db.lastError());
    return true;
}

// Reads one page of events in archive order, optionally limited by at_ms to the range from from
// (inclusive) to to (exclusive). The row number used for order is id on the server and seq on the
// PC.
bool selectEvents(QSqlDatabase& db, SqlDialect dialect, const QDateTime& from, const QDateTime& to,
                  qint64 offset, int limit, QList<StoredEvent>* events, QString* problem) {
    events->clear();
    const QString order =
        dialect == SqlDialect::Postgres ? QStringLiteral("id") : QStringLiteral("seq");
    QStringList clauses;
    QVariantList values;
    if (from.isValid()) {
        clauses << QStringLiteral("at_ms >= ?");
        values << from.toMSecsSinceEpoch();
    }
    if (to.isValid()) {
        clauses << QStringLiteral("at_ms < ?");
        values << to.toMSecsSinceEpoch();
    }
    const QString where = clauses.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    QSqlQuery query(db);
    // Forward-only, as rows are read once in order.
    query.setForwardOnly(true);
    // The order column is selected first, so eventAt(query, 1) finds it at index 0 and the uuid at
    // 1. With both bounds set, the query reads "... WHERE at_ms >= ? AND at_ms < ? ORDER BY seq
    // LIMIT ? OFFSET ?" and binds from, to, limit and offset in that order.
    query.prepare(QStringLiteral("SELECT %1, %2 FROM events%3 ORDER BY %1 LIMIT ? OFFSET ?")
                      .arg(order, columnList(dialect), where));
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.addBindValue(limit);
    query.addBindValue(offset);
    if (!query.exec()) {
        *problem = query.lastError().text();
        return false;
    }
    while (query.next())
        events->append(eventAt(query, 1));
    return true;
}

} // namespace EventStore
