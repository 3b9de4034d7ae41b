// The history archive's costs that a user feels:
//  - archiving one reading (what the intake of a reading waits for): median
//    and 99th percentile of single appends, against the 1 ms limit, with no
//    server and while the forwarder sends to a PostgreSQL server;
//  - history queries with two filters over 1,000,000 readings, on the PC's
//    SQLite archive and on PostgreSQL, against the 200 ms limit.
// The server is a private cluster that scripts/pg-test-cluster.sh starts
// and stops.
//
//   bench_archive [--rows N] [--appends N] [--no-server]

#include "archive/ArchiveSamples.h"
#include "archive/ArchiveWriter.h"
#include "archive/HistoryQuery.h"
#include "archive/LocalArchive.h"
#include "archive/PgTestCluster.h"
#include "archive/ServerArchive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Each report divides by one of these limits. A p99 of 0.45 ms over the 1 ms append limit prints
// 0.45, and a median query of 50 ms over the 200 ms limit prints 0.25.
constexpr double AppendLimitMs = 1.0;
constexpr double QueryLimitMs = 200.0;
// Each filter is timed this many times in each of its three loops, and the median is reported.
// With 5 runs that is the third fastest. PageRows is both the size of the first page fetched and
// the number printed in its report label.
constexpr int QueryRuns = 5;
constexpr int PageRows = 1000;

// The large archive's readings are spread evenly over a 365-day span from Start. With 1,000,000
// rows the spacing YearMs / rows is 31,536,000,000 / 1,000,000 = 31,536 ms in integer division.
const QDateTime Start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
constexpr qint64 YearMs = 365LL * 24 * 3600 * 1000;

// Reading i of the large archive: a year of readings from 8 stations,
// 20 operators, 3 models, 200 products, documents of 200 readings, one in
// ten NG. The server's copy is made by the same rules in SQL.
ArchivedReading largeReading(qint64 i, qint64 rows) {
    // Same order as the ARRAY in ServerFill. There the index is i % 3 + 1 because SQL arrays count
    // from 1.
    static const char* const Models[] = {"VK300", "VK100", "VK100S"};
    // Fields not overwritten below come from only 1000 distinct base readings. Example with i =
    // 1234: station qc-2, operator 1234*7 % 20 = 18 gives op18, model index 1 gives VK100, product
    // 1000 + 16042 % 200 gives PX-1042, document doc-6, and result OK because 1234 % 10 is 4.
    ArchivedReading r = sampleReading(int(i % 1000));
    r.takenAtUtc = Start.addMSecs(i * (YearMs / rows));
    r.station = QStringLiteral("qc-%1").arg(i % 8);
    r.operatorName = QStringLiteral("op%1").arg(i * 7 % 20);
    r.instrumentModel = QString::fromLatin1(Models[i % 3]);
    r.productNo = QStringLiteral("PX-%1").arg(1000 + i * 13 % 200);
    r.productName = QStringLiteral("Panel %1").arg(i * 13 % 200);
    r.documentId = QStringLiteral("doc-%1").arg(i / 200);
    r.result = i % 10 == 0 ? QStringLiteral("NG") : QStringLiteral("OK");
    return r;
}

// The bound values are, in order: the start in ms, YearMs, rows (so the spacing is the same
// integer division as in largeReading), then the first and last i of the chunk. generate_series
// includes both ends. Station, operator, model, product, document and result follow largeReading's
// formulas. The other columns are constants, and row_name is 'S' followed by i.
const char* const ServerFill =
    "INSERT INTO readings (uuid, taken_at_ms, station, operator_name, instrument_model, port,"
    " document_path, document_id, document_no, company, department, print_user, product_no,"
    " product_name, row_name, value_20, value_60, value_85, result, origin)"
    " SELECT gen_random_uuid(), CAST(? AS bigint) + i * (CAST(? AS bigint) / CAST(? AS bigint)), "
    "'qc-' || (i % 8), 'op' || (i * 7 % 20),"
    " (ARRAY['VK300', 'VK100', 'VK100S'])[i % 3 + 1], '/dev/ttyUSB0', '/home/alice/panels.vk',"
    " 'doc-' || (i / 200), 'QC-7', 'Acme Coatings', 'Paint line 2', 'Alice',"
    " 'PX-' || (1000 + i * 13 % 200), 'Panel ' || (i * 13 % 200), 'S' || i, 80.5, 90.5, 99.9,"
    " CASE WHEN i % 10 = 0 THEN 'NG' ELSE 'OK' END, 'measured'"
    " FROM generate_series(CAST(? AS bigint), CAST(? AS bigint)) AS i";

// A filter and the label printed for it.
struct NamedFilter {
    const char* name;
    HistoryFilter filter;
};

// Five filters of two conditions each, a date range counting as one. f = {} clears the previous
// entry's conditions before the next is set. With 1,000,000 rows, "document + operator" matches i
// in 246800..246999 with i*7 % 20 == 4, which means i ≡ 12 (mod 20): 10 readings. "operator +
// instrument" needs i ≡ 32 (mod 60): 16,667 readings.
QList<NamedFilter> twoFilterQueries() {
    const QDateTime march(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
    QList<NamedFilter> queries;
    HistoryFilter f;
    f.station = QStringLiteral("qc-3");
    f.from = march;
    f.to = march.addMonths(1);
    queries.append({"station + March", f});
    f = {};
    f.product = QStringLiteral("PX-1042");
    f.from = march;
    f.to = march.addMonths(1);
    queries.append({"product part + March", f});
    f = {};
    f.station = QStringLiteral("qc-2");
    f.result = QStringLiteral("NG");
    f.from = march.addDays(21);
    f.to = march.addDays(28);
    queries.append({"NG of a station, one week", f});
    f = {};
    f.documentId = QStringLiteral("doc-1234");
    f.operatorName = QStringLiteral("op4");
    queries.append({"document + operator", f});
    f = {};
    f.operatorName = QStringLiteral("op4");
    f.instrumentModel = QStringLiteral("VK100S");
    queries.append({"operator + instrument (all year)", f});
    return queries;
}

// Takes the values by copy so sorting leaves the caller's order alone. The index p * size is
// clamped to the last element. With 5000 values, p = 0.99 picks index 4950 and p = 0.5 picks index
// 2500, the upper of the two middle values.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Three parallel vectors: entry i of each describes the same append.
struct AppendTimes {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;     // this thread's own processor time
    std::vector<double> blockedMs; // neither running nor ready to run: waiting for a lock or I/O
};

// How long this thread stood ready for a processor that others had (the
// kernel's schedstat); on a loaded machine that is not the archive's doing.
double threadReadyMs() {
    // If the file cannot be opened this returns 0. The blocked time then also takes in the time
    // spent waiting for a processor. The second space-separated field is in nanoseconds, hence the
    // division by 1e6. A missing field reads as an empty value, which converts to 0.
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0.0;
    return stat.readAll().split(' ').value(1).toDouble() / 1e6;
}

// Seconds and nanoseconds of this thread's CPU clock, combined into milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void reportAppends(const char* what, const AppendTimes& t) {
    // Prints four lines per case: wall, CPU, blocked, and own time. Own time is the CPU time plus
    // the blocked time, which equals wall minus ready time because timeAppends derives blocked as
    // wall - cpu - ready. Example: wall 1.2 ms, cpu 0.3 ms, ready 0.5 ms gives blocked 0.4 ms and
    // own 0.7 ms.
    const double p99 = percentile(t.wallMs, 0.99);
    std::printf("%-40s wall: median %.3f ms  p99 %.3f ms  max %.2f ms  p99/limit %.2f\n", what,
                percentile(t.wallMs, 0.5), p99, *std::max_element(t.wallMs.begin(), t.wallMs.end()),
                p99 / AppendLimitMs);
    std::printf("%-40s  cpu: median %.3f ms  p99 %.3f ms  max %.2f ms\n", "",
                percentile(t.cpuMs, 0.5), percentile(t.cpuMs, 0.99),
                *std::max_element(t.cpuMs.begin(), t.cpuMs.end()));
    std::printf("%-40s  blocked: median %.3f ms  p99 %.3f ms  max %.2f ms\n", "",
                percentile(t.blockedMs, 0.5), percentile(t.blockedMs, 0.99),
                *std::max_element(t.blockedMs.begin(), t.blockedMs.end()));
    std::vector<double> own(t.cpuMs.size());
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = t.cpuMs[i] + t.blockedMs[i];
    std::printf("%-40s  own (wall less ready time): median %.3f ms  p99 %.3f ms  p99/limit %.2f\n",
                "", percentile(own, 0.5), percentile(own, 0.99),
                percentile(own, 0.99) / AppendLimitMs);
}

// Times `count` appends one by one. For each, the CPU and ready clocks are read before the wall
// clock starts and again after it stops. Blocked time is clamped at zero because the three clocks
// are read at slightly different instants. After the first failed append, this returns one zero in
// each vector. That lets reportAppends still sort and take the maximum, and it prints zeros.
template <typename Append> AppendTimes timeAppends(int count, Append append) {
    AppendTimes t;
    QElapsedTimer clock;
    for (int n = 0; n < count; ++n) {
        // The reading is built before any clock is read, so building it is not counted.
        const ArchivedReading reading = sampleReading(n);
        const double cpu = threadCpuMs();
        const double ready = threadReadyMs();
        clock.start();
        if (!append(reading)) {
            std::fprintf(stderr, "append failed\n");
            return {{0.0}, {0.0}, {0.0}};
        }
        const double wall = double(clock.nsecsElapsed()) / 1e6;
        t.wallMs.push_back(wall);
        t.cpuMs.push_back(threadCpuMs() - cpu);
        t.blockedMs.push_back(std::max(0.0, wall - t.cpuMs.back() - (threadReadyMs() - ready)));
    }
    return t;
}

// Times three loops per filter. The first is the full select, capped at 1,000,000 rows. The second
// is the figures plus the first page. The third is the count alone. The second and third loops
// compare their counts with the size of the full select's result, so a disagreement stops the
// whole function with the query's error.
void runQueries(const char* where, QSqlDatabase db, SqlDialect dialect) {
    HistoryQuery query(db, dialect);
    for (const NamedFilter& q : twoFilterQueries()) {
        std::vector<double> ms;
        QList<ArchivedReading> found;
        for (int run = 0; run < QueryRuns; ++run) {
            QElapsedTimer clock;
            clock.start();
            if (!query.select(q.filter, 1000000, &found)) {
                std::fprintf(stderr, "%s: %s\n", where, qPrintable(query.error()));
                return;
            }
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        // What a history window needs at once: the figures, which carry the
        // count (one pass), and the first page.
        std::vector<double> pageMs;
        for (int run = 0; run < QueryRuns; ++run) {
            QElapsedTimer clock;
            clock.start();
            HistorySummary summary;
            QList<ArchivedReading> page;
            if (!query.summary(q.filter, &summary) || !query.select(q.filter, PageRows, &page) ||
                summary.readings != found.size()) {
                std::fprintf(stderr, "%s: %s\n", where, qPrintable(query.error()));
                return;
            }
            pageMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        // The count on its own, as a caller without the figures asks for it.
        std::vector<double> countMs;
        for (int run = 0; run < QueryRuns; ++run) {
            QElapsedTimer clock;
            clock.start();
            if (query.count(q.filter) != found.size()) {
                std::fprintf(stderr, "%s: %s\n", where, qPrintable(query.error()));
                return;
            }
            countMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        // Medians of 5 runs each: the third smallest.
        const double median = percentile(ms, 0.5);
        const double pageMedian = percentile(pageMs, 0.5);
        std::printf("%-10s %-34s %6lld rows: all %6.1f ms (%.2f of the limit),"
                    " count and figures + first %d %6.1f ms (%.2f), count alone %5.1f ms\n",
                    where, q.name, qlonglong(found.size()), median, median / QueryLimitMs, PageRows,
                    pageMedian, pageMedian / QueryLimitMs, percentile(countMs, 0.5));
    }
}

// Runs the cluster script with start or stop and the state folder. It waits at most 300,000 ms
// (five minutes) and counts a timeout or a nonzero exit as failure. Error output is forwarded, so
// the script's messages reach the terminal. The script's path comes from the
// TAVRIN_PG_CLUSTER_SCRIPT macro.
bool runScript(const QString& command, const QString& state) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(TAVRIN_PG_CLUSTER_SCRIPT), {command, state});
    return script.waitForFinished(300000) && script.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // lines as they come, also into a file
    const QStringList args = app.arguments();
    qint64 rows = 1000000;
    int appends = 5000;
    bool withServer = !args.contains(QStringLiteral("--no-server"));
    // An index above 0 skips the program name at index 0. An option given without a value reads as
    // an empty string and converts to 0.
    if (const qsizetype at = args.indexOf(QStringLiteral("--rows")); at > 0)
        rows = args.value(at + 1).toLongLong();
    if (const qsizetype at = args.indexOf(QStringLiteral("--appends")); at > 0)
        appends = args.value(at + 1).toInt();

    // The temporary folder holds every SQLite file and the cluster's state. That is why the
    // cluster is stopped before main returns, both on the failure path below and at the end.
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("cluster"));
    std::optional<PgTestCluster> cluster;
    if (withServer) {
        if (!runScript(QStringLiteral("start"), state)) {
            std::fprintf(stderr, "no PostgreSQL cluster; run with --no-server\n");
            return 1;
        }
        // The cluster object is made only after the start script has succeeded.
        cluster.emplace(state);
        QString error;
        if (!cluster->createDatabase(QStringLiteral("bench"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            runScript(QStringLiteral("stop"), state);
            return 1;
        }
    }

    std::printf("Archiving one reading (%d appends each, limit %.0f ms):\n", appends,
                AppendLimitMs);
    {
        // Each archive or writer lives in its own scope, so it is closed before the next case is
        // timed.
        LocalArchive archive(dir.filePath(QStringLiteral("appends.sqlite")));
        reportAppends(
            "PC's archive, checkpoints in commits",
            timeAppends(appends, [&](const ArchivedReading& r) { return archive.append(r); }));
    }
    {
        // The same configuration shape as the forwarding case below, but with an empty second
        // member where that case passes the server station.
        ArchiveWriter writer({dir.filePath(QStringLiteral("writer.sqlite")), {}, {}});
        reportAppends("writer, no server", timeAppends(appends, [&](const ArchivedReading& r) {
                          return writer.archive(r);
                      }));
    }
    if (cluster) {
        ArchiveWriter writer(
            {dir.filePath(QStringLiteral("forwarding.sqlite")), cluster->station("bench"), {}});
        reportAppends(
            "writer, forwarder sending to the server",
            timeAppends(appends, [&](const ArchivedReading& r) { return writer.archive(r); }));
        // The bench's server database is filled afresh below.
    }

    std::printf("\nHistory queries with two filters over %lld readings (limit %.0f ms):\n", rows,
                QueryLimitMs);
    {
        const QString file = dir.filePath(QStringLiteral("large.sqlite"));
        LocalArchive archive(file);
        QElapsedTimer fill;
        fill.start();
        // The local archive is filled in appendAll calls of 20,000 readings, for example 50 calls
        // for 1,000,000 rows. std::min trims the last chunk when rows is not a multiple of the
        // chunk size.
        constexpr int Chunk = 20000;
        for (qint64 first = 0; first < rows; first += Chunk) {
            QList<ArchivedReading> chunk;
            for (qint64 i = first; i < std::min(rows, first + Chunk); ++i)
                chunk.append(largeReading(i, rows));
            if (!archive.appendAll(chunk)) {
                std::fprintf(stderr, "%s\n", qPrintable(archive.error()));
                return 1;
            }
        }
        std::printf("(SQLite filled in %.1f s, %.1f MB)\n", fill.elapsed() / 1000.0,
                    QFileInfo(file).size() / 1e6);
        // As the program's worker thread does once a run.
        archive.refreshStatistics();
        // The same filters are run against the local archive here and against the server below,
        // through HistoryQuery with the matching dialect.
        runQueries("SQLite", archive.database(), SqlDialect::Sqlite);
    }
    if (cluster) {
        QString error;
        cluster->createDatabase(QStringLiteral("bench_large"), &error);
        ServerArchive server(cluster->station(QStringLiteral("bench_large")));
        if (!server.open().ok())
            return 1;
        QElapsedTimer fill;
        fill.start();
        // The server is filled with one INSERT ... SELECT per 100,000 readings. The last bound
        // value is the chunk's final i because generate_series includes it, so 1,000,000 rows take
        // 10 statements covering 0..99999, 100000..199999, and so on. An insert error stops the
        // fill but not the queries.
        constexpr qint64 Chunk = 100000;
        for (qint64 first = 0; first < rows; first += Chunk) {
            QSqlQuery insert(server.database());
            insert.prepare(QString::fromLatin1(ServerFill));
            for (const QVariant& v : QVariantList{Start.toMSecsSinceEpoch(), YearMs, rows, first,
                                                  std::min(rows, first + Chunk) - 1})
                insert.addBindValue(v);
            if (!insert.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
                break;
            }
        }
        // Gathers the planner statistics for the freshly filled table, as refreshStatistics does
        // on the SQLite side, before the queries are timed.
        QSqlQuery(server.database()).exec(QStringLiteral("VACUUM ANALYZE readings"));
        std::printf("(PostgreSQL filled in %.1f s)\n", fill.elapsed() / 1000.0);
        runQueries("PostgreSQL", server.database(), SqlDialect::Postgres);
    }
    if (cluster)
        runScript(QStringLiteral("stop"), state);
    return 0;
}
