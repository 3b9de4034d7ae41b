// The History window reading a plant's server (a private PostgreSQL cluster
// started for the tests) beside this PC's archive: the server holds every
// station's readings, the PC only its own.
#include "HistoryFixture.h"

#include "archive/PgTestCluster.h"
#include "archive/ServerArchive.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryForm.h"
#include "history/HistoryReadingsModel.h"
#include "reports/CsvExport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace HistoryFixture;

Q_DECLARE_METATYPE(HistorySource)

namespace {

QList<QueuedReading> queued(const QList<ArchivedReading>& readings) {
    QList<QueuedReading> list;
    qint64 seq = 0;
    for (const ArchivedReading& r : readings)
        list.append({++seq, r});
    return list;
}

struct Window {
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    HistoryForm form;

    Window(const QString& archive, const ArchiveServerSettings& server)
        : form(archive, server, prompter, dialogs, {}) {
        HistoryFilterBox& box = *form.FilterBox;
        box.FromCheck->setChecked(false);
        box.ToCheck->setChecked(false);
    }
    void choose(HistorySource source) {
        form.SourceCombo->setCurrentIndex(form.SourceCombo->findData(int(source)));
    }
};

#define WAIT_IDLE(w) QTRY_VERIFY_WITH_TIMEOUT(!(w).form.isBusy(), 60000)

} // namespace

class TestHistoryServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void filtersOnEitherArchive_data();
    void filtersOnEitherArchive();
    void csvFromTheServer();
    void serverAwayIsToldAndThisPcStillReads();

private:
    PgTestCluster cluster_{QString()};
    QTemporaryDir dir_;
    QString pcArchive_;
    ArchiveServerSettings server_;
};

void TestHistoryServer::initTestCase() {
    cluster_ = PgTestCluster::ofTests();
    QVERIFY2(cluster_.isValid(),
             "no test cluster: ctest starts it (archive_pg_cluster_start), or run "
             "scripts/pg-test-cluster.sh start " TAVRIN_PG_CLUSTER_STATE);
    QString error;
    QVERIFY2(cluster_.createDatabase(QStringLiteral("history_window"), &error), qPrintable(error));
    server_ = cluster_.station(QStringLiteral("history_window"));
    ServerArchive server(server_);
    const ServerOutcome written = server.insert(queued(readings()));
    QVERIFY2(written.ok(), qPrintable(written.detail));
    // This PC is station qc-1: it has only its own readings.
    QList<ArchivedReading> own;
    for (const ArchivedReading& r : readings())
        if (r.station == QLatin1String("qc-1"))
            own << r;
    pcArchive_ = archiveWith(dir_, own);
    QVERIFY(!pcArchive_.isEmpty());
}

void TestHistoryServer::filtersOnEitherArchive_data() {
    QTest::addColumn<HistorySource>("source");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("expected");
    const QDate none;
    QTest::newRow("this PC: its own readings")
        << HistorySource::ThisPc << none << QString() << QString() << QStringList{"a", "b", "e"};
    QTest::newRow("the server: every station's")
        << HistorySource::PlantServer << none << QString() << QString()
        << QStringList{"d", "a", "b", "c", "e"};
    QTest::newRow("the server: another station")
        << HistorySource::PlantServer << none << QString() << "qc-2" << QStringList{"d", "c"};
    QTest::newRow("this PC: another station is not here")
        << HistorySource::ThisPc << none << QString() << "qc-2" << QStringList{};
    QTest::newRow("the server: product name part in Chinese, letter case")
        << HistorySource::PlantServer << none << "MATTE 哑光" << QString() << QStringList{"c"};
    QTest::newRow("the server: quotes and percent are literal")
        << HistorySource::PlantServer << none << "\"A\", 50%" << QString() << QStringList{"d"};
    QTest::newRow("the server: from a local day")
        << HistorySource::PlantServer << QDate(2026, 3, 2) << QString() << QString()
        << QStringList{"c", "e"};
}

void TestHistoryServer::filtersOnEitherArchive() {
    QFETCH(HistorySource, source);
    QFETCH(QDate, from);
    QFETCH(QString, product);
    QFETCH(QString, station);
    QFETCH(QStringList, expected);

    Window w(pcArchive_, server_);
    QVERIFY(!w.form.SourceCombo->isHidden());
    w.choose(source);
    HistoryFilterBox& box = *w.form.FilterBox;
    box.FromCheck->setChecked(from.isValid());
    if (from.isValid())
        box.FromDate->setDate(from);
    box.ProductText->setText(product);
    box.StationText->setText(station);
    w.form.search();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList());
    QCOMPARE(namesOf(w.form.model().readings()), expected);
    QCOMPARE(w.form.model().total(), qint64(expected.size()));
}

void TestHistoryServer::csvFromTheServer() {
    Window w(pcArchive_, server_);
    w.choose(HistorySource::PlantServer);
    w.form.FilterBox->StationText->setText(QStringLiteral("qc-2"));
    w.form.search();
    WAIT_IDLE(w);
    const QString path = dir_.filePath(QStringLiteral("server.csv"));
    w.dialogs.choose(path);
    w.form.exportCsv();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList{CsvExport::exportedMessage(2, path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // header, d, c, and after the last CR LF
    QVERIFY(lines[1].contains(",qc-2,carol,VK100S,"));
    QVERIFY(lines[1].contains(",\"Panel \"\"A\"\", 50%\",d,,90,,,"));
    QVERIFY(lines[2].contains(",PX-9000,Matte \xE5\x93\x91\xE5\x85\x89 panel,c,11,84,96,OK,"));
}

void TestHistoryServer::serverAwayIsToldAndThisPcStillReads() {
    ArchiveServerSettings away = server_;
    away.host = dir_.filePath(QStringLiteral("no-server-here"));
    Window w(pcArchive_, away);
    w.choose(HistorySource::PlantServer);
    w.form.search();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.shown().size(), 1);
    QVERIFY2(w.prompter.texts().first().startsWith(HistoryForm::unreadableMessage(QString())),
             qPrintable(w.prompter.texts().first()));
    QCOMPARE(w.form.model().total(), qint64(0));

    w.prompter.clear();
    w.choose(HistorySource::ThisPc);
    w.form.search();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList());
    QCOMPARE(namesOf(w.form.model().readings()), (QStringList{"a", "b", "e"}));
}

int main(int argc, char** argv) {
    // Before anything reads the local time zone.
    qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    TestHistoryServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historyserver.moc"
