/*
 * Sets up the tamper tests for the event log. writeTamperChains() writes two stations' hash chains
 * through EventStore. addTamperCases() declares one QTest row per kind of edit, each with the
 * ChainBreak kind and station sequence the chain check must report. tamper() runs a row's SQL
 * after lifting the triggers that keep the log append-only. Statements use %seq, which tamper()
 * replaces with the dialect's row-number column, so each case is written once for SQLite and
 * PostgreSQL.
 */
#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ChainCheck.h"
#include "archive/EventStore.h"
#include "archive/SqlDialect.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

#include <optional>

// Lets the break kind and its optional form be QTest column types.
Q_DECLARE_METATYPE(ChainBreak::Kind)
Q_DECLARE_METATYPE(std::optional<ChainBreak::Kind>)

// The chains the tampering cases start from: two stations, their events
// interleaved, as two PCs sending to one server would leave them.
inline const QString TamperedStation = QStringLiteral("qc-a");
inline const QString OtherStation = QStringLiteral("qc-b");
constexpr int TamperedChainLength = 10;

inline ArchiveEvent tamperSampleEvent(int n) {
    ArchiveEvent event;
    event.kind = EventKind::ReadingTaken;
    // Event n sits n seconds after a fixed epoch time, so each event is one second after the one
    // before.
    event.atUtc = QDateTime::fromMSecsSinceEpoch(1765000000000 + n * 1000, Qt::UTC);
    event.printUser = QStringLiteral("Lin");
    event.details = QJsonObject{{QStringLiteral("values"), QStringLiteral("[953,901,null]")},
                                {QStringLiteral("n"), n}};
    return event;
}

// Both stations' chains as the PC's archive writes them, b's events
// between a's. Empty, or why they could not be written.
inline QString writeTamperChains(QSqlDatabase& db) {
    QString problem;
    for (int n = 1; n <= TamperedChainLength; ++n) {
        for (const QString& station : {TamperedStation, OtherStation}) {
            // The other station writes only at n = 3, 6 and 9, so its three events fall between
            // the tampered station's ten, which carry station_seq 1 to 10.
            if (station == OtherStation && n % 3 != 0)
                continue;
            // Stops at the first failed append and returns its problem text.
            if (!EventStore::appendToChain(db, tamperSampleEvent(n), newArchiveUuid(), station,
                                           QStringLiteral("lin"), &problem))
                return problem;
        }
    }
    return {};
}

// Plain SQL, as anyone with a database client could run it. The event
// named is the tampered station's; `%seq` stands for the archive's own row
// number column (seq on the PC, id on a server).
inline void addTamperCases() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<std::optional<ChainBreak::Kind>>("expected");
    QTest::addColumn<qint64>("stationSeq");
    QTest::addColumn<QString>("uuid"); // of the event named, where it is known

    // Picks one of the tampered station's events by its station sequence; %1 is filled in per
    // case.
    const QString of = QStringLiteral("station = 'qc-a' AND station_seq = %1");
    QTest::newRow("untouched") << QStringList{} << std::optional<ChainBreak::Kind>() << qint64(0)
                               << QString();
    QTest::newRow("a value changed")
        << QStringList{QStringLiteral("UPDATE events SET details = replace(details, '953', '954')"
                                      " WHERE ") +
                       of.arg(4)}
        << std::optional(ChainBreak::Kind::Changed) << qint64(4) << QString();
    QTest::newRow("the user changed")
        << QStringList{QStringLiteral("UPDATE events SET print_user = 'Wang' WHERE ") + of.arg(7)}
        << std::optional(ChainBreak::Kind::Changed) << qint64(7) << QString();
    // The stored hash no longer fits event 5's content, so the check reports Changed at 5.
    QTest::newRow("a hash replaced")
        << QStringList{QStringLiteral("UPDATE events SET hash = previous_hash WHERE ") + of.arg(5)}
        << std::optional(ChainBreak::Kind::Changed) << qint64(5) << QString();
    QTest::newRow("one removed") << QStringList{QStringLiteral("DELETE FROM events WHERE ") +
                                                of.arg(5)}
                                 << std::optional(ChainBreak::Kind::Removed) << qint64(5)
                                 << QString();
    QTest::newRow("the first removed")
        << QStringList{QStringLiteral("DELETE FROM events WHERE ") + of.arg(1)}
        << std::optional(ChainBreak::Kind::Removed) << qint64(1) << QString();
    // First every row from event 6's row number onward moves up by 1000. Then a copy of event 6,
    // with a new uuid and other details, takes event 6's old row number. The copy reuses event 6's
    // station_seq and both hashes, and the original follows it, so the check reports Inserted at
    // 6.
    QTest::newRow("one inserted in between")
        << QStringList{QStringLiteral("UPDATE events SET %seq = %seq + 1000 WHERE %seq >= (SELECT"
                                      " %seq FROM events WHERE ") +
                           of.arg(6) + QStringLiteral(")"),
                       QStringLiteral(
                           "INSERT INTO events (%seq, uuid, station, station_seq, at_ms, kind,"
                           " login_name, print_user, reason, details, previous_hash, hash)"
                           " SELECT %seq - 1000, '00000000-0000-4000-8000-00000000f0f0', station,"
                           " station_seq, at_ms, kind, login_name, print_user, reason,"
                           " '{\"values\":\"[990,990,null]\"}', previous_hash, hash FROM events"
                           " WHERE ") +
                           of.arg(6)}
        << std::optional(ChainBreak::Kind::Inserted) << qint64(6)
        << QStringLiteral("00000000-0000-4000-8000-00000000f0f0");
    // A row after event 10 with station_seq 11: its previous_hash is event 10's hash and its hash
    // is event 10's previous_hash.
    QTest::newRow("one added at the end")
        << QStringList{QStringLiteral(
                           "INSERT INTO events (uuid, station, station_seq, at_ms, kind,"
                           " login_name, print_user, reason, details, previous_hash, hash)"
                           " SELECT '00000000-0000-4000-8000-00000000f0f1', station,"
                           " station_seq + 1, at_ms + 1000, kind, login_name, print_user, reason,"
                           " details, hash, previous_hash FROM events WHERE ") +
                       of.arg(TamperedChainLength)}
        << std::optional(ChainBreak::Kind::Inserted) << qint64(TamperedChainLength + 1)
        << QStringLiteral("00000000-0000-4000-8000-00000000f0f1");
    // The two row numbers swapped through one of them (a * 10^6 + b).
    QTest::newRow("two swapped")
        << QStringList{QStringLiteral("UPDATE events SET %seq = -(%seq * 1000000 + (SELECT %seq"
                                      " FROM events WHERE ") +
                           of.arg(4) + QStringLiteral(")) WHERE ") + of.arg(3),
                       QStringLiteral("UPDATE events SET %seq = (SELECT (-%seq) / 1000000 FROM"
                                      " events WHERE ") +
                           of.arg(3) + QStringLiteral(") WHERE ") + of.arg(4),
                       QStringLiteral("UPDATE events SET %seq = (-%seq) % 1000000 WHERE ") +
                           of.arg(3)}
        << std::optional(ChainBreak::Kind::Reordered) << qint64(4) << QString();
    // Only events 8 to 10 go, so the chain ends early and the break is reported from 8.
    QTest::newRow("the tail cut") << QStringList{QStringLiteral(
                                         "DELETE FROM events WHERE station = 'qc-a' AND station_seq"
                                         " > 7")}
                                  << std::optional(ChainBreak::Kind::TailCut) << qint64(8)
                                  << QString();
    QTest::newRow("everything deleted")
        << QStringList{QStringLiteral("DELETE FROM events WHERE station = 'qc-a'")}
        << std::optional(ChainBreak::Kind::TailCut) << qint64(1) << QString();
}

// Runs the statements with the log's guard against changes lifted first,
// as a tamperer would.
inline QString tamper(QSqlDatabase& db, SqlDialect dialect, const QStringList& statements) {
    // SQLite guards the log with two triggers, which are dropped; PostgreSQL uses one trigger on
    // events, which is disabled.
    QStringList all =
        dialect == SqlDialect::Sqlite
            ? QStringList{QStringLiteral("DROP TRIGGER events_no_update"),
                          QStringLiteral("DROP TRIGGER events_no_delete")}
            : QStringList{QStringLiteral("ALTER TABLE events DISABLE TRIGGER events_append_only")};
    all += statements;
    for (QString statement : all) {
        // %seq becomes seq on SQLite and id on PostgreSQL, and every occurrence in a statement is
        // replaced.
        statement.replace(QLatin1String("%seq"), dialect == SqlDialect::Sqlite
                                                     ? QLatin1String("seq")
                                                     : QLatin1String("id"));
        QSqlQuery query(db);
        // Stops at the first failure and returns the statement with the driver's error; an empty
        // result means every statement ran.
        if (!query.exec(statement))
            return statement + QStringLiteral(": ") + query.lastError().text();
    }
    return {};
}
