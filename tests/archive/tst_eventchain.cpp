// The event log: each station's chain as written, found whole, and every
// kind of plain SQL tampering named at the event where it happened.
#include "archive/ArchiveIntegrity.h"
#include "archive/ArchiveSchema.h"
#include "archive/ArchiveWriter.h"
#include "archive/EventStore.h"
#include "archive/LocalArchive.h"
#include "archive/TamperCases.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// init() runs before every test function, so each one gets a fresh folder and file path and never
// sees chains written by another.
class TestEventChain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void chainAsWritten();
    void tamperingNamed_data();
    void tamperingNamed();
    void recordedOffTheWindowThread();
    void olderArchiveGetsTheLog_data();
    void olderArchiveGetsTheLog();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void TestEventChain::init() {
    // Replacing the pointer deletes the previous test's QTemporaryDir, and its folder with it,
    // before a new one is made.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    file_ = dir_->filePath(QStringLiteral("history.sqlite"));
}

void TestEventChain::chainAsWritten() {
    LocalArchive archive(file_);
    QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
    // writeTamperChains returns an empty string when the chains were written, and otherwise a
    // description that the failure prints.
    const QString problem = writeTamperChains(archive.database());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The walk reads one station's events in seq order. station_seq must count up from 1 with no
    // gaps, and each previous_hash must equal the hash of the row before. The first row points at
    // GenesisHash.
    QSqlQuery links(archive.database());
    QVERIFY(links.exec(QStringLiteral("SELECT station_seq, previous_hash, hash FROM events"
                                      " WHERE station = 'qc-a' ORDER BY seq")));
    QString previous = GenesisHash;
    qint64 expectedSeq = 0;
    while (links.next()) {
        QCOMPARE(links.value(0).toLongLong(), ++expectedSeq);
        QCOMPARE(links.value(1).toString(), previous);
        previous = links.value(2).toString();
        // Every stored hash must be exactly 64 characters long.
        QCOMPARE(previous.size(), 64);
    }
    QCOMPARE(expectedSeq, qint64(TamperedChainLength));
    QString headProblem;
    // The head is the last link of the chain: its seq equals the chain length, and its hash is the
    // one the walk ended on.
    const std::optional<ChainHead> head =
        EventStore::headOf(archive.database(), TamperedStation, &headProblem);
    QVERIFY(head);
    QCOMPARE(head->stationSeq, qint64(TamperedChainLength));
    QCOMPARE(head->hash, previous);

    // Append-only as the readings are.
    QSqlQuery change(archive.database());
    // Both statements must fail, so the events table refuses edits and deletes just as the
    // readings table does.
    QVERIFY(!change.exec(QStringLiteral("UPDATE events SET reason = 'x'")));
    QVERIFY(!change.exec(QStringLiteral("DELETE FROM events")));

    const IntegrityReport report = ArchiveIntegrity::check(archive.database(), SqlDialect::Sqlite);
    QVERIFY2(report.whole(), qPrintable(ArchiveIntegrity::describe(report)));
    // The total adds the second station's chain, a third as long with integer division, to the
    // tampered station's chain.
    QCOMPARE(report.stations, 2);
    QCOMPARE(report.events, qint64(TamperedChainLength + TamperedChainLength / 3));
}

void TestEventChain::tamperingNamed_data() {
    addTamperCases();
}

void TestEventChain::tamperingNamed() {
    // Each row from addTamperCases gives SQL statements to run, the break kind expected (or none),
    // the station_seq where it should be found and, optionally, the event's uuid.
    QFETCH(QStringList, statements);
    QFETCH(std::optional<ChainBreak::Kind>, expected);
    QFETCH(qint64, stationSeq);
    QFETCH(QString, uuid);

    LocalArchive archive(file_);
    QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
    const QString written = writeTamperChains(archive.database());
    QVERIFY2(written.isEmpty(), qPrintable(written));
    // The row's statements run against the freshly written chains. tamper returns an empty string
    // when all of them succeeded.
    const QString tampered = tamper(archive.database(), SqlDialect::Sqlite, statements);
    QVERIFY2(tampered.isEmpty(), qPrintable(tampered));

    const IntegrityReport report = ArchiveIntegrity::check(archive.database(), SqlDialect::Sqlite);
    // An empty problem means the check itself could run. Damage to a chain is reported in breaks,
    // not in problem.
    QVERIFY(report.problem.isEmpty());
    // Rows with no expected kind must leave the report whole after their statements.
    if (!expected) {
        QVERIFY2(report.whole(), qPrintable(ArchiveIntegrity::describe(report)));
        return;
    }
    // Only the tampered station, at the event tampered with.
    QCOMPARE(report.breaks.size(), 1);
    const ChainBreak& found = report.breaks.first();
    QCOMPARE(found.station, TamperedStation);
    QCOMPARE(found.kind, *expected);
    QCOMPARE(found.stationSeq, stationSeq);
    // An empty uuid in a row means the break is checked without comparing uuids.
    if (!uuid.isEmpty())
        QCOMPARE(found.uuid, uuid);
    // The description must name "event N" for every kind of break except Inserted, which is
    // excused from this check.
    QVERIFY(
        ArchiveIntegrity::describe(report).contains(QStringLiteral("event %1").arg(stationSeq)) ||
        found.kind == ChainBreak::Kind::Inserted);
}

void TestEventChain::recordedOffTheWindowThread() {
    ArchiveWriter::Options options;
    options.localFile = file_;
    options.station = TamperedStation;
    auto writer = std::make_unique<ArchiveWriter>(options);
    QVERIFY(writer->isOpen());
    QSignalSpy recorded(writer.get(), &ArchiveWriter::eventRecorded);
    constexpr int Events = 50;
    for (int n = 1; n <= Events; ++n)
        writer->record(tamperSampleEvent(n));
    // Recorded returns before the event is written: the log is on the
    // worker thread, in the order recorded.
    QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), Events, 120000);
    // Argument 0 of each signal carries the StoredEvent. Its stationSeq must run from 1 to 50 in
    // the order record was called.
    for (int n = 0; n < Events; ++n)
        QCOMPARE(recorded.at(n).at(0).value<StoredEvent>().stationSeq, qint64(n + 1));
    // The last ones go in when the program ends.
    writer->record(tamperSampleEvent(Events + 1));
    // Destroying the writer must write event 51, which was recorded with no wait, before the file
    // is reopened. The check then counts 51 events and a whole chain.
    writer.reset();
    LocalArchive archive(file_);
    const IntegrityReport report = ArchiveIntegrity::check(archive.database(), SqlDialect::Sqlite);
    QVERIFY2(report.whole(), qPrintable(ArchiveIntegrity::describe(report)));
    QCOMPARE(report.events, qint64(Events + 1));
}

void TestEventChain::olderArchiveGetsTheLog_data() {
    // Only versions 1 to 4 are listed, so every row starts from a file with no events table.
    QTest::addColumn<int>("version");
    // The versions before the event log came with version 5.
    for (int version = 1; version < 5; ++version)
        QTest::addRow("version %d", version) << version;
}

void TestEventChain::olderArchiveGetsTheLog() {
    QFETCH(int, version);
    {
        // A separately named connection builds the old file. Its scope closes it before
        // LocalArchive opens the same path.
        SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("old-file"));
        connection.db().setDatabaseName(file_);
        QVERIFY(connection.db().open());
        // Passing an explicit version builds the schema as that version had it, rather than at
        // CurrentVersion.
        const ArchiveSchema::Outcome made =
            ArchiveSchema::ensure(connection.db(), SqlDialect::Sqlite, version);
        QVERIFY2(made.ok, qPrintable(made.problem));
        QSqlQuery noLog(connection.db());
        // The query must fail: the old schema has no events table yet.
        QVERIFY(!noLog.exec(QStringLiteral("SELECT count(*) FROM events")));
    }
    // Opening through LocalArchive must bring the file up to the event log, so chains can be
    // written into it and found whole.
    LocalArchive archive(file_);
    QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
    const QString written = writeTamperChains(archive.database());
    QVERIFY2(written.isEmpty(), qPrintable(written));
    QVERIFY(ArchiveIntegrity::check(archive.database(), SqlDialect::Sqlite).whole());
}

QTEST_GUILESS_MAIN(TestEventChain)
#include "tst_eventchain.moc"
