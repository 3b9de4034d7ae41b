// Two stations on one plant server: a standard one registers is the other's
// too, each records its own checks, both see every check, and each is vouched
// for only by its own.
#include "archive/ArchivedReading.h"
#include "archive/PgTestCluster.h"
#include "checks/CheckStore.h"

#include <QTemporaryDir>
#include <QTest>

class TestCheckServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void twoStationsShareTheRegister();
    void serverAwayIsSaid();

private:
    PgTestCluster cluster_{QString()};
    QTemporaryDir dir_;
    ArchiveServerSettings server_;
};

void TestCheckServer::initTestCase() {
    cluster_ = PgTestCluster::ofTests();
    QVERIFY2(cluster_.isValid(),
             "no test cluster: ctest starts it (archive_pg_cluster_start), or run "
             "scripts/pg-test-cluster.sh start " TAVRIN_PG_CLUSTER_STATE);
    QString error;
    QVERIFY2(cluster_.createDatabase(QStringLiteral("instrument_checks"), &error),
             qPrintable(error));
    server_ = cluster_.station(QStringLiteral("instrument_checks"));
}

void TestCheckServer::twoStationsShareTheRegister() {
    // Each station has a PC archive of its own; with a server neither is used.
    CheckStore first(dir_.filePath(QStringLiteral("qc-1.sqlite")), server_);
    CheckStore second(dir_.filePath(QStringLiteral("qc-2.sqlite")), server_);
    QVERIFY(first.isShared());
    CheckRegister* one = first.open();
    QVERIFY2(one, qPrintable(first.error()));
    CheckRegister* two = second.open();
    QVERIFY2(two, qPrintable(second.error()));

    CheckStandard tile;
    tile.serialNo = QStringLiteral("TILE-7");
    tile.certified = {92.0, 88.5, 97.1};
    tile.uncertainty = 0.5;
    tile.issuedOn = QDate(2026, 1, 1);
    tile.expiresOn = QDate(2099, 1, 1);
    QVERIFY2(one->save(tile, QStringLiteral("Li Wei"), QDateTime::currentDateTimeUtc()),
             qPrintable(one->error()));
    QCOMPARE(*two->standards(), QList<CheckStandard>{tile});

    // The second station renews the certificate; the first sees the renewal.
    tile.expiresOn = QDate(2100, 1, 1);
    QVERIFY(two->save(tile, QStringLiteral("Zhang"), QDateTime::currentDateTimeUtc()));
    QCOMPARE(one->standards()->first().expiresOn, QDate(2100, 1, 1));
    // The same serial number cannot be registered twice, whichever station tries.
    CheckStandard copy = tile;
    copy.uuid.clear();
    QVERIFY(!two->save(copy, QString(), QDateTime::currentDateTimeUtc()));

    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentDateTimeUtc().toMSecsSinceEpoch(), Qt::UTC);
    InstrumentCheck passed;
    passed.uuid = newArchiveUuid();
    passed.checkedAtUtc = now.addSecs(-120);
    passed.station = QStringLiteral("qc-1");
    passed.operatorName = QStringLiteral("Li Wei");
    passed.instrumentModel = QStringLiteral("VK300");
    passed.standard = tile;
    passed.readings = {{92.1, 88.4, 97.0}};
    passed.means = {92.1, 88.4, 97.0};
    passed.passed = true;
    InstrumentCheck failed = passed;
    failed.uuid = newArchiveUuid();
    failed.checkedAtUtc = now.addSecs(-60);
    failed.station = QStringLiteral("qc-2");
    failed.means = {93.5, 88.4, 97.0};
    failed.passed = false;
    QVERIFY2(one->record(passed), qPrintable(one->error()));
    QVERIFY2(two->record(failed), qPrintable(two->error()));

    const auto seenByFirst = one->checks({});
    QVERIFY(seenByFirst);
    QCOMPARE(seenByFirst->size(), 2);
    QCOMPARE(seenByFirst->at(0).uuid, failed.uuid);
    QCOMPARE(seenByFirst->at(1).uuid, passed.uuid);
    QCOMPARE(seenByFirst->at(1).readings, passed.readings);
    QCOMPARE(seenByFirst->at(0).means, failed.means);

    // The first station's check vouches for its own instrument only.
    QCOMPARE(two->lastPassingCheck(QStringLiteral("qc-1"), now)->uuid, passed.uuid);
    QVERIFY(!two->lastPassingCheck(QStringLiteral("qc-2"), now));
    QVERIFY(two->error().isEmpty());
}

void TestCheckServer::serverAwayIsSaid() {
    ArchiveServerSettings away = server_;
    away.port = 1; // nothing listens there
    away.host = QStringLiteral("127.0.0.1");
    CheckStore store(dir_.filePath(QStringLiteral("qc-3.sqlite")), away);
    QVERIFY(!store.open());
    QVERIFY(store.error().contains(away.identity()));
}

QTEST_GUILESS_MAIN(TestCheckServer)
#include "tst_checkserver.moc"
