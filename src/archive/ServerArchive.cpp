/*
 * Talks to the plant's PostgreSQL archive through one QPSQL connection. open() connects on demand,
 * checks or migrates the schema and only then sets open_; each insert calls open() first and runs
 * in one transaction. Every failure after connecting goes through failure(), which closes the
 * connection so that the next call reconnects from scratch, and is classed as a ServerProblem by
 * SQLSTATE or, for a refused login, by libpq's message text. Readings and renames share insertAll
 * through ReadingColumns; events go through EventStore.
 */
#include "archive/ServerArchive.h"

#include "archive/ArchiveSchema.h"
#include "archive/EventStore.h"
#include "archive/ReadingColumns.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The database's own text is preferred to the driver's, and a multi-line message is cut to its
// trimmed first line.
QString firstLine(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// libpq reports a refused login only in words ("password authentication
// failed for user ...", "no password supplied", "role ... does not exist").
bool isAuthenticationFailure(const QString& text) {
    return text.contains(QLatin1String("authentication failed")) ||
           text.contains(QLatin1String("no password supplied")) ||
           text.contains(QLatin1String("password is required")) ||
           (text.contains(QLatin1String("role")) && text.contains(QLatin1String("does not exist")));
}

// A statement the server refused for what it says (no right, a value it
// does not take) is not cured by reconnecting; everything else, a broken or
// shut-down connection included, is treated as the server being away.
ServerProblem problemOf(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // SQLSTATE classes: 22 data exception, 23 constraint violation, 42 syntax or access rule, 28
    // invalid authorisation. E.g. "23505" is Rejected, "28P01" Authentication, and "08006" or an
    // empty code Unreachable.
    for (const char* refused : {"22", "23", "42", "28"}) {
        if (state.startsWith(QLatin1String(refused)))
            return state.startsWith(QLatin1String("28")) ? ServerProblem::Authentication
                                                         : ServerProblem::Rejected;
    }
    return ServerProblem::Unreachable;
}

// The pointer argument only selects the overload: insertAll passes a null pointer of its Event
// type to pick the matching statement.
QString insertStatement(const ArchivedReading*) {
    return ReadingColumns::insertReading(SqlDialect::Postgres);
}

QString insertStatement(const RowRenameEvent*) {
    return ReadingColumns::insertRename(SqlDialect::Postgres);
}

} // namespace

ServerArchive::ServerArchive(ArchiveServerSettings settings)
    : settings_(std::move(settings)),
      connection_(QStringLiteral("QPSQL"), QStringLiteral("server-archive")) {
    // The settings are applied once here; the connection itself is made on the first open().
    QSqlDatabase& db = connection_.db();
    db.setHostName(settings_.host);
    db.setPort(settings_.port);
    db.setDatabaseName(settings_.database);
    db.setUserName(settings_.user);
    db.setConnectOptions(settings_.connectOptions());
}

ServerOutcome ServerArchive::failure(ServerProblem problem, const QString& detail) {
    // A connection that failed once is not trusted again: the next open()
    // starts afresh.
    close();
    return {problem, detail};
}

ServerOutcome ServerArchive::open() {
    // Once open, no round trip is made; a connection that dropped since is only noticed when a
    // statement on it fails.
    if (open_)
        return {};
    QSqlDatabase& db = connection_.db();
    // An invalid connection means the QPSQL driver could not be loaded.
    if (!db.isValid())
        return {ServerProblem::Unreachable, QStringLiteral("the PostgreSQL driver is missing")};
    if (!db.open()) {
        const QString detail = firstLine(db.lastError());
        // Only a failed login is checked for authentication wording; a message that matches none
        // of the phrases counts as the server being away.
        return failure(isAuthenticationFailure(detail) ? ServerProblem::Authentication
                                                       : ServerProblem::Unreachable,
                       detail);
    }
    const ArchiveSchema::Outcome schema = ArchiveSchema::ensure(db, SqlDialect::Postgres);
    if (!schema.ok) {
        // The check fails on a connection that broke meanwhile too; that
        // one is tried again later like any other.
        QSqlQuery probe(db);
        // A trivial query tells a broken connection, retried later, from a schema the program
        // cannot use, which is reported as Schema.
        if (!probe.exec(QStringLiteral("SELECT 1")))
            return failure(ServerProblem::Unreachable, firstLine(probe.lastError()));
        return failure(ServerProblem::Schema, schema.problem);
    }
    // open_ is set only after the schema check passed, so a failed check leaves the next open() to
    // connect again.
    open_ = true;
    return {};
}

void ServerArchive::close() {
    open_ = false;
    connection_.db().close();
}

template <typename Event>
ServerOutcome ServerArchive::insertAll(const QList<Queued<Event>>& events) {
    const ServerOutcome opened = open();
    if (!opened.ok())
        return opened;
    QSqlDatabase& db = connection_.db();
    if (!db.transaction())
        return failure(ServerProblem::Unreachable, firstLine(db.lastError()));
    {
        QSqlQuery query(db);
        // Prepared once and rebound for each event; an empty list commits an empty transaction.
        if (!query.prepare(insertStatement(static_cast<const Event*>(nullptr))))
            return failure(problemOf(query.lastError()), firstLine(query.lastError()));
        for (const Queued<Event>& queued : events) {
            ReadingColumns::bind(query, queued.event);
            if (!query.exec())
                return failure(problemOf(query.lastError()), firstLine(query.lastError()));
        }
    }
    if (!db.commit())
        return failure(ServerProblem::Unreachable, firstLine(db.lastError()));
    return {};
}

ServerOutcome ServerArchive::insert(const QList<QueuedReading>& readings) {
    return insertAll(readings);
}

ServerOutcome ServerArchive::insert(const QList<QueuedRename>& renames) {
    return insertAll(renames);
}

ServerOutcome ServerArchive::insert(const QList<QueuedEvent>& events) {
    const ServerOutcome opened = open();
    if (!opened.ok())
        return opened;
    // The events are copied out of their queue entries; only the events themselves go to
    // EventStore, their seq stays on the PC.
    QList<StoredEvent> batch;
    batch.reserve(events.size());
    for (const QueuedEvent& queued : events)
        batch << queued.event;
    QSqlError error;
    if (EventStore::insertForwarded(connection_.db(), batch, &error))
        return {};
    // EventStore reports through the QSqlError it fills, classed like the errors of the other
    // inserts.
    return failure(problemOf(error), firstLine(error));
}
