// What SQLite's planner is told about the history filters' indexes on the
// PC's archive: the readings per value of each index's leading column,
// counted exactly also where a sample of the index's first entries would
// see only one value, and the plan that follows from it.
#include "archive/ArchiveSamples.h"
#include "archive/HistoryFilter.h"
#include "archive/LocalArchive.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Readings in time order, as an archive grows: one operator after another
// (a shift each), the two models taking turns, one document per 100.
constexpr int Readings = 2000;
constexpr int Operators = 4;

QList<ArchivedReading> shifts() {
    QList<ArchivedReading> readings;
    for (int n = 0; n < Readings; ++n) {
        ArchivedReading r = sampleReading(n);
        r.operatorName = QStringLiteral("op%1").arg(n / (Readings / Operators));
        r.instrumentModel = n % 2 == 0 ? QStringLiteral("VK300") : QStringLiteral("VK100");
        r.documentId = QStringLiteral("doc-%1").arg(n / 100);
        readings.append(r);
    }
    return readings;
}

QString statOf(QSqlDatabase& db, const QString& index) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = ?"));
    query.addBindValue(index);
    if (!query.exec() || !query.next())
        return QStringLiteral("(none: %1)").arg(query.lastError().text());
    return query.value(0).toString();
}

} // namespace

class TestFilterStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readingsPerValue_data();
    void readingsPerValue();
    void strongerFilterLeads();
    void emptyArchive();

private:
    QTemporaryDir dir_;
    std::unique_ptr<LocalArchive> archive_;
};

void TestFilterStatistics::initTestCase() {
    QVERIFY(dir_.isValid());
    archive_ = std::make_unique<LocalArchive>(dir_.filePath(QStringLiteral("history.sqlite")));
    QVERIFY2(archive_->isOpen(), qPrintable(archive_->error()));
    QVERIFY2(archive_->appendAll(shifts()), qPrintable(archive_->error()));
    QVERIFY(archive_->refreshStatistics());
}

void TestFilterStatistics::readingsPerValue_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("expected"); // readings, then readings per leading value
    QTest::newRow("operator, a shift each")
        << QStringLiteral("readings_by_operator") << QStringLiteral("2000 500");
    QTest::newRow("model, taking turns")
        << QStringLiteral("readings_by_instrument") << QStringLiteral("2000 1000");
    QTest::newRow("one station") << QStringLiteral("readings_by_station")
                                 << QStringLiteral("2000 2000");
    QTest::newRow("documents of 100")
        << QStringLiteral("readings_by_document") << QStringLiteral("2000 100");
    QTest::newRow("time, one value a reading")
        << QStringLiteral("readings_by_time") << QStringLiteral("2000 1");
    QTest::newRow("uuid, unique") << QStringLiteral("sqlite_autoindex_readings_1")
                                  << QStringLiteral("2000 1");
}

void TestFilterStatistics::readingsPerValue() {
    QFETCH(QString, index);
    QFETCH(QString, expected);
    const QString stat = statOf(archive_->database(), index);
    QCOMPARE(stat.section(QLatin1Char(' '), 0, 1), expected);
}

void TestFilterStatistics::strongerFilterLeads() {
    // An operator picks a quarter, a model half: the operator's index leads.
    QSqlQuery plan(archive_->database());
    plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*) FROM readings"
                                " WHERE operator_name = ? AND instrument_model = ?"));
    plan.addBindValue(QStringLiteral("op2"));
    plan.addBindValue(QStringLiteral("VK100"));
    QVERIFY2(plan.exec(), qPrintable(plan.lastError().text()));
    QString steps;
    while (plan.next())
        steps += plan.value(3).toString() + QLatin1Char('\n');
    QVERIFY2(steps.contains(QLatin1String("readings_by_operator")), qPrintable(steps));
}

void TestFilterStatistics::emptyArchive() {
    LocalArchive empty(dir_.filePath(QStringLiteral("empty.sqlite")));
    QVERIFY2(empty.isOpen(), qPrintable(empty.error()));
    QVERIFY(empty.refreshStatistics());
    // Nothing to count: the archive stays usable for appends.
    QVERIFY(empty.append(sampleReading(1)));
    QCOMPARE(empty.readingCount(), 1);
}

QTEST_GUILESS_MAIN(TestFilterStatistics)
#include "tst_filterstatistics.moc"
