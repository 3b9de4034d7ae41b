// The PC's archive: readings stored and read back exactly, the file's
// schema made, migrated and refused, the outbox marks, the history filters,
// where the file lives and how a reading is captured from the table's row.
#include "archive/ArchiveLocation.h"
#include "archive/ArchiveSamples.h"
#include "archive/ArchiveSchema.h"
#include "archive/ArchivedReading.h"
#include "archive/FilterCases.h"
#include "archive/HistoryQuery.h"
#include "archive/LocalArchive.h"
#include "archive/OlderVersionRow.h"
#include "archive/ReadingCapture.h"
#include "archive/SqlConnection.h"
#include "documents/PrintInfo.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// This reads every reading through HistoryQuery with an empty filter and a limit of one million,
// far above any count used here. On failure it only warns and returns the list as select left it,
// so the comparison that follows is what fails.
QList<ArchivedReading> everything(LocalArchive& archive) {
    QList<ArchivedReading> readings;
    HistoryQuery query(archive.database(), SqlDialect::Sqlite);
    if (!query.select({}, 1000000, &readings))
        qWarning() << query.error();
    return readings;
}

// This returns the first column of the first row as text. An error also comes back as text, so
// QCOMPARE prints the error instead of a bare mismatch.
QString scalar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<error: %1>").arg(query.lastError().text());
    return query.value(0).toString();
}

// This returns the whole file as bytes, or an empty array when the file cannot be opened. It is
// used to show that a refused file is left exactly as it was.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLocalArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip();
    void freshFileIsWalAtCurrentVersion();
    void appendOnly();
    void olderFileMigrated_data();
    void olderFileMigrated();
    void unusableFileRefusedAndKept_data();
    void unusableFileRefusedAndKept();
    void textsStoredAndFoundExactly_data();
    void textsStoredAndFoundExactly();
    void filters_data();
    void filters();
    void summary_data();
    void summary();
    void outboxMarksPerServer();
    void renamesKeptBesideReadings();
    void fileLocation_data();
    void fileLocation();
    void captureFromRow();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void TestLocalArchive::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The file sits in sub/, which does not exist yet. roundTrip opens it without making the
    // folder, so LocalArchive must create it.
    file_ = dir_->filePath(QStringLiteral("sub/history.sqlite"));
}

void TestLocalArchive::roundTrip() {
    QList<ArchivedReading> written;
    {
        // The archive is closed at the end of this scope, so the second opening below reads from
        // the file and not from a live connection.
        LocalArchive archive(file_);
        QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
        for (int n = 0; n < 15; ++n) {
            written.append(sampleReading(n));
            QVERIFY2(archive.append(written.last()), qPrintable(archive.error()));
        }
        // Reading 15 has its result cleared. The round trip must keep that result empty rather
        // than filling in a value.
        ArchivedReading unevaluated = sampleReading(15);
        unevaluated.result.clear(); // a row archived before it was evaluated
        written.append(unevaluated);
        QVERIFY(archive.append(unevaluated));
        // Readings 20 and 21 go in through appendAll, the batch path, after the single appends.
        const QList<ArchivedReading> uploaded = {sampleReading(20), sampleReading(21)};
        QVERIFY(archive.appendAll(uploaded));
        written += uploaded;
    }
    // A second opening (another run of the program) reads the same back.
    LocalArchive again(file_);
    QVERIFY2(again.isOpen(), qPrintable(again.error()));
    const QList<ArchivedReading> read = everything(again);
    // 18 is 15 single readings, plus the unevaluated one, plus 2 from the batch.
    QCOMPARE(read.size(), 18);
    // Equality covers every field and the order, so readings come back in the order they were
    // appended.
    QCOMPARE(read, written);
    // The parts most easily lost on the way: none of the three values, the
    // milliseconds, UTC, the origin and an empty result.
    QVERIFY(!read[0].value60.has_value());
    QVERIFY(read[1].value60.has_value());
    QCOMPARE(read[1].takenAtUtc.time().msec(), 123);
    QCOMPARE(read[1].takenAtUtc.timeSpec(), Qt::UTC);
    QCOMPARE(read[0].origin, ReadingOrigin::Uploaded);
    QCOMPARE(read[1].origin, ReadingOrigin::Measured);
    // Index 15 is the reading that was appended with its result cleared.
    QVERIFY(read[15].result.isEmpty());
}

void TestLocalArchive::freshFileIsWalAtCurrentVersion() {
    LocalArchive archive(file_);
    QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
    QCOMPARE(scalar(archive.database(), QStringLiteral("PRAGMA journal_mode")),
             QStringLiteral("wal"));
    QCOMPARE(scalar(archive.database(), QStringLiteral("SELECT version FROM schema_version")),
             QString::number(ArchiveSchema::CurrentVersion));
    QCOMPARE(archive.readingCount(), 0);
}

void TestLocalArchive::appendOnly() {
    LocalArchive archive(file_);
    QVERIFY(archive.append(sampleReading(1)));
    // The rename's fields are its uuid, its time, the station, the document, the old row name and
    // the new one, in the order that renamesKeptBesideReadings also uses.
    QVERIFY(archive.append(RowRenameEvent{newArchiveUuid(), QDateTime::currentDateTimeUtc(),
                                          QStringLiteral("qc-1"), QStringLiteral("doc"),
                                          QStringLiteral("S001"), QStringLiteral("Panel A")}));
    QSqlQuery query(archive.database());
    // Each UPDATE and DELETE must fail on both tables. The count and row name afterwards show that
    // none of them took effect.
    QVERIFY(!query.exec(QStringLiteral("UPDATE readings SET row_name = 'x'")));
    QVERIFY(!query.exec(QStringLiteral("DELETE FROM readings")));
    QVERIFY(!query.exec(QStringLiteral("UPDATE row_renames SET new_name = 'x'")));
    QVERIFY(!query.exec(QStringLiteral("DELETE FROM row_renames")));
    QCOMPARE(archive.readingCount(), 1);
    // "S002" is the row name sampleReading(1) was appended with, unchanged by the rejected UPDATE.
    QCOMPARE(everything(archive).value(0).rowName, QStringLiteral("S002"));
}

void TestLocalArchive::olderFileMigrated_data() {
    QTest::addColumn<int>("version");
    // The two rows start from schemas that differ: version 1 lacks the result column, and version
    // 2 has narrower filter indexes.
    QTest::newRow("first version: no result") << 1;
    QTest::newRow("second version: narrow filter indexes") << 2;
}

void TestLocalArchive::olderFileMigrated() {
    QFETCH(int, version);
    const ArchivedReading old = sampleReading(4);
    {
        // A connection of its own, named "old-file", writes the old schema and closes at the end
        // of the scope before LocalArchive opens the file.
        SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("old-file"));
        // SQLite does not create missing folders, so sub/ is made here. LocalArchive does that
        // itself in the other tests.
        QDir().mkpath(QFileInfo(file_).absolutePath());
        connection.db().setDatabaseName(file_);
        QVERIFY(connection.db().open());
        const ArchiveSchema::Outcome made =
            ArchiveSchema::ensure(connection.db(), SqlDialect::Sqlite, version);
        QVERIFY2(made.ok, qPrintable(made.problem));
        // A reading as that version stored it: the first had no result column.
        const QString problem = insertAsVersion(connection.db(), old, version);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    LocalArchive archive(file_);
    QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
    QCOMPARE(scalar(archive.database(), QStringLiteral("SELECT version FROM schema_version")),
             QString::number(ArchiveSchema::CurrentVersion));
    // A version 1 file could not store a result, so the migrated reading reads back with an empty
    // one. From version 2 on, it comes back whole.
    ArchivedReading expected = old;
    if (version < 2)
        expected.result.clear(); // not known to the first version
    QCOMPARE(everything(archive), QList<ArchivedReading>{expected});
    QVERIFY(archive.append(sampleReading(6)));
    // A reading appended after the migration keeps its result. Here that is "OK", the result
    // sampleReading(6) carries.
    QCOMPARE(everything(archive).value(1).result, QStringLiteral("OK"));
    // The broad filters' indexes carry the values now.
    QCOMPARE(scalar(archive.database(),
                    QStringLiteral("SELECT count(*) FROM pragma_index_info('readings_by_operator')"
                                   " WHERE name IN ('instrument_model', 'value_60')")),
             QStringLiteral("2"));
    // Still append-only, and found by two broad filters.
    QSqlQuery change(archive.database());
    // The migration must keep the refusal of UPDATE on readings.
    QVERIFY(!change.exec(QStringLiteral("UPDATE readings SET station = 'qc-9'")));
    HistoryFilter filter;
    filter.operatorName = old.operatorName;
    filter.instrumentModel = old.instrumentModel;
    // A count of 2 covers the migrated reading and sampleReading(6), so both must match the old
    // reading's operator and model.
    HistorySummary summary;
    QVERIFY(HistoryQuery(archive.database(), SqlDialect::Sqlite).summary(filter, &summary));
    QCOMPARE(summary.readings, 2);
}

void TestLocalArchive::unusableFileRefusedAndKept_data() {
    QTest::addColumn<QStringList>("statements"); // empty: not a database at all
    QTest::addColumn<QString>("reason");
    // The expected text names the file's version, which is one above CurrentVersion, and
    // CurrentVersion as the highest this program knows.
    QTest::newRow("a newer program's archive")
        << QStringList{QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                       QStringLiteral("INSERT INTO schema_version VALUES (%1)")
                           .arg(ArchiveSchema::CurrentVersion + 1),
                       QStringLiteral("CREATE TABLE readings (x)")}
        << QStringLiteral("newer version of Tavrin (archive version %1; this program knows up "
                          "to %2)")
               .arg(ArchiveSchema::CurrentVersion + 1)
               .arg(ArchiveSchema::CurrentVersion);
    QTest::newRow("someone else's readings table")
        << QStringList{QStringLiteral("CREATE TABLE readings (x)"),
                       QStringLiteral("INSERT INTO readings VALUES (1)")}
        << QStringLiteral("not those of a measurement archive");
    // A version table with no row is refused in the same words as a foreign readings table.
    QTest::newRow("a version table without its row")
        << QStringList{QStringLiteral("CREATE TABLE schema_version (version INTEGER)")}
        << QStringLiteral("not those of a measurement archive");
    // With no statements, the file is filled with bytes that are no database. The reason expected
    // includes SQLite's own "file is not a database" text.
    QTest::newRow("not a database")
        << QStringList{} << QStringLiteral("cannot be read as a database (file is not a database");
}

void TestLocalArchive::unusableFileRefusedAndKept() {
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // The file is 8192 bytes of 'x'. The else branch instead builds a foreign database through its
    // own named connection.
    if (statements.isEmpty()) {
        QFile file(file_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    } else {
        SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        connection.db().setDatabaseName(file_);
        QVERIFY(connection.db().open());
        for (const QString& statement : statements)
            QVERIFY(QSqlQuery(connection.db()).exec(statement));
    }
    // This snapshot is taken before LocalArchive opens the file. Comparing it afterwards proves
    // the refusal neither rewrote, migrated nor truncated the file.
    const QByteArray before = contents(file_);

    LocalArchive archive(file_);
    QVERIFY(!archive.isOpen());
    // The error must give the reason and the path, so the user knows which file was refused and
    // why.
    QVERIFY2(archive.error().contains(reason), qPrintable(archive.error()));
    QVERIFY(archive.error().contains(file_));
    // A refused archive returns false for appends.
    QVERIFY(!archive.append(sampleReading(1)));
    QCOMPARE(contents(file_), before);
}

void TestLocalArchive::textsStoredAndFoundExactly_data() {
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("searchFor");
    // Each search text is a piece of the stored name, taken from its middle, its end or around its
    // special characters. Only the reading holding it may be found.
    QTest::newRow("quotes") << QStringLiteral(R"(Panel "A" 'B' O'Brien; --)")
                            << QStringLiteral("'B' O'Brien; --");
    QTest::newRow("Chinese") << QStringLiteral("高光面板 批次三") << QStringLiteral("面板");
    QTest::newRow("200 characters")
        << QString(199, QLatin1Char('m')) + QStringLiteral("Z") << QStringLiteral("mmmZ");
    QTest::newRow("backslash and wildcards")
        << QStringLiteral(R"(C:\lab\50%_x)") << QStringLiteral(R"(\50%_)");
}

void TestLocalArchive::textsStoredAndFoundExactly() {
    QFETCH(QString, productName);
    QFETCH(QString, searchFor);
    LocalArchive archive(file_);
    ArchivedReading wanted = sampleReading(1);
    wanted.productName = productName;
    // The row name gets the same awkward text, so it must be stored exactly too.
    wanted.rowName = productName; // names of rows take the same way
    // Readings 0 and 2 are appended on either side, so the filter must pick out only the one in
    // between.
    QVERIFY(archive.append(sampleReading(0)));
    QVERIFY(archive.append(wanted));
    QVERIFY(archive.append(sampleReading(2)));

    HistoryQuery query(archive.database(), SqlDialect::Sqlite);
    HistoryFilter filter;
    filter.product = searchFor;
    QList<ArchivedReading> found;
    QVERIFY2(query.select(filter, 100, &found), qPrintable(query.error()));
    QCOMPARE(found, QList<ArchivedReading>{wanted});
    // Comparing sizes shows nothing was cut short, which the 200-character row depends on.
    QCOMPARE(found.value(0).productName.size(), productName.size());
}

void TestLocalArchive::filters_data() {
    FilterCases::addRows();
}

void TestLocalArchive::filters() {
    // FilterCases gives each row a filter and the names of the readings it should find, in order.
    QFETCH(HistoryFilter, filter);
    QFETCH(QStringList, expected);
    LocalArchive archive(file_);
    QVERIFY(archive.appendAll(FilterCases::readings()));
    HistoryQuery query(archive.database(), SqlDialect::Sqlite);
    QList<ArchivedReading> found;
    QVERIFY2(query.select(filter, 100, &found), qPrintable(query.error()));
    QCOMPARE(FilterCases::namesOf(found), expected);
    // count() runs with the same filter and must agree with the number of readings select
    // returned.
    QCOMPARE(query.count(filter), expected.size());
}

void TestLocalArchive::summary_data() {
    FilterCases::addSummaryRows();
}

void TestLocalArchive::summary() {
    QFETCH(HistoryFilter, filter);
    QFETCH(qint64, readings);
    QFETCH(qint64, ng);
    QFETCH(QList<double>, angle20);
    QFETCH(QList<double>, angle60);
    LocalArchive archive(file_);
    QVERIFY(archive.appendAll(FilterCases::readings()));
    HistoryQuery query(archive.database(), SqlDialect::Sqlite);
    HistorySummary summary;
    QVERIFY2(query.summary(filter, &summary), qPrintable(query.error()));
    QCOMPARE(summary.readings, readings);
    QCOMPARE(summary.ng, ng);
    QCOMPARE(FilterCases::figuresOf(summary.angles[0]), angle20);
    QCOMPARE(FilterCases::figuresOf(summary.angles[1]), angle60);
    // No reading in FilterCases gives angles[2] any figures, so its n must stay 0 for every
    // filter.
    QCOMPARE(summary.angles[2].n, qint64(0));
}

void TestLocalArchive::outboxMarksPerServer() {
    // Sent marks are kept per server text, so two different keys give two independent queues over
    // the same readings.
    const QString plant = QStringLiteral("postgresql://station@qc-server:5432/tavrin");
    const QString other = QStringLiteral("postgresql://station@backup:5432/tavrin");
    QList<ArchivedReading> written;
    {
        LocalArchive archive(file_);
        for (int n = 0; n < 7; ++n) {
            written.append(sampleReading(n));
            QVERIFY(archive.append(written.last()));
        }
        // The first three unsent readings come back in append order, with strictly rising seq
        // values.
        const QList<QueuedReading> first = archive.unsentReadings(plant, 3);
        QCOMPARE(first.size(), 3);
        QCOMPARE(first[0].event, written[0]);
        QCOMPARE(first[2].event, written[2]);
        QVERIFY(first[0].seq < first[1].seq && first[1].seq < first[2].seq);
        // Marking up to the third reading's seq leaves 4 of the 7 unsent.
        QVERIFY(archive.markReadingsSent(plant, first.last().seq));
        QCOMPARE(archive.unsentCount(plant), 4);
        // A mark never goes back.
        QVERIFY(archive.markReadingsSent(plant, first[0].seq));
        QCOMPARE(archive.unsentCount(plant), 4);
    }
    // Kept across openings, and per server.
    LocalArchive archive(file_);
    // After reopening, the queue resumes at reading 3 and ends at reading 6.
    const QList<QueuedReading> rest = archive.unsentReadings(plant, 100);
    QCOMPARE(rest.size(), 4);
    QCOMPARE(rest[0].event, written[3]);
    QCOMPARE(rest[3].event, written[6]);
    // A server that was never marked still has all 7 readings unsent.
    QCOMPARE(archive.unsentCount(other), 7);
    QCOMPARE(archive.unsentReadings(other, 100).size(), 7);
}

void TestLocalArchive::renamesKeptBesideReadings() {
    LocalArchive archive(file_);
    const ArchivedReading reading = sampleReading(0);
    QVERIFY(archive.append(reading));
    // The time has 5 ms and the new name mixes Chinese text with quotes, so both must round-trip
    // exactly.
    const RowRenameEvent renamed{
        newArchiveUuid(), QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 5), Qt::UTC),
        reading.station,  reading.documentId,
        reading.rowName,  QStringLiteral("面板 \"A\"")};
    QVERIFY(archive.append(renamed));
    HistoryQuery query(archive.database(), SqlDialect::Sqlite);
    QList<RowRenameEvent> renames;
    QVERIFY(query.renamesOf(reading.documentId, &renames));
    // renamesOf looks renames up by documentId and must return exactly the one event.
    QCOMPARE(renames, QList<RowRenameEvent>{renamed});
    // The reading keeps the name it was taken with.
    QCOMPARE(everything(archive).value(0).rowName, reading.rowName);
    // 2 is the reading plus the rename. unsentCount counts both kinds for a server that was never
    // marked.
    QCOMPARE(archive.unsentCount(QStringLiteral("server")), 2);
    // unsentRenames queues renames apart from readings, and here holds only the rename.
    QCOMPARE(archive.unsentRenames(QStringLiteral("server"), 10).value(0).event, renamed);
}

void TestLocalArchive::fileLocation_data() {
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("writable");
    // "user" stands for QStandardPaths' AppDataLocation. Every other value is a path under the
    // test's temporary folder.
    QTest::addColumn<QString>("expectedFolder"); // relative to the temporary folder, or "user"
    QTest::newRow("portable, data/ writable") << true << true << QStringLiteral("prog/data");
    QTest::newRow("portable, data/ read-only") << true << false << QStringLiteral("user");
    QTest::newRow("installed") << false << true << QStringLiteral("home/data");
}

void TestLocalArchive::fileLocation() {
    QFETCH(bool, portable);
    QFETCH(bool, writable);
    QFETCH(QString, expectedFolder);
    // root can write into a folder without write permission, so the read-only row would prove
    // nothing when run as root.
    if (!writable && ::geteuid() == 0)
        QSKIP("root may write a read-only folder");
    const QString program = dir_->filePath(QStringLiteral("prog"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/data")));
    // The data folder gets write permission or loses it, depending on the row.
    QFile::setPermissions(program + QStringLiteral("/data"),
                          writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   : QFile::ReadOwner | QFile::ExeOwner);
    // A portable setup takes only the program folder. An installed one takes four folders, and
    // only home/data is expected to hold the archive.
    const ProgramPaths paths =
        portable ? ProgramPaths(program)
                 : ProgramPaths::installed(dir_->filePath(QStringLiteral("usr")),
                                           dir_->filePath(QStringLiteral("etc")),
                                           dir_->filePath(QStringLiteral("home/config")),
                                           dir_->filePath(QStringLiteral("home/data")));
    // The expected folder is AppDataLocation for the read-only portable row, and otherwise the
    // row's folder under the temporary folder.
    const QString expected = expectedFolder == QStringLiteral("user")
                                 ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 : dir_->filePath(expectedFolder);
    QCOMPARE(archiveFile(paths), QDir(expected).filePath(QStringLiteral("history.sqlite")));
    // Write permission is given back to the data folder after the comparison.
    QFile::setPermissions(program + QStringLiteral("/data"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestLocalArchive::captureFromRow() {
    // ofThisPc must fill in the station, the operator and a document id before any document is
    // opened.
    ReadingContext context = ReadingContext::ofThisPc();
    QVERIFY(!context.station.isEmpty());
    QVERIFY(!context.operatorName.isEmpty());
    context.instrumentModel = QStringLiteral("VK300");
    context.port = QStringLiteral("/dev/ttyUSB0");
    const QString untitledId = context.documentId;
    QVERIFY(!untitledId.isEmpty());

    PrintInfo info;
    info.texts = {QStringLiteral("D-1"), QStringLiteral("Acme"),    QStringLiteral("QA"),
                  QStringLiteral("Bob"), QStringLiteral("PX-2231"), QStringLiteral("Panel")};
    // 09:30:15.678 at UTC+8 is 01:30:15.678 UTC; microseconds do not exist here.
    const QDateTime arrived(QDate(2026, 3, 5), QTime(9, 30, 15, 678), Qt::OffsetFromUTC, 8 * 3600);
    const QString row = QStringLiteral("S001");
    const QString ng = QStringLiteral("NG");
    const auto taken = [&](ReadingOrigin origin, const QString& model = {}) {
        return TakenReading{{953, GlossValue::NoValue, 0}, origin, arrived, model};
    };
    const ArchivedReading first =
        captureReading(context, info, row, taken(ReadingOrigin::Unasked), ng);
    // The time converts to UTC: 09:30:15.678 at +8 hours is 01:30:15.678 UTC, and the milliseconds
    // are kept.
    QCOMPARE(first.takenAtUtc, QDateTime(QDate(2026, 3, 5), QTime(1, 30, 15, 678), Qt::UTC));
    QCOMPARE(first.takenAtUtc.timeSpec(), Qt::UTC);
    QCOMPARE(first.documentPath, QStringLiteral("Untitled"));
    QCOMPARE(first.documentId, untitledId);
    // The six texts of info map in order to document number, company, department, user, product
    // number and product name.
    QCOMPARE(first.documentNo, QStringLiteral("D-1"));
    QCOMPARE(first.company, QStringLiteral("Acme"));
    QCOMPARE(first.department, QStringLiteral("QA"));
    QCOMPARE(first.user, QStringLiteral("Bob"));
    QCOMPARE(first.productNo, QStringLiteral("PX-2231"));
    QCOMPARE(first.productName, QStringLiteral("Panel"));
    QCOMPARE(first.value20, std::optional<double>(95.3));
    QCOMPARE(first.value60, std::optional<double>());
    QCOMPARE(first.value85, std::optional<double>(0.0));
    // The result is the text passed in as the last argument, here "NG".
    QCOMPARE(first.result, QStringLiteral("NG"));
    QCOMPARE(first.origin, ReadingOrigin::Unasked);
    QCOMPARE(first.instrumentModel, QStringLiteral("VK300"));

    // Each reading its own uuid; the document id stays until a new document.
    const ArchivedReading second = captureReading(
        context, info, row, taken(ReadingOrigin::Automatic, QStringLiteral("VK100S")), ng);
    // originText reports an Automatic reading as "measured".
    QCOMPARE(originText(second.origin), QStringLiteral("measured"));
    // The model the reading arrived with wins over the one known around it.
    QCOMPARE(second.instrumentModel, QStringLiteral("VK100S"));
    QVERIFY(second.uuid != first.uuid);
    QCOMPARE(second.documentId, untitledId);
    // startDocument gives the context a new document id and the document's path. The next capture
    // takes both.
    context.startDocument(QStringLiteral("/data/panels.vk"));
    const ArchivedReading third =
        captureReading(context, info, row, taken(ReadingOrigin::Uploaded), QString());
    QVERIFY(third.documentId != untitledId);
    QCOMPARE(third.documentPath, QStringLiteral("/data/panels.vk"));

    // A rename takes the current document's id and the context's station.
    const RowRenameEvent renamed =
        captureRename(context, QStringLiteral("S001"), QStringLiteral("Door"), arrived);
    QCOMPARE(renamed.documentId, third.documentId);
    QCOMPARE(renamed.station, context.station);
    // The rename time converts to UTC in the same way as the readings' times.
    QCOMPARE(renamed.renamedAtUtc, first.takenAtUtc);
}

QTEST_GUILESS_MAIN(TestLocalArchive)
#include "tst_localarchive.moc"
