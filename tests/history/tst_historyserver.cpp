// The History window reading a plant's server (a private PostgreSQL cluster
// started for the tests) beside this PC's archive: the server holds every
// station's readings, the PC only its own.
#include "HistoryFixture.h"

#include "archive/ArchiveSchema.h"
#include "archive/PgTestCluster.h"
#include "archive/ServerArchive.h"
#include "archive/SharedArchive.h"
#include "archive/SqlConnection.h"
#include "controlchart/ControlChartForm.h"
#include "history/HistoryChartInput.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryForm.h"
#include "history/HistoryReadingsModel.h"
#include "history/SavedLimitsLibrary.h"
#include "reports/CsvExport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace HistoryFixture;

Q_DECLARE_METATYPE(HistorySource)

namespace {

// Numbers the readings in list order, starting at 1; three readings get seq 1, 2 and 3. The result
// has the queued shape that ServerArchive::insert takes.
QList<QueuedReading> queued(const QList<ArchivedReading>& readings) {
    QList<QueuedReading> list;
    qint64 seq = 0;
    for (const ArchivedReading& r : readings)
        list.append({++seq, r});
    return list;
}

// Both server settings and this PC's archive path are passed, so the window can switch between the
// two sources through its source combo.
struct Window {
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    HistoryForm form;

    Window(const QString& archive, const ArchiveServerSettings& server)
        : form(archive, server, prompter, dialogs, {}) {
        // Both day bounds are unticked at construction, so each search covers every day unless a
        // data row ticks From.
        HistoryFilterBox& box = *form.FilterBox;
        box.FromCheck->setChecked(false);
        box.ToCheck->setChecked(false);
    }
    // Chooses the item by its data (the HistorySource value), not by its position or text, so it
    // keeps working whatever order or language the combo uses.
    void choose(HistorySource source) {
        form.SourceCombo->setCurrentIndex(form.SourceCombo->findData(int(source)));
    }
};

// Allows 60 seconds, three times the language test's limit, since these searches may go to the
// server.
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
    void savedLimitsAreSharedBetweenStations_data();
    void savedLimitsAreSharedBetweenStations();

private:
    // Starts as a cluster built from an empty string; initTestCase replaces it with the running
    // test cluster before anything connects.
    PgTestCluster cluster_{QString()};
    QTemporaryDir dir_;
    QString pcArchive_;
    ArchiveServerSettings server_;
};

// The order matters: the cluster must be valid before a database is created, and the server
// database is filled before this PC's archive is made from qc-1's readings alone.
void TestHistoryServer::initTestCase() {
    cluster_ = PgTestCluster::ofTests();
    QVERIFY2(cluster_.isValid(),
             "no test cluster: ctest starts it (archive_pg_cluster_start), or run "
             "scripts/pg-test-cluster.sh start " TAVRIN_PG_CLUSTER_STATE);
    QString error;
    QVERIFY2(cluster_.createDatabase(QStringLiteral("history_window"), &error), qPrintable(error));
    server_ = cluster_.station(QStringLiteral("history_window"));
    ServerArchive server(server_);
    // The server gets every station's readings; a failed insert stops the run and shows the
    // server's detail text.
    const ServerOutcome written = server.insert(queued(readings()));
    QVERIFY2(written.ok(), qPrintable(written.detail));
    // This PC is station qc-1: it has only its own readings.
    QList<ArchivedReading> own;
    // Only qc-1's readings are kept: a, b and e, the rows that the this-PC data rows expect.
    for (const ArchivedReading& r : readings())
        if (r.station == QLatin1String("qc-1"))
            own << r;
    pcArchive_ = archiveWith(dir_, own);
    QVERIFY(!pcArchive_.isEmpty());
}

// Each row picks a source and filters and gives the expected names in the order the model lists
// them, oldest first.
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
    // qc-2's readings are d and c; on the server they are found, while on this PC the same filter
    // finds nothing.
    QTest::newRow("the server: another station")
        << HistorySource::PlantServer << none << QString() << "qc-2" << QStringList{"d", "c"};
    QTest::newRow("this PC: another station is not here")
        << HistorySource::ThisPc << none << QString() << "qc-2" << QStringList{};
    // Only c matches, so the product filter matches part of the name, ignores letter case and
    // handles mixed Latin and Chinese text.
    QTest::newRow("the server: product name part in Chinese, letter case")
        << HistorySource::PlantServer << none << "MATTE 哑光" << QString() << QStringList{"c"};
    // A double quote, a comma and a percent sign find only d, so these characters are compared as
    // they are and not read as pattern symbols.
    QTest::newRow("the server: quotes and percent are literal")
        << HistorySource::PlantServer << none << "\"A\", 50%" << QString() << QStringList{"d"};
    // From is a local calendar day under the time zone set in main; only c and e were taken on or
    // after it in local time.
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
    // The source combo is shown because server settings are given.
    QVERIFY(!w.form.SourceCombo->isHidden());
    w.choose(source);
    HistoryFilterBox& box = *w.form.FilterBox;
    // A null QDate (the none value) leaves From unticked; otherwise the box is ticked and set to
    // the day.
    box.FromCheck->setChecked(from.isValid());
    if (from.isValid())
        box.FromDate->setDate(from);
    box.ProductText->setText(product);
    box.StationText->setText(station);
    w.form.search();
    WAIT_IDLE(w);
    // No prompt at all means the search raised no error.
    QCOMPARE(w.prompter.texts(), QStringList());
    QCOMPARE(namesOf(w.form.model().readings()), expected);
    // The total matches the number of rows listed, so no row limit cut the result short.
    QCOMPARE(w.form.model().total(), qint64(expected.size()));
}

void TestHistoryServer::csvFromTheServer() {
    Window w(pcArchive_, server_);
    w.choose(HistorySource::PlantServer);
    w.form.FilterBox->StationText->setText(QStringLiteral("qc-2"));
    w.form.search();
    WAIT_IDLE(w);
    // The path is scripted before exportCsv, which asks the file dialog for where to write.
    const QString path = dir_.filePath(QStringLiteral("server.csv"));
    w.dialogs.choose(path);
    w.form.exportCsv();
    WAIT_IDLE(w);
    // Exactly one message, saying two rows were written to the path: the filter for qc-2 left only
    // d and c.
    QCOMPARE(w.prompter.texts(), QStringList{CsvExport::exportedMessage(2, path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // header, d, c, and after the last CR LF
    QVERIFY(lines[1].contains(",qc-2,carol,VK100S,"));
    // The product name that contains quotes and a comma is written as one field, wrapped in quotes
    // with each inner quote doubled; the empty fields are values that reading lacks.
    QVERIFY(lines[1].contains(",\"Panel \"\"A\"\", 50%\",d,,90,,,"));
    QVERIFY(lines[2].contains(",PX-9000,Matte \xE5\x93\x91\xE5\x85\x89 panel,c,11,84,96,OK,"));
}

void TestHistoryServer::serverAwayIsToldAndThisPcStillReads() {
    // A copy of the working settings whose host is a path inside the temporary directory, where no
    // server listens, so connecting fails.
    ArchiveServerSettings away = server_;
    away.host = dir_.filePath(QStringLiteral("no-server-here"));
    Window w(pcArchive_, away);
    w.choose(HistorySource::PlantServer);
    w.form.search();
    WAIT_IDLE(w);
    // Exactly one message is shown. The test takes unreadableMessage with an empty detail as the
    // opening text that the full message starts with.
    QCOMPARE(w.prompter.shown().size(), 1);
    QVERIFY2(w.prompter.texts().first().startsWith(HistoryForm::unreadableMessage(QString())),
             qPrintable(w.prompter.texts().first()));
    // After the failure, the model lists nothing.
    QCOMPARE(w.form.model().total(), qint64(0));

    // Cleared so the check below sees only prompts from the this-PC search; the same window must
    // still read its own archive after the server failed.
    w.prompter.clear();
    w.choose(HistorySource::ThisPc);
    w.form.search();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList());
    QCOMPARE(namesOf(w.form.model().readings()), (QStringList{"a", "b", "e"}));
}

void TestHistoryServer::savedLimitsAreSharedBetweenStations_data() {
    QTest::addColumn<bool>("onServer");
    QTest::addColumn<int>("olderVersion"); // of the PC's archive before; 0: none
    QTest::newRow("this PC's archive") << false << 0;
    QTest::newRow("this PC's archive, made before saved limits") << false << 5;
    QTest::newRow("the plant server") << true << 0;
}

void TestHistoryServer::savedLimitsAreSharedBetweenStations() {
    QFETCH(bool, onServer);
    QFETCH(int, olderVersion);
    QTemporaryDir pc;
    QString error;
    // For the older-version row, the PC's archive file is first created with that older schema, so
    // the saves below run on a file made before saved limits existed.
    if (olderVersion > 0) {
        // The connection is scoped to this block, so it goes out of scope before the libraries
        // below open the same file.
        SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("older-archive"));
        connection.db().setDatabaseName(pc.filePath(QStringLiteral("history.sqlite")));
        QVERIFY(connection.db().open());
        const ArchiveSchema::Outcome made =
            ArchiveSchema::ensure(connection.db(), SqlDialect::Sqlite, olderVersion);
        QVERIFY2(made.ok, qPrintable(made.problem));
    }
    // The database name is taken from the current time in milliseconds, so each server row starts
    // with an empty library rather than limits left by an earlier row or run.
    const QString database = QStringLiteral("limits_%1").arg(QDateTime::currentMSecsSinceEpoch());
    if (onServer)
        QVERIFY2(cluster_.createDatabase(database, &error), qPrintable(error));
    // With onServer false the settings are empty, and the libraries use only the PC file.
    const ArchiveServerSettings server =
        onServer ? cluster_.station(database) : ArchiveServerSettings{};
    const QString file = pc.filePath(QStringLiteral("history.sqlite"));
    // Two stations, each with its own connection (on one PC they share the file).
    const LimitsLibrary first =
        SavedLimitsLibrary(std::make_shared<SharedArchive>(file, server), QStringLiteral("qc-1"),
                           [] { return QStringLiteral("Li"); });
    const LimitsLibrary second =
        SavedLimitsLibrary(std::make_shared<SharedArchive>(file, server), QStringLiteral("qc-2"),
                           [] { return QStringLiteral("Wu"); });

    NamedLimits line3;
    line3.name = QStringLiteral("Line 3 gloss");
    line3.angleDegrees = 60;
    line3.limits = {ChartKind::MeanRange, 5, 92.4, 1.8};
    line3.readings = 100;
    line3.baseline = QStringLiteral("points 1 to 20");
    // save returns an empty string on success and a problem text otherwise.
    QCOMPARE(first.save(line3), QString());
    NamedLimits anodised = line3;
    anodised.name = QStringLiteral("Anodised");
    anodised.angleDegrees = 20;
    anodised.limits = {ChartKind::IndividualsMovingRange, 1, 45.0, 0.9};
    QCOMPARE(second.save(anodised), QString());
    // Saved again under its name: the newer limits stand for it.
    line3.limits.centre = 93.1;
    // The second station saves under the first station's name. Reading back shows one entry with
    // centre 93.1 and station qc-2, so a save with an existing name replaces that entry, whichever
    // station makes it.
    QCOMPARE(second.save(line3), QString());

    QString problem;
    // An empty result means the read failed, and problem then holds the reason.
    const auto read = first.saved(&problem);
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(read->size(), 2);
    QCOMPARE((*read)[0].name, QStringLiteral("Anodised"));
    QCOMPARE((*read)[0].angleDegrees, 20);
    QCOMPARE((*read)[0].limits.kind, ChartKind::IndividualsMovingRange);
    QCOMPARE((*read)[0].savedBy, QStringLiteral("Wu"));
    QCOMPARE((*read)[1].name, QStringLiteral("Line 3 gloss"));
    QCOMPARE((*read)[1].limits.kind, ChartKind::MeanRange);
    QCOMPARE((*read)[1].limits.subgroupSize, 5);
    QCOMPARE((*read)[1].limits.centre, 93.1);
    // spreadCentre is still 1.8 because only the centre changed between the two saves.
    QCOMPARE((*read)[1].limits.spreadCentre, 1.8);
    QCOMPARE((*read)[1].readings, 100);
    QCOMPARE((*read)[1].station, QStringLiteral("qc-2"));

    // The chart window charts against the chosen limits, with their chart
    // and subgroup size, and names them.
    ArchivedReading reading;
    QList<ArchivedReading> readings;
    // Twenty readings, one minute apart in UTC, which is enough for four subgroups of five.
    for (int i = 0; i < 20; ++i) {
        reading.uuid = newArchiveUuid();
        reading.rowName = QStringLiteral("S%1").arg(i + 1);
        reading.takenAtUtc = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).addSecs(60 * i);
        // i % 3 cycles 0, 1, 2, so value60 cycles 92.0, 92.5, 93.0.
        reading.value60 = 92.0 + (i % 3) * 0.5;
        readings << reading;
    }
    const ChartInput input = HistoryChartInput(readings);
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    // The chart's input callback ignores the row scope and always returns the same twenty
    // readings.
    ControlChartForm form([input](RowScope) { return input; }, ControlChartForm::Origin::History,
                          dialogs, prompter);
    LimitsLibrary chooser = first;
    chooser.choose = [](QWidget*, const QStringList& items) -> std::optional<int> {
        return int(items.indexOf(items.filter(QStringLiteral("Line 3 gloss")).value(0)));
    };
    form.setLimitsLibrary(chooser);
    QVERIFY(form.UseLimitsCommand->isVisibleTo(&form));
    // Limits are first computed from the readings; clicking UseLimitsCommand then replaces them
    // with the chosen saved limits.
    form.RecomputeLimits();
    form.UseLimitsCommand->click();
    QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('|')));
    QCOMPARE(form.result().limitsName, QStringLiteral("Line 3 gloss"));
    QVERIFY(form.result().limits);
    QCOMPARE(form.result().limits->centre, 93.1);
    // The chart kind and subgroup size of 5 come from the saved limits, not from a choice made in
    // the form.
    QCOMPARE(form.result().points.kind, ChartKind::MeanRange);
    QCOMPARE(form.result().points.subgroupSize, 5);
    // The saved 60-degree angle shows as angle 1 in the chart form.
    QCOMPARE(form.angle(), 1);

    // Limits worked out here, saved from the window under a name of their own.
    chooser.askName = [](QWidget*, const QString&) -> std::optional<QString> {
        return QStringLiteral("  Line 4 ");
    };
    form.setLimitsLibrary(chooser);
    form.RecomputeLimits();
    // Copied before saving, so what the second station reads back can be compared with the limits
    // computed from these readings.
    const ControlLimits worked = *form.result().limits;
    form.SaveLimitsCommand->click();
    QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('|')));
    QCOMPARE(form.result().limitsName, QStringLiteral("Line 4"));
    // Read through the second station's library, so a save made through the first is visible to
    // the other station.
    const auto after = second.saved(&problem);
    QVERIFY2(after, qPrintable(problem));
    QCOMPARE(after->size(), 3);
    QCOMPARE((*after)[2].name, QStringLiteral("Line 4"));
    QCOMPARE((*after)[2].limits.centre, worked.centre);
    QCOMPARE((*after)[2].limits.spreadCentre, worked.spreadCentre);
    // readings records how many readings the limits came from: the twenty built above.
    QCOMPARE((*after)[2].readings, 20);
    // chooser is a copy of first, so the saver's name comes from the first library's callback.
    QCOMPARE((*after)[2].savedBy, QStringLiteral("Li"));
}

int main(int argc, char** argv) {
    // Before anything reads the local time zone.
    qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    TestHistoryServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historyserver.moc"
