/*
 * Checks every station's event chain in an archive database and describes the findings in
 * sentences. First it collects the stations named in events or chain_heads. For each station it
 * takes the longer of the stored head and any expected head, then feeds the station's events in
 * archive order to a ChainCheck, which also looks hashes up through a prepared query. The report
 * adds up the events checked and keeps one break per station. The describe functions render a
 * single break, or a whole report, as translated text.
 */
#include "archive/ArchiveIntegrity.h"

#include "archive/EventStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// The column that holds the archive's order of arrival is "id" on Postgres and "seq" on every
// other dialect.
QString seqColumn(SqlDialect dialect) {
    return dialect == SqlDialect::Postgres ? QStringLiteral("id") : QStringLiteral("seq");
}

// The UNION also takes in stations that appear only in chain_heads, so a station whose events are
// all gone is still checked. UNION removes duplicates, and the sort keeps the report's order
// stable.
QStringList stationsOf(QSqlDatabase& db, QString* problem) {
    QStringList stations;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT DISTINCT station FROM events"
                                   " UNION SELECT station FROM chain_heads"))) {
        *problem = query.lastError().text();
        return stations;
    }
    while (query.next())
        stations << query.value(0).toString();
    stations.sort();
    return stations;
}

} // namespace

namespace ArchiveIntegrity {

IntegrityReport check(QSqlDatabase& db, SqlDialect dialect,
                      const QList<std::pair<QString, ChainHead>>& expectedHeads) {
    IntegrityReport report;
    const QStringList stations = stationsOf(db, &report.problem);
    // A station list that cannot be read ends the check, with only the problem set.
    if (!report.problem.isEmpty())
        return report;
    report.stations = int(stations.size());
    const QString seq = seqColumn(dialect);
    QSqlQuery lookUp(db);
    lookUp.prepare(
        QStringLiteral("SELECT %1 FROM events WHERE station = ? AND hash = ? LIMIT 1").arg(seq));
    for (const QString& station : stations) {
        std::optional<ChainHead> head = EventStore::headOf(db, station, &report.problem);
        if (!report.problem.isEmpty())
            return report;
        // The longer of the two heads: a cut shows against either.
        for (const auto& [name, expected] : expectedHeads) {
            // For example, a stored head at event 40 and a head this PC sent at 42 give 42, so a
            // chain that ends at 40 is measured against 42. An expected head also stands in when
            // the archive holds no head.
            if (name == station && (!head || head->stationSeq < expected.stationSeq))
                head = expected;
        }
        QString station_ = station;
        // ChainCheck gets a lookup that returns the archive row of a hash in this station, or
        // nullopt when no such row exists or the query fails.
        ChainCheck chain(station, head, [&](const QString& hash) -> std::optional<qint64> {
            lookUp.addBindValue(station_);
            lookUp.addBindValue(hash);
            if (!lookUp.exec() || !lookUp.next())
                return std::nullopt;
            return lookUp.value(0).toLongLong();
        });
        QSqlQuery events(db);
        events.setForwardOnly(true);
        // The arrival column comes first in the select list, so the event's own columns start at
        // index 1, which is the offset passed to eventAt.
        events.prepare(QStringLiteral("SELECT %1, %2 FROM events WHERE station = ? ORDER BY %1")
                           .arg(seq, EventStore::columnList(dialect)));
        events.addBindValue(station);
        if (!events.exec()) {
            report.problem = events.lastError().text();
            return report;
        }
        // Reading stops as soon as feed returns false. finish then completes the walk, and found
        // holds at most one break for the station.
        while (events.next() && chain.feed(EventStore::eventAt(events, 1))) {
        }
        chain.finish();
        report.events += chain.checked();
        if (chain.found())
            report.breaks << *chain.found();
    }
    return report;
}

QString describe(const ChainBreak& found) {
    // An atMs of 0 gives an empty time, not the epoch.
    const QString when =
        found.atMs ? QDateTime::fromMSecsSinceEpoch(found.atMs).toString(Qt::ISODate) : QString();
    switch (found.kind) {
    case ChainBreak::Kind::Changed:
        // Multi-argument arg fills several markers in one pass, so a "%" inside the kind or the
        // time is never taken for a marker.
        return QCoreApplication::translate("Tavrin", "Station %1, event %2 (%3, %4, archive row "
                                                     "%5, %6): changed after it was written.")
            .arg(found.station)
            .arg(found.stationSeq)
            .arg(found.eventKind, when)
            .arg(found.seq)
            .arg(found.uuid);
    case ChainBreak::Kind::Removed:
        return QCoreApplication::translate(
                   "Tavrin",
                   "Station %1, event %2: removed (the chain goes on at archive row %3, %4, %5).")
            .arg(found.station)
            .arg(found.stationSeq)
            .arg(found.seq)
            .arg(found.eventKind, when);
    case ChainBreak::Kind::Inserted:
        return QCoreApplication::translate(
                   "Tavrin",
                   "Station %1, archive row %2 (%3, %4, %5): inserted, never part of the chain.")
            .arg(found.station)
            .arg(found.seq)
            .arg(found.eventKind, when, found.uuid);
    case ChainBreak::Kind::Reordered:
        return QCoreApplication::translate(
                   "Tavrin",
                   "Station %1, event %2 (%3, %4, archive row %5): reordered, it stands before "
                   "an event it followed.")
            .arg(found.station)
            .arg(found.stationSeq)
            .arg(found.eventKind, when)
            .arg(found.seq);
    case ChainBreak::Kind::TailCut:
        return QCoreApplication::translate(
                   "Tavrin", "Station %1: the events from event %2 on were cut from the end.")
            .arg(found.station)
            .arg(found.stationSeq);
    }
    // Reached only by a value outside the five kinds, which gives an empty text.
    return {};
}

QString describe(const IntegrityReport& report) {
    QStringList lines;
    // An unreadable log gives a single line. Breaks are not listed in that case.
    if (!report.problem.isEmpty()) {
        lines << QCoreApplication::translate("Tavrin", "The event log of %1 cannot be read: %2")
                     .arg(report.archive, report.problem);
        return lines.join(QLatin1Char('\n'));
    }
    if (report.breaks.isEmpty()) {
        lines << QCoreApplication::translate(
                     "Tavrin",
                     "The event log of %1 is whole: %2 events of %3 stations, every chain "
                     "intact.")
                     .arg(report.archive)
                     .arg(report.events)
                     .arg(report.stations);
    } else {
        lines << QCoreApplication::translate(
                     "Tavrin", "The event log of %1 has been altered: %2 of %3 stations.")
                     .arg(report.archive)
                     .arg(report.breaks.size())
                     .arg(report.stations);
        for (const ChainBreak& found : report.breaks)
            lines << describe(found);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ArchiveIntegrity
