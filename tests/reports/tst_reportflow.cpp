// The order of the export's and the report's requests, and what the user is
// told when one of them fails, against a scripted stand-in for the helper
// that refuses the requests a test names.

#include "ReportTestSupport.h"

#include "documents/PrintInfo.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "workbook/WorkbookClient.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportTest;

namespace {

// Logs every request's first two fields; refuses those listed in $FAIL.
const char* const FakeHelper = R"(#!/bin/sh
while IFS= read -r line; do
  command="${line%%	*}"
  echo "$command" >> "$FAKE_SHEET_LOG"
  case "$command" in
    write|values) count=$(echo "$line" | cut -f4); i=0
           while [ "$i" -lt "$count" ]; do read -r data; i=$((i+1)); done ;;
    chart) count=$(echo "$line" | cut -f10); i=0
           while [ "$i" -lt "$count" ]; do read -r data; i=$((i+1)); done ;;
  esac
  case " $FAIL " in
    *" $command "*) printf 'error\t%s refused by the test\n' "$command"; continue ;;
  esac
  case "$command" in
    template) printf 'ok\t3\topened\n' ;;
    margins) printf 'ok\t42.52\t42.52\t42.52\t51.02\n' ;;
    *) printf 'ok\n' ;;
  esac
done
)";

} // namespace

// Each test runs the export or the report against the shell script in FakeHelper. It then checks
// the request names the script logged, the messages given through ScriptedPrompter, and the
// enable/disable calls recorded on the main window.
class TestReportFlow : public QObject {
    Q_OBJECT

private:
    // Holds the script and the request log, and is removed with them after the test case.
    QTemporaryDir dir_;
    QString helper_;
    // The script appends one line per request to this file, holding the text before the first tab.
    QString log_;
    QStringList requests();
    bool exportWith(const QString& fail, ScriptedPrompter& prompter, RecordedMainWindow& window);
    bool reportWith(const QString& fail, ScriptedPrompter& prompter, RecordedMainWindow& window);

private Q_SLOTS:
    void initTestCase();
    void init();
    void exportSendsItsRequestsInOrder();
    void exportThatCannotSaveSaysSoAndCloses();
    void reportSendsItsRequestsInOrder();
    void reportWithoutChartIsPrintedAndSaid();
    void reportThatCannotPrintSaysSoAndCloses();
    void reportWhosePageSetupFailsIsStillPrinted_data();
    void reportWhosePageSetupFailsIsStillPrinted();
    void reportFailingWhileFillingStopsThere();
};

// The script must be owner-executable so the client can run it. FAKE_SHEET_LOG is put into this
// process's environment so the helper inherits it when launched.
void TestReportFlow::initTestCase() {
    QVERIFY(dir_.isValid());
    helper_ = dir_.filePath(QStringLiteral("fake-sheet"));
    QFile f(helper_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(FakeHelper);
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    log_ = dir_.filePath(QStringLiteral("requests.log"));
    qputenv("FAKE_SHEET_LOG", log_.toUtf8());
}

// The script only ever appends with >>, so the log is removed before each test so that requests()
// sees that test's requests alone.
void TestReportFlow::init() {
    QFile::remove(log_);
}

// Gives an empty list when nothing was logged, for example when the helper never ran. Blank lines
// are dropped.
QStringList TestReportFlow::requests() {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs one export of selected rows and gives the bool carried by its finished signal. It gives
// false if finished does not arrive within 20 seconds.
bool TestReportFlow::exportWith(const QString& fail, ScriptedPrompter& prompter,
                                RecordedMainWindow& window) {
    // Set before the client exists, so the helper process it starts inherits this list. The script
    // matches it as space-separated request names, and an empty string refuses nothing.
    qputenv("FAIL", fail.toUtf8());
    WorkbookClient client({helper_, {}, 5, 5, 5});
    MeasureTable table;
    fillTable(table, 4, {2, 3});
    ScriptedFileDialogs dialogs;
    // The save dialog answers with this path, which is why the failure message is expected to end
    // in "out.xls was not written.".
    dialogs.choose(dir_.filePath(QStringLiteral("out.xls")));
    SpreadsheetExport exporter(table, client, prompter, dialogs, window, dir_.path());
    QSignalSpy done(&exporter, &SpreadsheetExport::finished);
    exporter.ExportSelectedRows();
    if (!done.wait(20000))
        return false;
    // The first argument of the first finished emission, which is the job's success flag.
    return done.first().first().toBool();
}

// Same as exportWith, but for a printed report whose print dialog picks the printer named here.
bool TestReportFlow::reportWith(const QString& fail, ScriptedPrompter& prompter,
                                RecordedMainWindow& window) {
    qputenv("FAIL", fail.toUtf8());
    WorkbookClient client({helper_, {}, 5, 5, 5});
    MeasureTable table;
    fillTable(table, 4, {2, 3}, {3});
    PrintInfo info;
    Tolerance tolerance;
    ScriptedFileDialogs dialogs;
    dialogs.choosePrinterNamed(QStringLiteral("Lab printer"));
    PrintedReport report(table, info, tolerance, client, prompter, dialogs, window, dir_.path());
    QSignalSpy done(&report, &PrintedReport::finished);
    report.PrintSelectedRows();
    if (!done.wait(20000))
        return false;
    return done.first().first().toBool();
}

// The export fills the sheet with a single "values" request, not "write". With nothing refused, it
// reports success through the one completion message, matched here character for character.
void TestReportFlow::exportSendsItsRequestsInOrder() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(exportWith(QString(), prompter, window));
    QCOMPARE(requests(),
             (QStringList{"start", "template", "values", "borders", "saveas", "close"}));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Data export is completed！")});
}

// A refused save still makes the export close the workbook and re-enable the window. It gives one
// message built from a heading, the helper's error text and the path not written.
void TestReportFlow::exportThatCannotSaveSaysSoAndCloses() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(!exportWith(QStringLiteral("saveas"), prompter, window));
    QCOMPARE(requests().last(), QStringLiteral("close"));
    QCOMPARE(prompter.texts().size(), 1);
    const QString text = prompter.texts().front();
    QVERIFY2(text.startsWith(QLatin1String("Data export failed!\n\nSaving ")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("saveas refused by the test")), qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1String("out.xls was not written.")), qPrintable(text));
    QCOMPARE(window.enabledCalls, (QList<bool>{false, true}));
}

// A full successful report sends exactly these 22 requests in this order and shows no message at
// all.
void TestReportFlow::reportSendsItsRequestsInOrder() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(reportWith(QString(), prompter, window));
    QCOMPARE(requests(),
             (QStringList{"start",        "template",  "write",     "write",     "write",
                          "numberformat", "borders",   "rowheight", "rowheight", "rowheight",
                          "rowheight",    "rowheight", "rowheight", "margins",   "chart",
                          "write",        "style",     "style",     "printarea", "titlerows",
                          "print",        "close"}));
    QVERIFY(prompter.shown().isEmpty());
    QCOMPARE(window.enabledCalls, (QList<bool>{false, true}));
}

// A refused chart is not fatal: the report still prints, finished carries true, and one message
// says the chart is missing and quotes the helper's error.
void TestReportFlow::reportWithoutChartIsPrintedAndSaid() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(reportWith(QStringLiteral("chart"), prompter, window));
    QVERIFY(requests().contains(QStringLiteral("print")));
    QCOMPARE(prompter.texts().size(), 1);
    const QString text = prompter.texts().front();
    QVERIFY2(text.startsWith(QLatin1String("The report was printed without its chart.")),
             qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("chart refused by the test")), qPrintable(text));
    QCOMPARE(window.enabledCalls.last(), true);
}

// The message names the printer chosen in reportWith, and the workbook is still closed after the
// refused print.
void TestReportFlow::reportThatCannotPrintSaysSoAndCloses() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(!reportWith(QStringLiteral("print"), prompter, window));
    QCOMPARE(requests().last(), QStringLiteral("close"));
    QCOMPARE(prompter.texts().size(), 1);
    QVERIFY(prompter.texts().front().startsWith(QLatin1String("The report was not printed!")));
    QVERIFY(prompter.texts().front().contains(QLatin1String("Printing on Lab printer")));
    QCOMPARE(window.enabledCalls, (QList<bool>{false, true}));
}

// Each row refuses one page-setup step in turn.
void TestReportFlow::reportWhosePageSetupFailsIsStillPrinted_data() {
    QTest::addColumn<QString>("refused");
    QTest::newRow("heading texts") << "style";
    QTest::newRow("print area") << "printarea";
    QTest::newRow("title rows") << "titlerows";
}

// The page as the template has it is still a report: printed, and the
// following page steps still taken.
void TestReportFlow::reportWhosePageSetupFailsIsStillPrinted() {
    // Whichever of these steps is refused, the later steps are still sent ("titlerows" is
    // present), the job ends with print then close, and the user is told nothing.
    QFETCH(QString, refused);
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(reportWith(refused, prompter, window));
    const QStringList sent = requests();
    QVERIFY(sent.contains(QStringLiteral("titlerows")));
    QCOMPARE(sent.mid(sent.size() - 2), (QStringList{"print", "close"}));
    QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
    QCOMPARE(window.enabledCalls, (QList<bool>{false, true}));
}

// A step refused while filling the sheet ends the job before the chart and printing. The workbook
// is still closed, the message names the filling stage, and the window is re-enabled.
void TestReportFlow::reportFailingWhileFillingStopsThere() {
    ScriptedPrompter prompter;
    RecordedMainWindow window;
    QVERIFY(!reportWith(QStringLiteral("borders"), prompter, window));
    const QStringList sent = requests();
    QVERIFY(!sent.contains(QStringLiteral("chart")));
    QVERIFY(!sent.contains(QStringLiteral("print")));
    QCOMPARE(sent.last(), QStringLiteral("close"));
    QVERIFY(prompter.texts().front().contains(QLatin1String("Filling in the report")));
    QCOMPARE(window.enabledCalls.last(), true);
}

QTEST_MAIN(TestReportFlow)
#include "tst_reportflow.moc"
