// The plant's archive on a real PostgreSQL server (the private cluster of
// scripts/pg-test-cluster.sh, started by the ctest fixture): readings and
// filters as on the PC, two stations at once, the server killed in mid-
// stream, a wrong password, and server archives of other versions.
#include "archive/ArchiveIntegrity.h"
#include "archive/ArchiveSamples.h"
#include "archive/ArchiveSchema.h"
#include "archive/ArchiveWriter.h"
#include "archive/FilterCases.h"
#include "archive/HistoryQuery.h"
#include "archive/LocalArchive.h"
#include "archive/OlderVersionRow.h"
#include "archive/PgTestCluster.h"
#include "archive/ServerArchive.h"
#include "archive/TamperCases.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: the machine may be loaded by other builds and tests.
constexpr int LongWaitMs = 240000;

// Runs the statement and returns the first column of its first row as a number; a failed statement
// or an empty result logs the SQL with the driver's error and returns -1, so a following QCOMPARE
// against a count fails visibly.
qint64 scalar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        qWarning() << sql << query.lastError().text();
        return -1;
    }
    return query.value(0).toLongLong();
}

// Numbers the readings 1, 2, 3… in list order, starting again at 1 on every call; sending the same
// list twice therefore repeats the same sequence numbers, as a resend after a lost acknowledgement
// would.
QList<QueuedReading> queued(const QList<ArchivedReading>& readings) {
    QList<QueuedReading> result;
    qint64 seq = 0;
    for (const ArchivedReading& r : readings)
        result.append({++seq, r});
    return result;
}

// Collects the uuids into a set, so two archives can be compared by content regardless of row
// order; duplicate uuids collapse to one entry.
QSet<QString> uuidsOf(const QList<ArchivedReading>& readings) {
    QSet<QString> uuids;
    for (const ArchivedReading& r : readings)
        uuids.insert(r.uuid);
    return uuids;
}

// Selects with an empty filter and a limit of ten million, which in these tests means every row.
// On failure it logs the query's error and returns whatever was read, so the caller's comparison
// fails instead of the helper aborting.
QList<ArchivedReading> everything(QSqlDatabase db, SqlDialect dialect) {
    QList<ArchivedReading> readings;
    HistoryQuery query(std::move(db), dialect);
    if (!query.select({}, 10000000, &readings))
        qWarning() << query.error();
    return readings;
}

// Truncates or creates the file and checks that every byte was written. It then restricts the file
// to owner read and write, because libpq ignores a password file that group or others can read. It
// returns false if any of these steps fails.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// QTest runs these slots in declared order, once per row of the matching _data slot. The cluster
// checked in initTestCase and the lazily built servers below are shared across rows, while the
// temporary directory is renewed before each row.
class TestServerArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void roundTripAndResend();
    void filters_data();
    void filters();
    void summary_data();
    void summary();
    void textsStoredAndFoundExactly_data();
    void textsStoredAndFoundExactly();
    void twoStationsAtOnce();
    void serverKilledMidStream();
    void wrongPasswordQueuesLocally();
    void olderSchemaMigrated_data();
    void olderSchemaMigrated();
    void unusableSchemaRefused_data();
    void unusableSchemaRefused();
    void eventsForwardedTamperingNamed_data();
    void eventsForwardedTamperingNamed();
    void serverTailCutShowsAgainstThePc();

private:
    // Both stations' chains written on a PC and forwarded to a fresh
    // server database of that name (twice: the resend is skipped).
    std::unique_ptr<ServerArchive> serverWithChains(const QString& database,
                                                    std::unique_ptr<LocalArchive>* local);
    // A fresh database of that name, and the server archive of a station on it.
    std::unique_ptr<ServerArchive> freshServer(const QString& database);

    // Built with an empty name only so the member exists; initTestCase replaces it with the ctest
    // cluster before any test runs.
    PgTestCluster cluster_{QString()};
    // Replaced in init before every test row, so each row's SQLite files start absent.
    std::unique_ptr<QTemporaryDir> dir_;
    // Created by whichever of filters or summary runs first, with the case readings inserted once;
    // later rows of both tests reuse it.
    std::unique_ptr<ServerArchive> filterServer_;
    // Filled on the first row of textsStoredAndFoundExactly, then reused; texts_ holds the
    // readings in the order the row indexes refer to.
    std::unique_ptr<ServerArchive> textServer_;
    QList<ArchivedReading> texts_;
};

void TestServerArchive::initTestCase() {
    // Without a valid cluster every server test would fail on connection errors, so the whole run
    // stops here with instructions for starting it.
    cluster_ = PgTestCluster::ofTests();
    QVERIFY2(cluster_.isValid(),
             "no test cluster: ctest starts it (archive_pg_cluster_start), or run "
             "scripts/pg-test-cluster.sh start " TAVRIN_PG_CLUSTER_STATE);
}

void TestServerArchive::init() {
    // Assigning a new QTemporaryDir destroys the previous one, which removes its folder and the
    // SQLite files left by the last row.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Returns nullptr after logging if the cluster cannot create the database, so every caller
// QVERIFYs the pointer before using it.
std::unique_ptr<ServerArchive> TestServerArchive::freshServer(const QString& database) {
    QString error;
    if (!cluster_.createDatabase(database, &error)) {
        qWarning() << "cannot make database" << database << error;
        return nullptr;
    }
    return std::make_unique<ServerArchive>(cluster_.station(database));
}

// Opening an empty database must create the schema at the current version, as the schema_version
// check confirms.
void TestServerArchive::roundTripAndResend() {
    const auto server = freshServer(QStringLiteral("round_trip"));
    QVERIFY(server);
    const ServerOutcome opened = server->open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(scalar(server->database(), QStringLiteral("SELECT version FROM schema_version")),
             ArchiveSchema::CurrentVersion);

    QList<ArchivedReading> written;
    for (int n = 0; n < 30; ++n)
        written.append(sampleReading(n));
    // An empty result is included so that round-tripping an empty field is checked alongside
    // filled ones.
    written[3].result.clear();
    QVERIFY(server->insert(queued(written)).ok());
    QCOMPARE(everything(server->database(), SqlDialect::Postgres), written);

    // A batch sent again (its acknowledgement lost) and one overlapping it.
    QVERIFY(server->insert(queued(written)).ok());
    // mid(25) gives readings 25 to 29, and reading 30 is appended. queued numbers these six from
    // 1, so only reading 30 is new and the expected list grows from 30 to 31.
    QList<ArchivedReading> overlapping = written.mid(25);
    overlapping.append(sampleReading(30));
    QVERIFY(server->insert(queued(overlapping)).ok());
    written.append(overlapping.last());
    QCOMPARE(everything(server->database(), SqlDialect::Postgres), written);

    // Renames, and history that cannot be changed afterwards.
    const RowRenameEvent renamed{
        newArchiveUuid(),       QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 5), Qt::UTC),
        QStringLiteral("qc-1"), written[0].documentId,
        written[0].rowName,     QStringLiteral("Panel \"A\"")};
    // The same rename is sent twice with the same sequence number; the QCOMPARE below expects
    // exactly one stored copy.
    QVERIFY(server->insert(QList<QueuedRename>{{1, renamed}}).ok());
    QVERIFY(server->insert(QList<QueuedRename>{{1, renamed}}).ok());
    QList<RowRenameEvent> renames;
    QVERIFY(HistoryQuery(server->database(), SqlDialect::Postgres)
                .renamesOf(written[0].documentId, &renames));
    QCOMPARE(renames, QList<RowRenameEvent>{renamed});
    QSqlQuery change(server->database());
    // Both statements must fail: stored readings and renames cannot be changed or deleted through
    // the station's connection.
    QVERIFY(!change.exec(QStringLiteral("UPDATE readings SET row_name = 'x'")));
    QVERIFY(!change.exec(QStringLiteral("DELETE FROM row_renames")));
}

void TestServerArchive::filters_data() {
    FilterCases::addRows();
}

// Only the first row fills the server; every later row queries the same data with a limit of 100
// and also checks that count() agrees with the number of names found.
void TestServerArchive::filters() {
    QFETCH(HistoryFilter, filter);
    QFETCH(QStringList, expected);
    if (!filterServer_) {
        filterServer_ = freshServer(QStringLiteral("filters"));
        QVERIFY(filterServer_);
        QVERIFY(filterServer_->insert(queued(FilterCases::readings())).ok());
    }
    HistoryQuery query(filterServer_->database(), SqlDialect::Postgres);
    QList<ArchivedReading> found;
    QVERIFY2(query.select(filter, 100, &found), qPrintable(query.error()));
    QCOMPARE(FilterCases::namesOf(found), expected);
    QCOMPARE(query.count(filter), expected.size());
}

void TestServerArchive::summary_data() {
    FilterCases::addSummaryRows();
}

// Shares filterServer_ and its data with filters, so both tests see the same readings whichever
// runs first.
void TestServerArchive::summary() {
    QFETCH(HistoryFilter, filter);
    QFETCH(qint64, readings);
    QFETCH(qint64, ng);
    QFETCH(QList<double>, angle20);
    QFETCH(QList<double>, angle60);
    if (!filterServer_) {
        filterServer_ = freshServer(QStringLiteral("filters"));
        QVERIFY(filterServer_);
        QVERIFY(filterServer_->insert(queued(FilterCases::readings())).ok());
    }
    HistoryQuery query(filterServer_->database(), SqlDialect::Postgres);
    HistorySummary summary;
    QVERIFY2(query.summary(filter, &summary), qPrintable(query.error()));
    QCOMPARE(summary.readings, readings);
    QCOMPARE(summary.ng, ng);
    QCOMPARE(FilterCases::figuresOf(summary.angles[0]), angle20);
    QCOMPARE(FilterCases::figuresOf(summary.angles[1]), angle60);
    // The third angle slot must stay empty for every row of the summary cases.
    QCOMPARE(summary.angles[2].n, qint64(0));
}

// Each row names the reading to look for by its index in texts_ and a part of its product name to
// search for.
void TestServerArchive::textsStoredAndFoundExactly_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("searchFor");
    QTest::newRow("quotes") << 0 << QStringLiteral("'B' O'Brien; --");
    QTest::newRow("Chinese") << 1 << QStringLiteral("面板");
    // Searching for the last three of the 199 'm' characters plus the final 'Z' must find this
    // reading and no other.
    QTest::newRow("200 characters") << 2 << QStringLiteral("mmmZ");
    // The single expected match checks that backslash, percent and underscore are searched for as
    // they stand.
    QTest::newRow("backslash and wildcards") << 3 << QStringLiteral(R"(\50%_)");
}

void TestServerArchive::textsStoredAndFoundExactly() {
    QFETCH(int, index);
    QFETCH(QString, searchFor);
    if (!textServer_) {
        textServer_ = freshServer(QStringLiteral("texts"));
        QVERIFY(textServer_);
        // Each text goes into the product, row and operator fields, so it is checked both by the
        // part search and by the whole-field match.
        const QStringList names = {QStringLiteral(R"(Panel "A" 'B' O'Brien; --)"),
                                   QStringLiteral("高光面板 批次三"),
                                   QString(199, QLatin1Char('m')) + QStringLiteral("Z"),
                                   QStringLiteral(R"(C:\lab\50%_x)")};
        for (int n = 0; n < names.size(); ++n) {
            ArchivedReading r = sampleReading(n);
            r.productName = names[n];
            r.rowName = names[n];
            r.operatorName = names[n];
            texts_.append(r);
        }
        QVERIFY(textServer_->insert(queued(texts_)).ok());
    }
    HistoryQuery query(textServer_->database(), SqlDialect::Postgres);
    HistoryFilter filter;
    filter.product = searchFor;
    QList<ArchivedReading> found;
    QVERIFY2(query.select(filter, 100, &found), qPrintable(query.error()));
    // The product filter matches a part of the name, and exactly one reading must come back.
    QCOMPARE(found, QList<ArchivedReading>{texts_[index]});
    // Exact matches on the fields compared as a whole.
    filter = {};
    filter.operatorName = texts_[index].operatorName;
    QVERIFY(query.select(filter, 100, &found));
    QCOMPARE(found, QList<ArchivedReading>{texts_[index]});
}

// Two helper processes send at the same moment into one empty database, so both may try to create
// the schema. The test checks that nothing is lost, duplicated or reordered.
void TestServerArchive::twoStationsAtOnce() {
    constexpr int PerStation = 10000;
    const auto server = freshServer(QStringLiteral("two_stations")); // empty: both create it
    QVERIFY(server);
    QProcess stations[2];
    const QStringList names = {QStringLiteral("qc-1"), QStringLiteral("qc-2")};
    for (int s = 0; s < 2; ++s) {
        // The helpers' error output goes straight to the test log, while standard output is kept
        // for the "sent N" line checked below.
        stations[s].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        stations[s].start(QStringLiteral(TAVRIN_ARCHIVE_STATION),
                          {QStringLiteral("send"), dir_->filePath(names[s] + ".sqlite"),
                           cluster_.stateFolder(), QStringLiteral("two_stations"), names[s],
                           QString::number(PerStation)});
    }
    for (QProcess& station : stations) {
        // Each helper gets twice the long wait, 480000 ms, since it writes and forwards ten
        // thousand readings.
        QVERIFY(station.waitForFinished(2 * LongWaitMs));
        QCOMPARE(station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.exitCode(), 0);
        QCOMPARE(station.readAllStandardOutput().trimmed(),
                 QByteArray("sent ") + QByteArray::number(PerStation));
    }
    QVERIFY(server->open().ok());
    QSqlDatabase& db = server->database();
    // With 10000 per station, 20000 rows and 20000 distinct uuids show that nothing was dropped or
    // stored twice.
    QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM readings")), 2 * PerStation);
    QCOMPARE(scalar(db, QStringLiteral("SELECT count(DISTINCT uuid) FROM readings")),
             2 * PerStation);
    // Each station's readings all there, and in the order they were taken.
    for (const QString& name : names) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT count(*), count(DISTINCT row_name) FROM readings"
                                     " WHERE station = ?"));
        query.addBindValue(name);
        QVERIFY(query.exec() && query.next());
        // Each reading has its own row name, so 10000 distinct row names per station confirm every
        // reading arrived once.
        QCOMPARE(query.value(0).toInt(), PerStation);
        QCOMPARE(query.value(1).toInt(), PerStation);
    }
    // lag() compares each row with the row before it of the same station in id order; a count of
    // zero means the server stored each station's readings in time order.
    QCOMPARE(
        scalar(db, QStringLiteral("SELECT count(*) FROM (SELECT taken_at_ms < lag(taken_at_ms) OVER"
                                  " (PARTITION BY station ORDER BY id) AS back FROM readings) o"
                                  " WHERE back")),
        0);
    // What each station's own archive holds is what the server holds.
    QSet<QString> local;
    // The union of both stations' local uuids must equal the server's set: the server holds
    // neither more nor less than the PCs.
    for (const QString& name : names) {
        LocalArchive archive(dir_->filePath(name + ".sqlite"));
        local += uuidsOf(everything(archive.database(), SqlDialect::Sqlite));
    }
    QCOMPARE(uuidsOf(everything(db, SqlDialect::Postgres)), local);
}

// Forwards readings, then blocks a batch inside its open transaction and kills the server there.
// The test checks that the lost batch and readings taken during the outage are kept on the PC and
// all arrive, once each and in order, after a restart.
void TestServerArchive::serverKilledMidStream() {
    constexpr int Sent = 200;      // on the server before the kill
    constexpr int InFlight = 3000; // a batch of these inside its transaction at the kill
    constexpr int DuringOutage = 500;
    const QString database = QStringLiteral("killed_server");
    const auto server = freshServer(database);
    QVERIFY(server);
    QVERIFY(server->open().ok());
    const QString file = dir_->filePath(QStringLiteral("history.sqlite"));
    ArchiveWriter::Options options{file, cluster_.station(database), {}};
    options.forwarding = {100, 100, 1000};
    LocalArchive outbox(file);
    // Unsent counts in the outbox are kept per server identity, so this identity is the key for
    // every unsentCount below.
    const QString identity = options.server.identity();
    QList<ArchivedReading> written;
    // Each new reading is built from the current list length, so indices keep counting across
    // calls; the lambda stops and returns false at the first reading the writer refuses.
    const auto archiveMore = [&](ArchiveWriter& writer, int count) {
        for (int i = 0; i < count; ++i) {
            written.append(sampleReading(written.size()));
            if (!writer.archive(written.last()))
                return false;
        }
        return true;
    };
    {
        ArchiveWriter writer(options);
        QVERIFY(archiveMore(writer, Sent));
        // All 200 first readings must be on the server before the lock, so the blocked batch holds
        // only the next ones.
        QTRY_COMPARE_WITH_TIMEOUT(outbox.unsentCount(identity), 0, LongWaitMs);

        // The table locked by someone else: the next batch waits inside its
        // transaction, where the kill finds it.
        ServerArchive locker(cluster_.admin(database));
        QVERIFY(locker.database().open());
        QSqlQuery lock(locker.database());
        QVERIFY(lock.exec(QStringLiteral("BEGIN")));
        QVERIFY(lock.exec(QStringLiteral("LOCK TABLE readings IN ACCESS EXCLUSIVE MODE")));
        QVERIFY(archiveMore(writer, InFlight));
        // Waits until exactly one backend with the station's application name waits on a lock,
        // meaning the writer's insert is blocked at that point.
        QTRY_VERIFY_WITH_TIMEOUT(
            scalar(locker.database(),
                   QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name"
                                  " = 'Tavrin' AND wait_event_type = 'Lock'")) == 1,
            LongWaitMs);
        // Killing the server aborts the blocked transaction, so none of the 3000 readings were
        // committed and all still count as unsent.
        QVERIFY(cluster_.kill());
        QCOMPARE(outbox.unsentCount(identity), InFlight);

        QVERIFY(archiveMore(writer, DuringOutage));
        QTRY_COMPARE_WITH_TIMEOUT(writer.serverState().kind, ArchiveServerState::Kind::Waiting,
                                  LongWaitMs);
        QVERIFY(writer.serverState().message.contains(QStringLiteral("kept on this PC")));
        // 3000 lost in flight plus 500 taken during the outage give 3500 unsent.
        QCOMPARE(outbox.unsentCount(identity), InFlight + DuringOutage);

        QVERIFY(cluster_.restart());
        QTRY_COMPARE_WITH_TIMEOUT(outbox.unsentCount(identity), 0, LongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(writer.serverState().kind, ArchiveServerState::Kind::Connected,
                                  LongWaitMs);
    }
    // 200 + 3000 + 500 = 3700 rows, and the full comparison also rules out duplicates from the
    // aborted batch.
    ServerArchive after(cluster_.station(database));
    QVERIFY(after.open().ok());
    QCOMPARE(scalar(after.database(), QStringLiteral("SELECT count(*) FROM readings")),
             written.size());
    QCOMPARE(everything(after.database(), SqlDialect::Postgres), written);
}

// A wrong password must leave readings queued on the PC with a single message, and replacing the
// password file must let the queue drain with no further action.
void TestServerArchive::wrongPasswordQueuesLocally() {
    constexpr int Readings = 5;
    QVERIFY(freshServer(QStringLiteral("wrong_password")));
    const QString file = dir_->filePath(QStringLiteral("history.sqlite"));
    ArchiveWriter::Options options{file, cluster_.station(QStringLiteral("wrong_password")), {}};
    const QString rightPassFile = options.server.passFile;
    options.server.passFile = dir_->filePath(QStringLiteral("pgpass"));
    // A libpq password file line is host:port:database:user:password; the wildcards make this
    // wrong password apply to the station user on every server.
    QVERIFY(
        writeFile(options.server.passFile,
                  QStringLiteral("*:*:*:%1:not-the-password\n").arg(options.server.user).toUtf8()));
    options.forwarding = {100, 50, 200};
    LocalArchive outbox(file);
    const QString identity = options.server.identity();

    ArchiveWriter writer(options);
    QSignalSpy states(&writer, &ArchiveWriter::serverStateChanged);
    QSignalSpy retries(&writer, &ArchiveWriter::serverRetryScheduled);
    for (int n = 0; n < Readings; ++n)
        QVERIFY(writer.archive(sampleReading(n)));
    // Waits for at least five retries, so the writer has been refused at least five times.
    QTRY_VERIFY_WITH_TIMEOUT(retries.size() >= 5, LongWaitMs);

    // Five refusals, one message.
    QCOMPARE(states.size(), 1);
    const ArchiveServerState refused = states.at(0).at(0).value<ArchiveServerState>();
    QCOMPARE(refused.kind, ArchiveServerState::Kind::Waiting);
    QVERIFY2(refused.message.contains(QStringLiteral("refused the user \"tavrin_station\"")),
             qPrintable(refused.message));
    QVERIFY(refused.message.contains(QStringLiteral("password")));
    QVERIFY(refused.message.contains(QStringLiteral("kept on this PC")));
    QCOMPARE(outbox.unsentCount(identity), Readings);

    // The right password in place: the queue goes out by itself.
    QFile::remove(options.server.passFile);
    // The writer's own retries pick up the correct file; the test only waits for the queue to
    // empty and the state to become Connected.
    QVERIFY(QFile::copy(rightPassFile, options.server.passFile));
    QTRY_COMPARE_WITH_TIMEOUT(outbox.unsentCount(identity), 0, LongWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(writer.serverState().kind, ArchiveServerState::Kind::Connected,
                              LongWaitMs);
    ServerArchive server(cluster_.station(QStringLiteral("wrong_password")));
    QVERIFY(server.open().ok());
    QCOMPARE(scalar(server.database(), QStringLiteral("SELECT count(*) FROM readings")), Readings);
}

// Each row builds the archive as an older schema version wrote it and checks that opening migrates
// it to the current one.
void TestServerArchive::olderSchemaMigrated_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("first version: no result") << 1;
    QTest::newRow("second version: narrow filter indexes") << 2;
}

void TestServerArchive::olderSchemaMigrated() {
    QFETCH(int, version);
    const QString database = QStringLiteral("older_schema_%1").arg(version);
    const auto server = freshServer(database);
    QVERIFY(server);
    const ArchivedReading old = sampleReading(1);
    {
        // The older version, written the way that version wrote it.
        ServerArchive first(cluster_.station(database));
        QSqlDatabase& db = first.database();
        QVERIFY(db.open());
        const ArchiveSchema::Outcome made =
            ArchiveSchema::ensure(db, SqlDialect::Postgres, version);
        QVERIFY2(made.ok, qPrintable(made.problem));
        const QString problem = insertAsVersion(db, old, version);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    const ServerOutcome opened = server->open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(scalar(server->database(), QStringLiteral("SELECT version FROM schema_version")),
             ArchiveSchema::CurrentVersion);
    // The broad filters' indexes carry the other broad filters and the values.
    QCOMPARE(scalar(server->database(),
                    QStringLiteral("SELECT count(*) FROM pg_index i"
                                   " JOIN pg_class c ON c.oid = i.indexrelid"
                                   " JOIN pg_attribute a ON a.attrelid = i.indrelid"
                                   " AND a.attnum = ANY (i.indkey)"
                                   " WHERE c.relname = 'readings_by_operator'"
                                   " AND a.attname IN ('instrument_model', 'value_60')")),
             2);
    const ArchivedReading later = sampleReading(2);
    QVERIFY(server->insert(queued({later})).ok());
    ArchivedReading oldAsRead = old;
    // A version 1 row has no stored result, so it reads back with an empty result.
    if (version < 2)
        oldAsRead.result.clear();
    QCOMPARE(everything(server->database(), SqlDialect::Postgres),
             (QList<ArchivedReading>{oldAsRead, later}));
    HistoryFilter ok;
    ok.result = QStringLiteral("OK");
    ok.operatorName = later.operatorName;
    QList<ArchivedReading> found;
    QVERIFY(HistoryQuery(server->database(), SqlDialect::Postgres).select(ok, 10, &found));
    QList<ArchivedReading> expected{later};
    // The old reading matches the OK filter only if its stored result is OK. For version 1 it is
    // empty, so only the later reading is expected.
    if (oldAsRead.result == ok.result)
        expected.prepend(oldAsRead);
    QCOMPARE(found, expected);
    // Still append-only.
    QVERIFY(!QSqlQuery(server->database()).exec(QStringLiteral("DELETE FROM readings")));
}

// One row claims schema version 7; the other has a readings table with no schema_version table.
// Each gives the text the refusal must contain.
void TestServerArchive::unusableSchemaRefused_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer") << QStringLiteral("newer_schema")
                           << QStringList{QStringLiteral(
                                              "CREATE TABLE schema_version (version integer)"),
                                          QStringLiteral("INSERT INTO schema_version VALUES (7)"),
                                          QStringLiteral("CREATE TABLE readings (x integer)")}
                           << QStringLiteral("newer version of Tavrin (archive version 7");
    QTest::newRow("someone else's tables")
        << QStringLiteral("foreign_schema")
        << QStringList{QStringLiteral("CREATE TABLE readings (x integer)")}
        << QStringLiteral("not those of a measurement archive");
}

void TestServerArchive::unusableSchemaRefused() {
    QFETCH(QString, database);
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    const auto server = freshServer(database);
    QVERIFY(server);
    {
        // The conflicting tables are made with the station's own credentials before the archive
        // under test opens the database.
        ServerArchive setUp(cluster_.station(database));
        QVERIFY(setUp.database().open());
        for (const QString& statement : statements)
            QVERIFY(QSqlQuery(setUp.database()).exec(statement));
    }
    // Opening must report a schema problem with the row's reason, and inserting must also fail.
    const ServerOutcome opened = server->open();
    QCOMPARE(opened.problem, ServerProblem::Schema);
    QVERIFY2(opened.detail.contains(reason), qPrintable(opened.detail));
    QVERIFY(!server->insert(queued({sampleReading(1)})).ok());

    // The program keeps its readings and says why, once.
    const QString file = dir_->filePath(QStringLiteral("history.sqlite"));
    ArchiveWriter::Options options{file, cluster_.station(database), {}};
    options.forwarding = {100, 50, 200};
    ArchiveWriter writer(options);
    QSignalSpy states(&writer, &ArchiveWriter::serverStateChanged);
    QSignalSpy retries(&writer, &ArchiveWriter::serverRetryScheduled);
    QVERIFY(writer.archive(sampleReading(1)));
    // At least three retries, yet exactly one state change: the refusal is reported once while the
    // writer keeps trying.
    QTRY_VERIFY_WITH_TIMEOUT(retries.size() >= 3, LongWaitMs);
    QCOMPARE(states.size(), 1);
    QCOMPARE(writer.serverState().kind, ArchiveServerState::Kind::Waiting);
    QVERIFY2(writer.serverState().message.contains(reason),
             qPrintable(writer.serverState().message));
    // The reading stays in the PC archive and stays unsent to this server.
    LocalArchive outbox(file);
    QCOMPARE(outbox.unsentCount(options.server.identity()), 1);
    QCOMPARE(outbox.readingCount(), 1);

    // Nothing was changed on the server.
    ServerArchive check(cluster_.station(database));
    QVERIFY(check.database().open());
    // The refused archive was not altered: its readings table, in either form, still has no rows.
    QCOMPARE(scalar(check.database(), QStringLiteral("SELECT count(*) FROM readings")), qint64(0));
}

// Creates and opens the server, writes the tamper chains into a fresh PC archive and reads up to
// 1000 unsent events. The same events are inserted twice, the second standing for a resend, and
// then marked sent up to the last sequence number. Any failed step returns nullptr.
std::unique_ptr<ServerArchive>
TestServerArchive::serverWithChains(const QString& database, std::unique_ptr<LocalArchive>* local) {
    auto server = freshServer(database);
    if (!server || !server->open().ok())
        return nullptr;
    *local = std::make_unique<LocalArchive>(dir_->filePath(QStringLiteral("history.sqlite")));
    if (!(*local)->isOpen() || !writeTamperChains((*local)->database()).isEmpty())
        return nullptr;
    const QString identity = server->settings().identity();
    const QList<QueuedEvent> events = (*local)->unsentEvents(identity, 1000);
    if (!server->insert(events).ok() || !server->insert(events).ok() ||
        !(*local)->markEventsSent(identity, events.last().seq))
        return nullptr;
    return server;
}

void TestServerArchive::eventsForwardedTamperingNamed_data() {
    addTamperCases();
}

void TestServerArchive::eventsForwardedTamperingNamed() {
    QFETCH(QStringList, statements);
    QFETCH(std::optional<ChainBreak::Kind>, expected);
    QFETCH(qint64, stationSeq);
    QFETCH(QString, uuid);
    std::unique_ptr<LocalArchive> local;
    const auto server = serverWithChains(QStringLiteral("event_chain"), &local);
    QVERIFY(server);
    // The event count matches the chains written once, so the second insert in serverWithChains
    // added no rows.
    QCOMPARE(scalar(server->database(), QStringLiteral("SELECT count(*) FROM events")),
             TamperedChainLength + TamperedChainLength / 3);
    // tamper() returns an empty string when every statement ran; otherwise it returns the error
    // text shown by QVERIFY2.
    const QString tampered = tamper(server->database(), SqlDialect::Postgres, statements);
    QVERIFY2(tampered.isEmpty(), qPrintable(tampered));

    const IntegrityReport report =
        ArchiveIntegrity::check(server->database(), SqlDialect::Postgres);
    // An empty problem means the check itself ran. A row with no expected break must then find the
    // chains whole.
    QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
    if (!expected) {
        QVERIFY2(report.whole(), qPrintable(ArchiveIntegrity::describe(report)));
        return;
    }
    // Exactly one break, at the tampered station, of the expected kind and sequence number; the
    // uuid is compared only when the row gives one.
    QCOMPARE(report.breaks.size(), 1);
    const ChainBreak& found = report.breaks.first();
    QCOMPARE(found.station, TamperedStation);
    QCOMPARE(found.kind, *expected);
    QCOMPARE(found.stationSeq, stationSeq);
    if (!uuid.isEmpty())
        QCOMPARE(found.uuid, uuid);
}

// Cuts station qc-a's events after sequence 7 and moves its chain head back to event 7's hash,
// leaving the server consistent with itself. Only the head the PC last sent shows the cut.
void TestServerArchive::serverTailCutShowsAgainstThePc() {
    std::unique_ptr<LocalArchive> local;
    const auto server = serverWithChains(QStringLiteral("event_tail"), &local);
    QVERIFY(server);
    // The server's own head cut back with its events: only the PC knows.
    const QString tampered = tamper(
        server->database(), SqlDialect::Postgres,
        {QStringLiteral("DELETE FROM events WHERE station = 'qc-a' AND station_seq > 7"),
         QStringLiteral("UPDATE chain_heads SET station_seq = 7, hash = (SELECT hash FROM events"
                        " WHERE station = 'qc-a' AND station_seq = 7) WHERE station = 'qc-a'")});
    QVERIFY2(tampered.isEmpty(), qPrintable(tampered));
    // On its own the server's data passes the check, because head and events agree after the cut.
    QVERIFY(ArchiveIntegrity::check(server->database(), SqlDialect::Postgres).whole());

    // The PC's record of the last event sent to this server for the station gives its sequence
    // number and hash, here the chain's full length.
    const auto sent = local->lastEventSent(server->settings().identity(), TamperedStation);
    QVERIFY(sent);
    QCOMPARE(sent->first, qint64(TamperedChainLength));
    // With the PC's head as the expected one, the check reports a tail cut starting at sequence 8,
    // the first event removed.
    const IntegrityReport report =
        ArchiveIntegrity::check(server->database(), SqlDialect::Postgres,
                                {{TamperedStation, ChainHead{sent->first, sent->second}}});
    QCOMPARE(report.breaks.size(), 1);
    QCOMPARE(report.breaks.first().kind, ChainBreak::Kind::TailCut);
    QCOMPARE(report.breaks.first().stationSeq, qint64(8));
}

// Runs the tests without a GUI application; the QTRY waits and QProcess still get a running event
// loop.
QTEST_GUILESS_MAIN(TestServerArchive)
#include "tst_serverarchive.moc"
