// The event log's two figures: the time of one append to the station's
// chain (its own time, as the archive's worker thread spends it), and the
// check of a log of a million events.
//
//   bench_eventchain [--appends N] [--events N] [--folder DIR]
#include "archive/ArchiveIntegrity.h"
#include "archive/EventStore.h"
#include "archive/LocalArchive.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Event n is stamped n seconds after a fixed base time. Each call draws a fresh uuid for the
// reading detail, so no two events' details are the same.
ArchiveEvent sampleEvent(qint64 n) {
    ArchiveEvent event;
    event.kind = EventKind::ReadingTaken;
    event.atUtc = QDateTime::fromMSecsSinceEpoch(1765000000000 + n * 1000, Qt::UTC);
    event.printUser = QStringLiteral("Lin");
    event.details = {{QStringLiteral("reading"), newArchiveUuid()},
                     {QStringLiteral("tenths"), QStringLiteral("[953,901,null]")},
                     {QStringLiteral("origin"), QStringLiteral("measured")},
                     {QStringLiteral("model"), QStringLiteral("VK300")}};
    return event;
}

// The machine may be loaded by other work: the thread's own CPU time says
// what the program spent, the wall time what it waited besides.
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // The thread's CPU clock in nanoseconds.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Takes the index p × (size - 1), rounded down, so p = 1.0 gives the maximum. With 20,000 values,
// p = 0.99 gives index 19,799, and p = 0.5 gives index 9,999, the lower of the two middle values.
double percentile(std::vector<qint64> ns, double p) {
    std::sort(ns.begin(), ns.end());
    return double(ns[size_t(p * double(ns.size() - 1))]) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Defaults: 20,000 appends and 1,000,000 events. Without --folder, both databases go into a
    // temporary folder that is removed at exit.
    const QCommandLineOption appendsOption(QStringLiteral("appends"), QStringLiteral("Appends."),
                                           QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption eventsOption(QStringLiteral("events"),
                                          QStringLiteral("Events to check."), QStringLiteral("N"),
                                          QStringLiteral("1000000"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("Folder."),
                                          QStringLiteral("DIR"));
    parser.addOptions({appendsOption, eventsOption, folderOption});
    parser.process(app);
    QTemporaryDir temporary;
    const QString folder =
        parser.isSet(folderOption) ? parser.value(folderOption) : temporary.path();

    // Appends one by one, each its own transaction, as the log makes them.
    {
        // The archive opens with checkpoints left to the caller. The loop below checkpoints after
        // every thousandth append, outside the timed span.
        LocalArchive archive(folder + QStringLiteral("/appends.sqlite"),
                             LocalArchive::Checkpoints::ByCaller);
        if (!archive.isOpen()) {
            std::fprintf(stderr, "%s\n", qPrintable(archive.error()));
            return 1;
        }
        const int appends = parser.value(appendsOption).toInt();
        std::vector<qint64> ns;
        std::vector<qint64> cpuNs;
        ns.reserve(size_t(appends));
        cpuNs.reserve(size_t(appends));
        QString problem;
        for (int n = 0; n < appends; ++n) {
            const ArchiveEvent event = sampleEvent(n);
            QElapsedTimer timer;
            // The CPU clock is read before the wall clock starts and after it stops, so neither
            // figure includes building the event.
            const qint64 cpuStart = threadCpuNs();
            timer.start();
            if (!EventStore::appendToChain(archive.database(), event, newArchiveUuid(),
                                           QStringLiteral("qc-1"), QStringLiteral("lin"),
                                           &problem)) {
                std::fprintf(stderr, "%s\n", qPrintable(problem));
                return 1;
            }
            ns.push_back(timer.nsecsElapsed());
            cpuNs.push_back(threadCpuNs() - cpuStart);
            // The worker thread checkpoints between appends, not in them.
            if (n % 1000 == 999)
                archive.checkpoint();
        }
        std::printf("append: %d events, wall median %.3f ms, p99 %.3f ms, max %.3f ms;"
                    " CPU median %.3f ms, p99 %.3f ms\n",
                    appends, percentile(ns, 0.5), percentile(ns, 0.99), percentile(ns, 1.0),
                    percentile(cpuNs, 0.5), percentile(cpuNs, 0.99));
    }

    // A large log written in bulk, then checked whole.
    {
        LocalArchive archive(folder + QStringLiteral("/large.sqlite"));
        QSqlDatabase& db = archive.database();
        const qint64 events = parser.value(eventsOption).toLongLong();
        QElapsedTimer fill;
        fill.start();
        // All inserts and all chain-head rows go into one transaction, committed once at the end.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO events (uuid, station, station_seq, at_ms, kind, login_name, print_user,"
            " reason, details, previous_hash, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QStringList stations = {QStringLiteral("qc-1"), QStringLiteral("qc-2"),
                                      QStringLiteral("qc-3"), QStringLiteral("qc-4")};
        // Each of the four stations has its own chain. It starts from GenesisHash and sequence 0,
        // and each new event carries that station's previous head and sequence.
        QList<QString> heads(stations.size(), GenesisHash);
        QList<qint64> seqs(stations.size(), 0);
        for (qint64 n = 0; n < events; ++n) {
            // Events are dealt round robin. Event 5 goes to qc-2 (5 % 4 = 1), chained onto event
            // 1.
            const int s = int(n % stations.size());
            const StoredEvent e = chainedEvent(sampleEvent(n), newArchiveUuid(), stations[s],
                                               QStringLiteral("lin"), seqs[s], heads[s]);
            // The event's hash and sequence become that station's new head, which the next event
            // of the same station chains onto.
            heads[s] = e.hash;
            seqs[s] = e.stationSeq;
            // The bind order must follow the column list of the prepared INSERT. The reason column
            // gets an empty string.
            for (const QVariant& v :
                 {QVariant(e.uuid), QVariant(e.station), QVariant(e.stationSeq), QVariant(e.atMs),
                  QVariant(e.kind), QVariant(e.loginName), QVariant(e.printUser),
                  QVariant(QStringLiteral("")), QVariant(e.details), QVariant(e.previousHash),
                  QVariant(e.hash)})
                insert.addBindValue(v);
            insert.exec();
        }
        // One head row per station, holding the last sequence and hash reached by the bulk fill.
        QSqlQuery moveHead(db);
        moveHead.prepare(QStringLiteral(
            "INSERT INTO chain_heads (station, station_seq, hash) VALUES (?, ?, ?)"));
        for (int s = 0; s < stations.size(); ++s) {
            moveHead.addBindValue(stations[s]);
            moveHead.addBindValue(seqs[s]);
            moveHead.addBindValue(heads[s]);
            moveHead.exec();
        }
        db.commit();
        std::printf("written: %lld events in %.1f s\n", events, double(fill.elapsed()) / 1000.0);

        QElapsedTimer check;
        const qint64 cpuStart = threadCpuNs();
        check.start();
        // Checks the whole log with wall and thread CPU time reported. The program exits with 1 if
        // the report is not whole.
        const IntegrityReport report = ArchiveIntegrity::check(db, SqlDialect::Sqlite);
        std::printf("check: %lld events of %d stations in %.2f s (CPU %.2f s), %s\n", report.events,
                    report.stations, double(check.elapsed()) / 1000.0,
                    double(threadCpuNs() - cpuStart) / 1e9, report.whole() ? "whole" : "NOT whole");
        if (!report.whole())
            return 1;
    }
    return 0;
}
