// The register and the record of checks in the PC's archive: standards are
// added and renewed, a serial number is taken once, a recorded check reads
// back as it was and can be neither changed nor removed, and the last
// passing check is the station's newest at the time asked.
#include "archive/ArchivedReading.h"
#include "checks/CheckStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

CheckStandard tile(const QString& serial) {
    CheckStandard s;
    s.serialNo = serial;
    s.description = QStringLiteral("black glass");
    s.certified = {92.4, 88.0, std::nullopt};
    s.uncertainty = 0.4;
    s.issuedOn = QDate(2026, 1, 5);
    s.expiresOn = QDate(2027, 1, 5);
    s.allowedDeviation = 0.8;
    return s;
}

// Each call draws a new uuid, so checks made with the same arguments are still separate records.
// Readings and means are stored as given, gaps included, so reading one back shows whether missing
// values survive.
InstrumentCheck checkOf(const CheckStandard& standard, const QString& station, qint64 atMs,
                        bool passed) {
    InstrumentCheck c;
    c.uuid = newArchiveUuid();
    c.checkedAtUtc = QDateTime::fromMSecsSinceEpoch(atMs, Qt::UTC);
    c.station = station;
    c.operatorName = QStringLiteral("Li Wei");
    c.instrumentModel = QStringLiteral("VK300");
    c.standard = standard;
    c.readings = {{92.1, 88.3, std::nullopt}, {92.5, std::nullopt, 101.0}};
    c.means = {92.3, 88.3, std::nullopt};
    c.passed = passed;
    return c;
}

// One day in milliseconds: 24 × 3600 × 1000 = 86,400,000.
constexpr qint64 Day = 24 * 3600 * 1000LL;
// The base instant, in milliseconds since the epoch, from which every recorded check's time is
// set.
constexpr qint64 T0 = 1'780'000'000'000LL;

} // namespace

class TestCheckRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so each one gets a fresh directory,
    // store and empty register.
    void init();
    void standardsAreAddedAndRenewed();
    void aSerialNumberIsTakenOnce();
    void aCheckReadsBackAsRecorded();
    void aRecordedCheckCannotBeChangedOrRemoved_data();
    void aRecordedCheckCannotBeChangedOrRemoved();
    void lastPassingCheck_data();
    void lastPassingCheck();
    void filters_data();
    void filters();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<CheckStore> store_;
    // The pointer is owned by store_, not by the test, and is taken afresh whenever the store is
    // opened again.
    CheckRegister* reg_ = nullptr;
};

// The directory is created before the store that points into it; the previous row's store and
// directory are replaced here.
void TestCheckRegister::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<CheckStore>(dir_->filePath(QStringLiteral("history.sqlite")),
                                          ArchiveServerSettings{});
    reg_ = store_->open();
    QVERIFY2(reg_, qPrintable(store_->error()));
    // Default server settings mean the store works on the local archive file, not on a shared
    // server.
    QVERIFY(!store_->isShared());
}

// b is saved first, yet the list comes back with a first, ordered by serial number. Each save
// writes a new uuid into the object it was given.
void TestCheckRegister::standardsAreAddedAndRenewed() {
    CheckStandard b = tile(QStringLiteral("B-2"));
    CheckStandard a = tile(QStringLiteral("A-1"));
    QVERIFY(reg_->save(b, QStringLiteral("Li Wei"), QDateTime::currentDateTimeUtc()));
    QVERIFY(reg_->save(a, QStringLiteral("Li Wei"), QDateTime::currentDateTimeUtc()));
    QVERIFY(!a.uuid.isEmpty());
    QVERIFY(a.uuid != b.uuid);
    auto list = reg_->standards();
    QVERIFY(list);
    QCOMPARE(*list, (QList<CheckStandard>{a, b})); // by serial number

    // A renewed certificate replaces the old one under the same uuid.
    a.certified = {92.0, 87.6, 99.5};
    a.expiresOn = QDate(2028, 1, 5);
    // Saving under the existing uuid replaces the entry, so the count stays at 2 and A-1 still
    // sorts first.
    QVERIFY(reg_->save(a, QStringLiteral("Zhang"), QDateTime::currentDateTimeUtc()));
    list = reg_->standards();
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->first(), a);

    // Opening the archive again finds the same register.
    store_->close();
    reg_ = store_->open();
    QCOMPARE(*reg_->standards(), (QList<CheckStandard>{a, b}));
}

// A second standard with a serial number already registered is refused. Its uuid is left empty and
// the register still holds one entry.
void TestCheckRegister::aSerialNumberIsTakenOnce() {
    CheckStandard first = tile(QStringLiteral("A-1"));
    CheckStandard second = tile(QStringLiteral("A-1"));
    QVERIFY(reg_->save(first, QString(), QDateTime::currentDateTimeUtc()));
    QVERIFY(!reg_->save(second, QString(), QDateTime::currentDateTimeUtc()));
    QVERIFY(second.uuid.isEmpty());
    QCOMPARE(reg_->standards()->size(), 1);
}

// A recorded check keeps the standard as it was at the time of the check. Renewing the certificate
// with all-50 values afterwards does not reach into the record.
void TestCheckRegister::aCheckReadsBackAsRecorded() {
    CheckStandard s = tile(QStringLiteral("A-1"));
    QVERIFY(reg_->save(s, QString(), QDateTime::currentDateTimeUtc()));
    const InstrumentCheck c = checkOf(s, QStringLiteral("qc-1"), T0, true);
    QVERIFY2(reg_->record(c), qPrintable(reg_->error()));
    // The certificate renewed afterwards does not rewrite what was checked against.
    CheckStandard renewed = s;
    renewed.certified = {50.0, 50.0, 50.0};
    QVERIFY(reg_->save(renewed, QString(), QDateTime::currentDateTimeUtc()));

    const auto found = reg_->checks({});
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    InstrumentCheck expected = c;
    // The record keeps of the standard what the check was measured against.
    expected.standard.description.clear();
    expected.standard.uncertainty = 0.0;
    expected.standard.issuedOn = QDate();
    QCOMPARE(found->first(), expected);
}

// Each statement tries to alter the archive tables directly, going around the register.
void TestCheckRegister::aRecordedCheckCannotBeChangedOrRemoved_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("turning a failed check into a passed one")
        << "UPDATE instrument_checks SET passed = 1";
    QTest::newRow("removing it") << "DELETE FROM instrument_checks";
    QTest::newRow("changing an event") << "UPDATE instrument_events SET detail = 'x'";
    QTest::newRow("removing an event") << "DELETE FROM instrument_events";
}

// Records a failed check and a calibration event, then runs the statement on a separate connection
// and expects the database to reject it.
void TestCheckRegister::aRecordedCheckCannotBeChangedOrRemoved() {
    QFETCH(QString, statement);
    CheckStandard s = tile(QStringLiteral("A-1"));
    QVERIFY(reg_->save(s, QString(), QDateTime::currentDateTimeUtc()));
    QVERIFY(reg_->record(checkOf(s, QStringLiteral("qc-1"), T0, false)));
    InstrumentEvent e;
    e.uuid = newArchiveUuid();
    e.happenedAtUtc = QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC);
    e.station = QStringLiteral("qc-1");
    e.kind = InstrumentEventKinds::Calibration;
    e.succeeded = true;
    QVERIFY(reg_->record(e));

    // Through a connection of its own, as anyone with the file could.
    {
        // The inner block ends db and q before removeDatabase, because Qt expects no live handle
        // to a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
        db.setDatabaseName(dir_->filePath(QStringLiteral("history.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(!q.exec(statement));
        // The rejection is recognised by its error text naming the tables as append-only.
        QVERIFY(q.lastError().text().contains(QLatin1String("append-only")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
    // The check still reads back as failed and the event is still there, so the statement changed
    // nothing.
    QCOMPARE(reg_->checks({})->first().passed, false);
    QCOMPARE(reg_->events(QStringLiteral("qc-1"))->size(), 1);
}

// Each row asks, at a given time and for a given station, which of the four recorded checks should
// come back.
void TestCheckRegister::lastPassingCheck_data() {
    QTest::addColumn<qint64>("askedAt");
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("expected"); // index into the recorded checks, -1: none
    // Recorded: 0 qc-1 passed at T0, 1 qc-1 failed at T0+1d, 2 qc-2 passed at
    // T0+2d, 3 qc-1 passed at T0+3d.
    QTest::newRow("before any check") << T0 - 1 << "qc-1" << -1;
    // The failed check at T0+1d is newer but does not count, so the passed one at T0 is still the
    // answer.
    QTest::newRow("a failed check does not replace the passed one") << T0 + Day << "qc-1" << 0;
    // At T0+2d the newest passing check is qc-2's, which belongs to another station, so qc-1's
    // check at T0 remains.
    QTest::newRow("another station's check does not count") << T0 + 2 * Day << "qc-1" << 0;
    // At T0+4d all four checks exist, and the passed check at T0+3d is qc-1's newest.
    QTest::newRow("the newest passing one") << T0 + 4 * Day << "qc-1" << 3;
    QTest::newRow("the other station") << T0 + 4 * Day << "qc-2" << 2;
    QTest::newRow("a station never checked") << T0 + 4 * Day << "qc-3" << -1;
}

void TestCheckRegister::lastPassingCheck() {
    QFETCH(qint64, askedAt);
    QFETCH(QString, station);
    QFETCH(int, expected);
    CheckStandard s = tile(QStringLiteral("A-1"));
    QVERIFY(reg_->save(s, QString(), QDateTime::currentDateTimeUtc()));
    const QList<InstrumentCheck> recorded = {
        checkOf(s, QStringLiteral("qc-1"), T0, true),
        checkOf(s, QStringLiteral("qc-1"), T0 + Day, false),
        checkOf(s, QStringLiteral("qc-2"), T0 + 2 * Day, true),
        checkOf(s, QStringLiteral("qc-1"), T0 + 3 * Day, true)};
    for (const InstrumentCheck& c : recorded)
        QVERIFY(reg_->record(c));
    // The question time is built as a UTC QDateTime from the row's milliseconds.
    const auto last =
        reg_->lastPassingCheck(station, QDateTime::fromMSecsSinceEpoch(askedAt, Qt::UTC));
    // Finding no check is an ordinary answer, not an error, so the error text stays empty in every
    // row.
    QVERIFY(reg_->error().isEmpty());
    if (expected < 0)
        QVERIFY(!last);
    else
        QCOMPARE(last->uuid, recorded[expected].uuid);
}

// A zero from or to leaves that bound unset. Outcome 0 takes every check, 1 passed ones only and 2
// failed ones only, as the rows show. Results come newest first.
void TestCheckRegister::filters_data() {
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QList<int>>("expected"); // newest first
    QTest::newRow("everything") << 0LL << 0LL << ""
                                << "" << 0 << QList<int>{3, 2, 1, 0};
    QTest::newRow("failed only") << 0LL << 0LL << ""
                                 << "" << 2 << QList<int>{1};
    QTest::newRow("passed at qc-1") << 0LL << 0LL << "qc-1"
                                    << "" << 1 << QList<int>{3, 0};
    // From T0+1d up to T0+3d: checks 1 and 2 fall inside, and check 3, exactly at the end, is left
    // out.
    QTest::newRow("a time range, the end excluded") << T0 + Day << T0 + 3 * Day << ""
                                                    << "" << 0 << QList<int>{2, 1};
    // Only check 2 was made against the B-2 standard.
    QTest::newRow("by standard") << 0LL << 0LL << ""
                                 << "B-2" << 0 << QList<int>{2};
    // A serial number with no checks gives an empty list, not a failure.
    QTest::newRow("a standard never used") << 0LL << 0LL << ""
                                           << "Z-9" << 0 << QList<int>{};
}

void TestCheckRegister::filters() {
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QString, station);
    QFETCH(QString, serial);
    QFETCH(int, outcome);
    QFETCH(QList<int>, expected);
    CheckStandard a = tile(QStringLiteral("A-1"));
    CheckStandard b = tile(QStringLiteral("B-2"));
    QVERIFY(reg_->save(a, QString(), QDateTime::currentDateTimeUtc()));
    QVERIFY(reg_->save(b, QString(), QDateTime::currentDateTimeUtc()));
    const QList<InstrumentCheck> recorded = {
        checkOf(a, QStringLiteral("qc-1"), T0, true),
        checkOf(a, QStringLiteral("qc-1"), T0 + Day, false),
        checkOf(b, QStringLiteral("qc-2"), T0 + 2 * Day, true),
        checkOf(a, QStringLiteral("qc-1"), T0 + 3 * Day, true)};
    for (const InstrumentCheck& c : recorded)
        QVERIFY(reg_->record(c));
    CheckFilter filter;
    // A zero bound is left unset rather than turned into the epoch.
    if (from)
        filter.fromUtc = QDateTime::fromMSecsSinceEpoch(from, Qt::UTC);
    if (to)
        filter.toUtc = QDateTime::fromMSecsSinceEpoch(to, Qt::UTC);
    filter.station = station;
    filter.standardSerial = serial;
    filter.outcome = CheckFilter::Outcome(outcome);
    const auto found = reg_->checks(filter);
    QVERIFY(found);
    QStringList got;
    for (const InstrumentCheck& c : *found)
        got << c.uuid;
    QStringList want;
    for (int i : expected)
        want << recorded[i].uuid;
    // Comparing uuid lists checks both which checks matched and their order.
    QCOMPARE(got, want);
}

QTEST_GUILESS_MAIN(TestCheckRegister)
#include "tst_checkregister.moc"
