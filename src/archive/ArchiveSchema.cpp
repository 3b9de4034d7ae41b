/*
 * Creates the archive's tables in SQLite or PostgreSQL and moves an older archive forward one
 * schema version at a time. stepStatements gathers the statements for one version: first the
 * dialect's own steps, then the steps both dialects share. ensure runs these lists from the
 * version found plus one up to the target, all inside the one transaction that begin opens with
 * the database's write lock. versionOf works out the version from which of the three base tables
 * exist and from the single row of schema_version. check only reads; ensure calls it once without
 * the lock and once more under it. Every refusal comes back as a translated sentence in
 * Outcome::problem.
 */
#include "archive/ArchiveSchema.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Any fixed number: stations on one server take this lock around the
// schema check, so that only one of them creates or migrates the tables.
constexpr qint64 SchemaLockKey = 0x5441565249; // "TAVRI"

// versionOf counts how many of these exist: none means an empty database, and some without
// schema_version means a database that is not an archive.
const char* const ArchiveTables[] = {"schema_version", "readings", "row_renames"};

// The column types of the tables added since version 4, in each dialect.
struct ColumnTypes {
    // key is a whole primary-key column definition, not a bare type, so it fills a column's place
    // in the CREATE statements. The other members are plain types.
    QString key, uuid, text, real, integer;

    explicit ColumnTypes(SqlDialect dialect) {
        const bool lite = dialect == SqlDialect::Sqlite;
        // The key column's name differs by dialect (seq on SQLite, id on PostgreSQL), matching the
        // readings table of version 1.
        key = lite ? QStringLiteral("seq INTEGER PRIMARY KEY AUTOINCREMENT")
                   : QStringLiteral("id bigserial PRIMARY KEY");
        uuid = lite ? QStringLiteral("TEXT") : QStringLiteral("uuid");
        text = lite ? QStringLiteral("TEXT") : QStringLiteral("text");
        real = lite ? QStringLiteral("REAL") : QStringLiteral("double precision");
        integer = lite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
    }
};

// Version 4: the register of check standards, the instrument checks, the
// instrument's own events and each reading's check. The register is the one
// table rows of which change (a standard's certificate is renewed); checks and
// events, like readings, are only ever added.
QStringList checkTables(SqlDialect dialect) {
    const bool lite = dialect == SqlDialect::Sqlite;
    const ColumnTypes t(dialect);
    // In each statement below, %1 to %5 take these values in the order arg receives them.
    // instrument_events passes only four values, so its %4 is the integer time type, not real.
    const QString &key = t.key, &uuid = t.uuid, &text = t.text, &real = t.real, &ms = t.integer;
    QStringList steps = {
        QStringLiteral("CREATE TABLE check_standards ("
                       " %1, uuid %2 NOT NULL UNIQUE,"
                       " serial_no %3 NOT NULL UNIQUE, description %3 NOT NULL,"
                       " gu_20 %4, gu_60 %4, gu_85 %4, uncertainty %4 NOT NULL,"
                       // ISO dates, yyyy-MM-dd
                       " issued_on %3 NOT NULL, expires_on %3 NOT NULL,"
                       " allowed_deviation %4 NOT NULL,"
                       " changed_at_ms %5 NOT NULL, changed_by %3 NOT NULL)")
            .arg(key, uuid, text, real, ms),
        QStringLiteral("CREATE TABLE instrument_checks ("
                       " %1, uuid %2 NOT NULL UNIQUE, checked_at_ms %5 NOT NULL,"
                       " station %3 NOT NULL, operator_name %3 NOT NULL,"
                       " instrument_model %3 NOT NULL,"
                       // The standard as its certificate stood at the check.
                       " standard_uuid %2 NOT NULL, standard_serial %3 NOT NULL,"
                       " certified_20 %4, certified_60 %4, certified_85 %4,"
                       " allowed_deviation %4 NOT NULL, expires_on %3 NOT NULL,"
                       // One line per reading: the three values, '-' for none.
                       " readings %3 NOT NULL,"
                       " mean_20 %4, mean_60 %4, mean_85 %4,"
                       " passed %5 NOT NULL CHECK (passed IN (0, 1)))")
            .arg(key, uuid, text, real, ms),
        QStringLiteral("CREATE TABLE instrument_events ("
                       " %1, uuid %2 NOT NULL UNIQUE, happened_at_ms %4 NOT NULL,"
                       " station %3 NOT NULL, operator_name %3 NOT NULL,"
                       " instrument_model %3 NOT NULL, kind %3 NOT NULL,"
                       " succeeded %4 NOT NULL CHECK (succeeded IN (0, 1)), detail %3 NOT NULL)")
            .arg(key, uuid, text, ms),
        QStringLiteral("ALTER TABLE readings ADD COLUMN check_uuid %1").arg(uuid),
        QStringLiteral("CREATE INDEX instrument_checks_by_time ON instrument_checks"
                       " (checked_at_ms)"),
        QStringLiteral("CREATE INDEX instrument_checks_by_station ON instrument_checks"
                       " (station, checked_at_ms)"),
        QStringLiteral("CREATE INDEX readings_by_check ON readings (check_uuid, taken_at_ms)"),
    };
    // Only the two add-only tables get triggers; check_standards stays updatable for certificate
    // renewals. A SQLite trigger names one event, so it needs one trigger for update and one for
    // delete; PostgreSQL uses a single trigger on the function from version 1.
    for (const QString& table :
         {QStringLiteral("instrument_checks"), QStringLiteral("instrument_events")}) {
        if (lite) {
            steps << QStringLiteral("CREATE TRIGGER %1_no_update BEFORE UPDATE ON %1"
                                    " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END")
                         .arg(table)
                  << QStringLiteral("CREATE TRIGGER %1_no_delete BEFORE DELETE ON %1"
                                    " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END")
                         .arg(table);
        } else {
            // tavrin_append_only exists here because ensure runs version 1's steps before version
            // 4's, in the same dialect.
            steps << QStringLiteral("CREATE TRIGGER %1_append_only BEFORE UPDATE OR DELETE ON %1"
                                    " FOR EACH ROW EXECUTE FUNCTION tavrin_append_only()")
                         .arg(table);
        }
    }
    return steps;
}

// Returns an empty list for any version without SQLite-only steps (3, 4, 6); stepStatements then
// supplies the shared steps.
QStringList sqliteSteps(int toVersion) {
    switch (toVersion) {
    case 1:
        // schema_version is created empty; ensure inserts its one row after the last step.
        return {
            QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
            QStringLiteral(
                "CREATE TABLE readings ("
                " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                " uuid TEXT NOT NULL UNIQUE,"
                " taken_at_ms INTEGER NOT NULL,"
                " station TEXT NOT NULL, operator_name TEXT NOT NULL,"
                " instrument_model TEXT NOT NULL, port TEXT NOT NULL,"
                " document_path TEXT NOT NULL, document_id TEXT NOT NULL,"
                " document_no TEXT NOT NULL, company TEXT NOT NULL, department TEXT NOT NULL,"
                " print_user TEXT NOT NULL, product_no TEXT NOT NULL, product_name TEXT NOT NULL,"
                " row_name TEXT NOT NULL,"
                " value_20 REAL, value_60 REAL, value_85 REAL,"
                " origin TEXT NOT NULL CHECK (origin IN ('measured', 'unasked', 'uploaded')))"),
            QStringLiteral("CREATE TABLE row_renames ("
                           " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " uuid TEXT NOT NULL UNIQUE,"
                           " renamed_at_ms INTEGER NOT NULL,"
                           " station TEXT NOT NULL, document_id TEXT NOT NULL,"
                           " old_name TEXT NOT NULL, new_name TEXT NOT NULL)"),
            QStringLiteral("CREATE TRIGGER readings_no_update BEFORE UPDATE ON readings"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
            QStringLiteral("CREATE TRIGGER readings_no_delete BEFORE DELETE ON readings"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
            QStringLiteral("CREATE TRIGGER row_renames_no_update BEFORE UPDATE ON row_renames"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
            QStringLiteral("CREATE TRIGGER row_renames_no_delete BEFORE DELETE ON row_renames"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
        };
    case 2:
        // Readings already stored get NULL here, which the new column allows.
        return {QStringLiteral("ALTER TABLE readings ADD COLUMN result TEXT")};
    // Each event holds the hash before it and its own hash. chain_heads has one row per station,
    // since station is its primary key.
    case 5:
        return {
            QStringLiteral("CREATE TABLE events ("
                           " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " uuid TEXT NOT NULL UNIQUE,"
                           " station TEXT NOT NULL, station_seq INTEGER NOT NULL,"
                           " at_ms INTEGER NOT NULL, kind TEXT NOT NULL,"
                           " login_name TEXT NOT NULL, print_user TEXT NOT NULL,"
                           " reason TEXT NOT NULL, details TEXT NOT NULL,"
                           " previous_hash TEXT NOT NULL, hash TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX events_by_station ON events (station, seq)"),
            QStringLiteral("CREATE INDEX events_by_time ON events (at_ms)"),
            QStringLiteral("CREATE TABLE chain_heads ("
                           " station TEXT PRIMARY KEY, station_seq INTEGER NOT NULL,"
                           " hash TEXT NOT NULL)"),
            QStringLiteral("CREATE TRIGGER events_no_update BEFORE UPDATE ON events"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
            QStringLiteral("CREATE TRIGGER events_no_delete BEFORE DELETE ON events"
                           " BEGIN SELECT RAISE(ABORT, 'the archive is append-only'); END"),
        };
    }
    return {};
}

// Same tables as sqliteSteps, but the key column is id and uuids use the native uuid type. A
// received_at column is filled by the server's now().
QStringList postgresSteps(int toVersion) {
    switch (toVersion) {
    case 1:
        // The trigger function is created only here; every later PostgreSQL append-only trigger
        // calls it.
        return {
            QStringLiteral("CREATE TABLE schema_version (version integer NOT NULL)"),
            QStringLiteral(
                "CREATE TABLE readings ("
                " id bigserial PRIMARY KEY,"
                " uuid uuid NOT NULL UNIQUE,"
                " taken_at_ms bigint NOT NULL,"
                // For people who query the server themselves.
                " taken_at timestamptz GENERATED ALWAYS AS (to_timestamp(taken_at_ms / 1000.0))"
                " STORED,"
                " station text NOT NULL, operator_name text NOT NULL,"
                " instrument_model text NOT NULL, port text NOT NULL,"
                " document_path text NOT NULL, document_id text NOT NULL,"
                " document_no text NOT NULL, company text NOT NULL, department text NOT NULL,"
                " print_user text NOT NULL, product_no text NOT NULL, product_name text NOT NULL,"
                " row_name text NOT NULL,"
                " value_20 double precision, value_60 double precision,"
                " value_85 double precision,"
                " origin text NOT NULL CHECK (origin IN ('measured', 'unasked', 'uploaded')),"
                " received_at timestamptz NOT NULL DEFAULT now())"),
            QStringLiteral("CREATE TABLE row_renames ("
                           " id bigserial PRIMARY KEY,"
                           " uuid uuid NOT NULL UNIQUE,"
                           " renamed_at_ms bigint NOT NULL,"
                           " station text NOT NULL, document_id text NOT NULL,"
                           " old_name text NOT NULL, new_name text NOT NULL,"
                           " received_at timestamptz NOT NULL DEFAULT now())"),
            QStringLiteral("CREATE FUNCTION tavrin_append_only() RETURNS trigger"
                           " LANGUAGE plpgsql AS $$BEGIN"
                           " RAISE EXCEPTION 'the archive is append-only'; END$$"),
            QStringLiteral("CREATE TRIGGER readings_append_only BEFORE UPDATE OR DELETE"
                           " ON readings FOR EACH ROW EXECUTE FUNCTION tavrin_append_only()"),
            QStringLiteral("CREATE TRIGGER row_renames_append_only BEFORE UPDATE OR DELETE"
                           " ON row_renames FOR EACH ROW EXECUTE FUNCTION tavrin_append_only()"),
        };
    case 2:
        return {QStringLiteral("ALTER TABLE readings ADD COLUMN result text")};
    case 5:
        return {
            QStringLiteral("CREATE TABLE events ("
                           " id bigserial PRIMARY KEY,"
                           " uuid uuid NOT NULL UNIQUE,"
                           " station text NOT NULL, station_seq bigint NOT NULL,"
                           " at_ms bigint NOT NULL, kind text NOT NULL,"
                           " login_name text NOT NULL, print_user text NOT NULL,"
                           " reason text NOT NULL, details text NOT NULL,"
                           " previous_hash text NOT NULL, hash text NOT NULL,"
                           " received_at timestamptz NOT NULL DEFAULT now())"),
            QStringLiteral("CREATE INDEX events_by_station ON events (station, id)"),
            QStringLiteral("CREATE INDEX events_by_time ON events (at_ms)"),
            // What each station has sent of its chain: a tail cut from the
            // events table alone shows against it.
            QStringLiteral("CREATE TABLE chain_heads ("
                           " station text PRIMARY KEY, station_seq bigint NOT NULL,"
                           " hash text NOT NULL)"),
            QStringLiteral("CREATE TRIGGER events_append_only BEFORE UPDATE OR DELETE"
                           " ON events FOR EACH ROW EXECUTE FUNCTION tavrin_append_only()"),
        };
    }
    // Versions without PostgreSQL-only steps, as in sqliteSteps.
    return {};
}

// The filters of the history: each one that picks by equality leads an
// index, with the time after it for the range and the order.
QStringList queryIndexes() {
    // Run at version 2, after that dialect's step adds result, because readings_by_result needs
    // the column to exist.
    return {
        QStringLiteral("CREATE INDEX readings_by_time ON readings (taken_at_ms)"),
        QStringLiteral("CREATE INDEX readings_by_station ON readings (station, taken_at_ms)"),
        QStringLiteral(
            "CREATE INDEX readings_by_operator ON readings (operator_name, taken_at_ms)"),
        QStringLiteral(
            "CREATE INDEX readings_by_instrument ON readings (instrument_model, taken_at_ms)"),
        QStringLiteral("CREATE INDEX readings_by_product ON readings (product_no, taken_at_ms)"),
        QStringLiteral("CREATE INDEX readings_by_document ON readings (document_id, taken_at_ms)"),
        QStringLiteral(
            "CREATE INDEX readings_by_document_path ON readings (document_path, taken_at_ms)"),
        QStringLiteral("CREATE INDEX readings_by_result ON readings (result, taken_at_ms)"),
        QStringLiteral("CREATE INDEX row_renames_by_document ON row_renames (document_id)"),
    };
}

// The columns that pick many readings per value. An index led by one of
// them also carries the others and the values, so that the count and the
// figures of two such filters (an operator and a model over a year) are
// read from the index alone, without a visit to every page of the table.
// PostgreSQL keeps them beside the key (INCLUDE); SQLite, without that,
// after the time in the key, where they do not change the order by time.
QStringList coveringIndexes(SqlDialect dialect) {
    // broad and names are parallel: names[i] is the version-2 index led by broad[i], so both lists
    // must keep the same order.
    const QStringList broad = {QStringLiteral("station"), QStringLiteral("operator_name"),
                               QStringLiteral("instrument_model"), QStringLiteral("result")};
    const QStringList names = {
        QStringLiteral("readings_by_station"), QStringLiteral("readings_by_operator"),
        QStringLiteral("readings_by_instrument"), QStringLiteral("readings_by_result")};
    const QStringList values = {QStringLiteral("value_20"), QStringLiteral("value_60"),
                                QStringLiteral("value_85")};
    QStringList steps;
    // For i = 1 (operator_name), carried is station, instrument_model, result, value_20, value_60,
    // value_85. On SQLite this gives readings_by_operator ON readings (operator_name, taken_at_ms,
    // station, instrument_model, result, value_20, value_60, value_85).
    for (qsizetype i = 0; i < broad.size(); ++i) {
        QStringList carried = broad;
        carried.removeAt(i);
        carried += values;
        const QString rest = carried.join(QStringLiteral(", "));
        // Each index already exists from version 2 under this name, so it is dropped before being
        // created again with more columns.
        steps << QStringLiteral("DROP INDEX %1").arg(names[i]);
        steps << (dialect == SqlDialect::Sqlite
                      ? QStringLiteral("CREATE INDEX %1 ON readings (%2, taken_at_ms, %3)")
                      : QStringLiteral("CREATE INDEX %1 ON readings (%2, taken_at_ms)"
                                       " INCLUDE (%3)"))
                     .arg(names[i], broad[i], rest);
    }
    return steps;
}

// Version 6: control limits saved under a name from a baseline, so that every
// station of a plant charts against the same limits. Only ever added: a
// newer save under a name stands for it, the older ones stay on record.
QStringList savedLimitsTable(SqlDialect dialect) {
    const bool lite = dialect == SqlDialect::Sqlite;
    const ColumnTypes t(dialect);
    // The key, uuid, text, real and integer placeholders follow the same order as in checkTables.
    QStringList steps = {
        QStringLiteral("CREATE TABLE control_limits ("
                       " %1, uuid %2 NOT NULL UNIQUE, name %3 NOT NULL,"
                       " saved_at_ms %5 NOT NULL, station %3 NOT NULL, operator_name %3 NOT NULL,"
                       " angle %5 NOT NULL CHECK (angle IN (20, 60, 85)),"
                       " chart_kind %3 NOT NULL, subgroup_size %5 NOT NULL,"
                       " centre %4 NOT NULL, spread_centre %4 NOT NULL,"
                       " readings %5 NOT NULL, baseline %3 NOT NULL)")
            .arg(t.key, t.uuid, t.text, t.real, t.integer),
        QStringLiteral("CREATE INDEX control_limits_by_name ON control_limits (name)"),
    };
    // Same per-dialect trigger pattern as the add-only tables in checkTables.
    if (lite) {
        steps << QStringLiteral("CREATE TRIGGER control_limits_no_update BEFORE UPDATE ON"
                                " control_limits BEGIN SELECT RAISE(ABORT, 'the archive is"
                                " append-only'); END")
              << QStringLiteral("CREATE TRIGGER control_limits_no_delete BEFORE DELETE ON"
                                " control_limits BEGIN SELECT RAISE(ABORT, 'the archive is"
                                " append-only'); END");
    } else {
        steps << QStringLiteral("CREATE TRIGGER control_limits_append_only BEFORE UPDATE OR DELETE"
                                " ON control_limits FOR EACH ROW EXECUTE FUNCTION"
                                " tavrin_append_only()");
    }
    return steps;
}

// Dialect steps come first, so version 2's result column exists before queryIndexes uses it.
// Versions 3, 4 and 6 have no dialect steps and only get the shared ones.
QStringList stepStatements(SqlDialect dialect, int toVersion) {
    QStringList steps =
        dialect == SqlDialect::Sqlite ? sqliteSteps(toVersion) : postgresSteps(toVersion);
    if (toVersion == 2)
        steps += queryIndexes();
    if (toVersion == 3)
        steps += coveringIndexes(dialect);
    if (toVersion == 4)
        steps += checkTables(dialect);
    if (toVersion == 6)
        steps += savedLimitsTable(dialect);
    return steps;
}

// Uses the same translation context as ArchiveServerSettings.cpp.
QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

// problem must not be null. On failure it receives the driver's error text.
bool run(QSqlDatabase& db, const QString& statement, QString* problem) {
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *problem = query.lastError().text();
    return false;
}

// The return value says whether the lookup itself worked; the answer goes to *exists. On
// PostgreSQL only current_schema() is searched, so a table of this name in another schema counts
// as absent.
bool tableExists(QSqlDatabase& db, SqlDialect dialect, const QString& table, bool* exists,
                 QString* problem) {
    QSqlQuery query(db);
    const QString sql =
        dialect == SqlDialect::Sqlite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
            : QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables"
                             " WHERE schemaname = current_schema() AND tablename = ?");
    if (!query.prepare(sql)) {
        *problem = query.lastError().text();
        return false;
    }
    query.addBindValue(table);
    // A failed exec and a missing result row both count as a failed lookup.
    if (!query.exec() || !query.next()) {
        *problem = query.lastError().text();
        return false;
    }
    *exists = query.value(0).toInt() > 0;
    return true;
}

// On SQLite, BEGIN IMMEDIATE takes the write lock when the transaction starts, so no second writer
// can start its own transaction. On PostgreSQL, the advisory lock waits for any other holder and
// is released by COMMIT or ROLLBACK, so it needs no unlock.
bool begin(QSqlDatabase& db, SqlDialect dialect, QString* problem) {
    if (dialect == SqlDialect::Sqlite)
        return run(db, QStringLiteral("BEGIN IMMEDIATE"), problem);
    if (!run(db, QStringLiteral("BEGIN"), problem))
        return false;
    QSqlQuery lock(db);
    lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
    lock.addBindValue(SchemaLockKey);
    if (lock.exec())
        return true;
    *problem = lock.lastError().text();
    // When the lock cannot be taken, the transaction that BEGIN opened is rolled back, so the
    // caller is not left inside it.
    run(db, QStringLiteral("ROLLBACK"), problem);
    return false;
}

} // namespace

namespace ArchiveSchema {

// With all three base tables present, the version is read from schema_version. With none, the
// result is 0. With readings alone, it is -1, because schema_version is missing.
int versionOf(QSqlDatabase& db, SqlDialect dialect, QString* problem) {
    QString ignored;
    // why points at the caller's string or at a local one, so callers may pass a null problem.
    QString& why = problem ? *problem : ignored;
    int present = 0;
    bool hasVersionTable = false;
    for (const char* table : ArchiveTables) {
        bool exists = false;
        QString problem;
        if (!tableExists(db, dialect, QString::fromLatin1(table), &exists, &problem)) {
            why = text("it cannot be read as a database (%1)").arg(problem);
            return -1;
        }
        present += exists ? 1 : 0;
        if (exists && qstrcmp(table, "schema_version") == 0)
            hasVersionTable = true;
    }
    if (present == 0)
        return 0;
    QSqlQuery query(db);
    // An empty schema_version (no row) is refused in the same way as a missing table.
    if (!hasVersionTable || !query.exec(QStringLiteral("SELECT version FROM schema_version")) ||
        !query.next()) {
        why = text("its tables are not those of a measurement archive");
        return -1;
    }
    const int version = query.value(0).toInt();
    // A second row is refused, and so is any value below 1, including text that toInt turns into
    // 0.
    if (query.next() || version < 1) {
        why = text("its schema version is unreadable");
        return -1;
    }
    return version;
}

Outcome check(QSqlDatabase& db, SqlDialect dialect, int targetVersion) {
    Outcome outcome;
    outcome.versionFound = versionOf(db, dialect, &outcome.problem);
    if (outcome.versionFound < 0)
        return outcome;
    // An archive newer than this program is refused before anything is written.
    if (outcome.versionFound > targetVersion) {
        outcome.problem = text("it was written by a newer version of Tavrin (archive version "
                               "%1; this program knows up to %2)")
                              .arg(outcome.versionFound)
                              .arg(targetVersion);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

Outcome ensure(QSqlDatabase& db, SqlDialect dialect, int targetVersion) {
    // Most openings find the current version: no lock, no transaction.
    Outcome outcome = check(db, dialect, targetVersion);
    // A refused or already current database returns here, without a lock or a transaction.
    if (!outcome.ok || outcome.versionFound == targetVersion)
        return outcome;

    if (!begin(db, dialect, &outcome.problem)) {
        outcome.ok = false;
        return outcome;
    }
    // The result of ROLLBACK is ignored, so the problem that caused the failure is what gets
    // reported.
    const auto fail = [&](const QString& problem) {
        QString ignored;
        run(db, QStringLiteral("ROLLBACK"), &ignored);
        outcome.ok = false;
        outcome.problem = problem;
        return outcome;
    };
    // Again under the lock: another program may have done it meanwhile.
    outcome = check(db, dialect, targetVersion);
    if (!outcome.ok)
        return fail(outcome.problem);
    // Another program finished the work while this one waited for the lock. The rollback only ends
    // the transaction and releases the lock; nothing was written.
    if (outcome.versionFound == targetVersion) {
        QString ignored;
        run(db, QStringLiteral("ROLLBACK"), &ignored);
        return outcome;
    }
    // ok stays false until COMMIT succeeds.
    outcome.ok = false;
    QString problem;
    // For example, found 3 with target 6 runs the steps of 4, 5 and 6. Found 0 runs 1 through 6,
    // and step 1 creates schema_version.
    for (int version = outcome.versionFound + 1; version <= targetVersion; ++version) {
        for (const QString& statement : stepStatements(dialect, version)) {
            // Both SQLite and PostgreSQL run DDL inside transactions, so a failing step rolls back
            // the earlier steps with it.
            if (!run(db, statement, &problem))
                return fail(
                    text("it could not be brought to version %1: %2").arg(version).arg(problem));
        }
    }
    QSqlQuery setVersion(db);
    // At version 0, schema_version was just created without a row, so the row is inserted.
    // Otherwise its single row is updated.
    if (outcome.versionFound == 0)
        setVersion.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
    else
        setVersion.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
    setVersion.addBindValue(targetVersion);
    if (!setVersion.exec())
        return fail(setVersion.lastError().text());
    if (!run(db, QStringLiteral("COMMIT"), &problem))
        return fail(problem);
    outcome.ok = true;
    return outcome;
}

} // namespace ArchiveSchema
