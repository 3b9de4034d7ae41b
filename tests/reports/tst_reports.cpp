// The export and the printed report against the real LibreOffice, through
// the real spreadsheet helper; every file is read back by an independent
// reader (python3-xlrd, or zip + XML for .ods, pdftotext for PDF). One helper
// and its office serve all test functions.

#include "PrivateCups.h"
#include "ReportTestSupport.h"

#include "documents/PrintInfo.h"
#include "reports/PrintedReport.h"
#include "reports/ReportMessages.h"
#include "reports/SpreadsheetExport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "windows/ProcessForm.h"
#include "workbook/WorkbookClient.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ReportTest;

namespace {

// Three minutes, used both for starting the shared office and for every export or report to emit
// finished.
constexpr int JobTimeoutMs = 180000;
// A fixed day handed to the report through setToday, so that C7 and its serial number are known
// beforehand.
const QDate ReportDay(2024, 5, 17);

// Everything one command needs around it.
struct Desk {
    MeasureTable table;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    // enabledCalls records each enabling or disabling of the window. {false, true} means it was
    // disabled while the job ran and enabled again afterwards, and an empty list means no job
    // started.
    RecordedMainWindow window;
    PrintInfo info;
    Tolerance tolerance;

    Desk() {
        // "0042" keeps its zeros: the print information is written as text.
        info.texts = {QStringLiteral("0042"),     QStringLiteral("Northwind Coatings"),
                      QStringLiteral("QC Lab 2"), QStringLiteral("Li Wei"),
                      QStringLiteral("P-4471"),   QStringLiteral("Satin white 60")};
        // The tolerance later appears in J7 of the report as the number 1.5.
        tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
    }
};

// A missing "cells" key or a missing reference gives an empty object. So isEmpty() on the result
// means the reader found no such cell.
QJsonObject cellOf(const QJsonObject& book, const QString& ref) {
    return book.value(QStringLiteral("cells")).toObject().value(ref).toObject();
}

// Counts whole days from the spreadsheet serial-day base. The result is compared with
// QString::number of the double the reader gives for a date cell, so both are written without a
// fraction.
QString excelSerial(const QDate& date) {
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

private:
    // Each call makes a fresh install folder, so a test that removes or replaces a template
    // affects no other test.
    QString newTemplateFolder(bool withTemplates);
    // Drives an export to its end and returns the success flag of finished. It returns false
    // without waiting when no job started, which is how prompts, cancelling and a missing office
    // show up.
    bool runExport(Desk& desk, const QString& templates, WorkbookClient& client);
    bool runExport(Desk& desk, const QString& templates) {
        return runExport(desk, templates, *client_);
    }
    // Same for the printed report; a null client means the shared one.
    bool runReport(Desk& desk, const QString& templates, const PrinterChoice& printer,
                   const QStringList& copies, bool allRows, WorkbookClient* client = nullptr);
    // Checks that every cell of a rectangle has all four borders at value 1.
    void checkBlockBorders(const QJsonObject& book, const QString& firstColumn, int firstRow,
                           const QString& lastColumn, int lastRow);
    // Returns the file's bytes as hex, or an empty text when it cannot be opened; used to prove a
    // file was left untouched.
    QString fileContents(const QString& path);

    QTemporaryDir dir_;
    // Path of the spreadsheet helper program, taken from TAVRIN_SHEET; its absence skips the whole
    // case.
    QString helper_;
    QString shippedTemplates_;
    // The one client whose office is started in initTestCase and shared by all tests that do not
    // need a client of their own.
    std::unique_ptr<WorkbookClient> client_;
    PrivateCups cups_;
    // Reason the private CUPS server did not start; empty when it runs. reportOnCupsPrinter skips
    // on a non-empty reason.
    QString cupsMissing_;
    // Counter that gives each template folder its own "install<N>" name.
    int folders_ = 0;
    // Last value the export's progress bar showed, reset to -1 before each export.
    int lastBarValue_ = -1;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void exportNothingTicked();
    void exportCancelled();
    void exportOneTickedRow();
    void exportTickedRowsInOrder();
    void exportSixtyOnlyRow();
    void exportMissingTemplate();
    void exportFormatByExtension_data();
    void exportFormatByExtension();
    void exportWithoutOffice();
    void exportToUnwritableTarget_data();
    void exportToUnwritableTarget();
    void exportFromTemplateThatIsNoWorkbook();

    void reportNothingTicked();
    void reportPrinterCancelled();
    void reportTickedRows();
    void reportAllRows();
    void reportSixtyOnlyPlaceholders();
    void reportMissingTemplate();
    void reportOnCupsPrinter();
    void reportOnUnknownPrinter();
    void reportWithoutOffice();
    void reportFromTemplateThatIsNoWorkbook();
};

// Every missing outside piece (helper, office, independent reader) skips the case instead of
// failing it.
void TestReports::initTestCase() {
    helper_ = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SHEET"));
    if (helper_.isEmpty())
        QSKIP("tavrin-sheet was not built (the LibreOffice SDK, libreoffice-dev, is missing)");
    if (!QFileInfo(WorkbookClient::DefaultOfficeFolder + QStringLiteral("/soffice.bin")).exists())
        QSKIP("LibreOffice is not installed (libreoffice-calc)");
    const QString missing = readerMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("No independent reader: ") + missing));
    QVERIFY(dir_.isValid());
    // Keeps the temporary folder for inspection when TAVRIN_KEEP_TEST_FILES is set.
    if (qEnvironmentVariableIsSet("TAVRIN_KEEP_TEST_FILES")) { // to look at the files
        dir_.setAutoRemove(false);
        qInfo("Files kept in %s", qPrintable(dir_.path()));
    }
    shippedTemplates_ =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SOURCE_DIR")) +
        QStringLiteral("/Template");
    // The tests copy their templates from the source tree, so Output.xls must be there.
    QVERIFY(QFileInfo::exists(shippedTemplates_ + QStringLiteral("/Output.xls")));

    // The office reads CUPS_SERVER when it starts, so the server comes first.
    if (cups_.start(QStringLiteral("TavrinTest"), &cupsMissing_))
        qputenv("CUPS_SERVER", cups_.socketPath().toUtf8());
    else
        qInfo("Printing through CUPS is not tested: %s", qPrintable(cupsMissing_));

    // The second field of Settings is left empty here; the no-office tests set it to a program
    // folder that does not exist.
    client_ = std::make_unique<WorkbookClient>(WorkbookClient::Settings{helper_, {}, 120, 120, 30});
    bool ready = false;
    QString error;
    // Starts the office once. The callback sets either ready or an error, and
    // QTRY_VERIFY_WITH_TIMEOUT spins the event loop until one of them is set or the timeout
    // passes.
    client_->send({{QStringLiteral("start")}, {}}, [&](const WorkbookReply& r) {
        ready = r.ok;
        error = r.error;
    });
    QTRY_VERIFY_WITH_TIMEOUT(ready || !error.isEmpty(), JobTimeoutMs);
    QVERIFY2(ready, qPrintable(error));
}

// client_ stays null when initTestCase skipped before creating it, so only an existing client is
// shut down. CUPS is stopped after the office that uses it.
void TestReports::cleanupTestCase() {
    if (client_)
        client_->shutDown();
    cups_.stop();
}

// With withTemplates, both Output.xls and BOM.xls are copied into the new folder; without it the
// folder stays empty, for the missing-template tests.
QString TestReports::newTemplateFolder(bool withTemplates) {
    const QString folder = dir_.filePath(QStringLiteral("install%1/Template").arg(++folders_));
    QDir().mkpath(folder);
    if (withTemplates) {
        for (const char* name : {"Output.xls", "BOM.xls"})
            QFile::copy(shippedTemplates_ + QLatin1Char('/') + QLatin1String(name),
                        folder + QLatin1Char('/') + QLatin1String(name));
    }
    return folder;
}

QString TestReports::fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
}

bool TestReports::runExport(Desk& desk, const QString& templates, WorkbookClient& client) {
    SpreadsheetExport exporter(desk.table, client, desk.prompter, desk.dialogs, desk.window,
                               templates);
    // The spy is made before the export starts so that an early finished signal is not missed.
    QSignalSpy done(&exporter, &SpreadsheetExport::finished);
    lastBarValue_ = -1;
    exporter.ExportSelectedRows();
    // The progress form exists only once the export has started, so it is looked up and connected
    // after the call.
    if (auto* progress = desk.window.widget.findChild<ProcessForm*>()) {
        connect(progress->ProgressBar1, &QProgressBar::valueChanged, this,
                [this](int v) { lastBarValue_ = v; });
    }
    if (!exporter.isRunning())
        return false;
    if (!done.wait(JobTimeoutMs)) {
        qWarning("the export did not end");
        return false;
    }
    // The first argument of the first finished emission is the success flag.
    return done.first().first().toBool();
}

bool TestReports::runReport(Desk& desk, const QString& templates, const PrinterChoice& printer,
                            const QStringList& copies, bool allRows, WorkbookClient* client) {
    PrintedReport report(desk.table, desk.info, desk.tolerance, client ? *client : *client_,
                         desk.prompter, desk.dialogs, desk.window, templates);
    // The fixed day makes the date cell predictable.
    report.setToday([] { return ReportDay; });
    // Each path receives a copy of the filled report workbook before printing, and the tests read
    // these copies back.
    report.setCopiesBeforePrinting(copies);
    QSignalSpy done(&report, &PrintedReport::finished);
    // An empty output file means printing to the named printer; otherwise the printer dialog is
    // answered with printing to that file.
    if (printer.outputFile.isEmpty())
        desk.dialogs.choosePrinterNamed(printer.printerName);
    else
        desk.dialogs.choosePrintToFile(printer.outputFile);
    if (allRows)
        report.PrintAllRows();
    else
        report.PrintSelectedRows();
    if (!report.isRunning())
        return false;
    if (!done.wait(JobTimeoutMs)) {
        qWarning("the report did not end");
        return false;
    }
    return done.first().first().toBool();
}

void TestReports::checkBlockBorders(const QJsonObject& book, const QString& firstColumn,
                                    int firstRow, const QString& lastColumn, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r) {
        // Columns advance by character code from the first letter of each name, so only
        // single-letter columns such as A to K can be checked.
        for (QChar c = firstColumn.front(); c <= lastColumn.front(); c = QChar(c.unicode() + 1)) {
            const QString ref = QString(c) + QString::number(r);
            const QJsonArray borders = cellOf(book, ref).value(QStringLiteral("borders")).toArray();
            QCOMPARE(borders, (QJsonArray{1, 1, 1, 1}));
        }
    }
}

// ---- export -------------------------------------------------------------

void TestReports::exportNothingTicked() {
    // Five rows and none ticked.
    Desk desk;
    fillTable(desk.table, 5);
    SpreadsheetExport exporter(desk.table, *client_, desk.prompter, desk.dialogs, desk.window,
                               newTemplateFolder(true));
    exporter.ExportSelectedRows();
    // The message comes before any file dialog, the window is never disabled and no job runs.
    QCOMPARE(desk.prompter.texts(), QStringList{ReportMessages::NoSelection});
    QCOMPARE(desk.prompter.shown().front().title, QStringLiteral("Tavrin - Prompt"));
    QVERIFY(desk.dialogs.shown().isEmpty()); // before any dialog
    QVERIFY(desk.window.enabledCalls.isEmpty());
    QVERIFY(!exporter.isRunning());
}

void TestReports::exportCancelled() {
    Desk desk;
    fillTable(desk.table, 5, {2});
    // A client of its own shows whether the office was asked for at all.
    WorkbookClient idle(WorkbookClient::Settings{helper_, {}, 60, 60, 30});
    SpreadsheetExport exporter(desk.table, idle, desk.prompter, desk.dialogs, desk.window,
                               newTemplateFolder(true));
    // The next file dialog is answered with cancel.
    desk.dialogs.cancel();
    exporter.ExportSelectedRows();
    QCOMPARE(desk.dialogs.shown().size(), 1);
    const FileDialogRequest& shown = desk.dialogs.shown().front().request;
    QCOMPARE(shown.title, QStringLiteral("Save the file"));
    QCOMPARE(shown.filter, QStringLiteral("*.xls (*.xls)"));
    QVERIFY(shown.initialPath.isEmpty());
    // The dialog adds ".xls" to a bare name, so that it asks before
    // replacing an existing "name.xls".
    QCOMPARE(shown.defaultSuffix, QStringLiteral("xls"));
    QCOMPARE(shown.kind, FileKind::Exports);
    QVERIFY(desk.prompter.shown().isEmpty());
    QVERIFY(desk.window.enabledCalls.isEmpty());
    QVERIFY(!idle.isRunning());
}

void TestReports::exportOneTickedRow() {
    Desk desk;
    // Eight rows, only row 4 ticked; it becomes number 1 in row 2.
    fillTable(desk.table, 8, {4});
    const QString templates = newTemplateFolder(true);
    const QString target = dir_.filePath(QStringLiteral("one.xls"));
    desk.dialogs.choose(target);
    QVERIFY(runExport(desk, templates));
    // A successful export ends with this completion message, and the window is disabled and
    // enabled again.
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("Data export is completed！")});
    QCOMPARE(desk.window.enabledCalls, (QList<bool>{false, true}));

    QString error;
    const QJsonObject book = readWorkbook(target, &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    QCOMPARE(book.value(QStringLiteral("biff")).toInt(), 80); // BIFF8
    // One heading row and one data row.
    QCOMPARE(book.value(QStringLiteral("nrows")).toInt(), 2);
    QCOMPARE(cellOf(book, QStringLiteral("A2")).value(QStringLiteral("t")).toString(),
             QStringLiteral("number"));
    QCOMPARE(cellOf(book, QStringLiteral("A2")).value(QStringLiteral("v")).toDouble(), 1.0);
    QCOMPARE(cellOf(book, QStringLiteral("B2")).value(QStringLiteral("v")).toString(),
             QStringLiteral("S004"));
    QCOMPARE(cellOf(book, QStringLiteral("C2")).value(QStringLiteral("t")).toString(),
             QStringLiteral("number"));
    // The angle cells arrive as numbers, not as text.
    QCOMPARE(cellOf(book, QStringLiteral("C2")).value(QStringLiteral("v")).toDouble(), 84.5);
    QCOMPARE(cellOf(book, QStringLiteral("D2")).value(QStringLiteral("v")).toDouble(), 64.0);
    QCOMPARE(cellOf(book, QStringLiteral("E2")).value(QStringLiteral("v")).toDouble(), 94.1);
    checkBlockBorders(book, QStringLiteral("A"), 2, QStringLiteral("E"), 2);

    // The template's heading row, fonts and column widths are kept.
    const QJsonObject shipped = readWorkbook(shippedTemplates_ + QStringLiteral("/Output.xls"));
    // The heading cells must equal those of the shipped template and must not be empty, so the
    // template's heading row really was kept.
    for (const QString& ref : {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("E1")}) {
        QCOMPARE(cellOf(book, ref), cellOf(shipped, ref));
        QVERIFY(!cellOf(book, ref).value(QStringLiteral("v")).toString().isEmpty());
    }
    QCOMPARE(cellOf(book, QStringLiteral("A1")).value(QStringLiteral("bold")).toBool(), true);
    QCOMPARE(cellOf(book, QStringLiteral("B2")).value(QStringLiteral("font")).toString(),
             QStringLiteral("Arial"));
    // Widths come back within a rounding of the office (1/256 character).
    const QJsonObject widths = book.value(QStringLiteral("colwidths")).toObject();
    const QJsonObject shippedWidths = shipped.value(QStringLiteral("colwidths")).toObject();
    for (const QString& column :
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")})
        QVERIFY(qAbs(widths.value(column).toInt() - shippedWidths.value(column).toInt()) <= 8);
    // This also rules out equal default widths: B must really be wider than A.
    QVERIFY(widths.value(QStringLiteral("B")).toInt() > widths.value(QStringLiteral("A")).toInt());
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral(".~tavrin*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestReports::exportTickedRowsInOrder() {
    Desk desk;
    // Rows 3, 7 and 9 become sheet rows 2 to 4 with running numbers 1 to 3.
    fillTable(desk.table, 12, {3, 7, 9});
    const QString target = dir_.filePath(QStringLiteral("three.xls"));
    desk.dialogs.choose(target);
    QVERIFY(runExport(desk, newTemplateFolder(true)));
    const QJsonObject book = readWorkbook(target);
    QCOMPARE(book.value(QStringLiteral("nrows")).toInt(), 4);
    const QList<int> tableRows{3, 7, 9};
    for (int j = 1; j <= 3; ++j) {
        const QString row = QString::number(j + 1);
        const int r = tableRows[j - 1];
        QCOMPARE(cellOf(book, QStringLiteral("A") + row).value(QStringLiteral("v")).toDouble(),
                 double(j));
        QCOMPARE(cellOf(book, QStringLiteral("B") + row).value(QStringLiteral("v")).toString(),
                 QStringLiteral("S%1").arg(r, 3, 10, QLatin1Char('0')));
        QCOMPARE(cellOf(book, QStringLiteral("C") + row).value(QStringLiteral("v")).toDouble(),
                 value20(r).toDouble());
        QCOMPARE(cellOf(book, QStringLiteral("E") + row).value(QStringLiteral("v")).toDouble(),
                 value85(r).toDouble());
    }
    checkBlockBorders(book, QStringLiteral("A"), 2, QStringLiteral("E"), 4);
    // The cells below the block stay without borders.
    QVERIFY(cellOf(book, QStringLiteral("A5")).isEmpty());
    // Three rows: a step of 6667, the bar ends at its maximum.
    QCOMPARE(lastBarValue_, 20000);
}

void TestReports::exportSixtyOnlyRow() {
    Desk desk;
    // Row 2 lacks its 20° and 85° readings.
    fillTable(desk.table, 4, {2}, {2});
    const QString target = dir_.filePath(QStringLiteral("sixty.xls"));
    desk.dialogs.choose(target);
    QVERIFY(runExport(desk, newTemplateFolder(true)));
    const QJsonObject book = readWorkbook(target);
    // The backslash written for a missing angle arrives as text, while the kept 60° reading stays
    // a number.
    for (const QString& ref : {QStringLiteral("C2"), QStringLiteral("E2")}) {
        QCOMPARE(cellOf(book, ref).value(QStringLiteral("t")).toString(), QStringLiteral("text"));
        QCOMPARE(cellOf(book, ref).value(QStringLiteral("v")).toString(), QStringLiteral("\\"));
    }
    QCOMPARE(cellOf(book, QStringLiteral("D2")).value(QStringLiteral("t")).toString(),
             QStringLiteral("number"));
}

void TestReports::exportMissingTemplate() {
    Desk desk;
    fillTable(desk.table, 3, {1, 3});
    // The folder has no Output.xls, so the export has to create a blank one.
    const QString templates = newTemplateFolder(false);
    const QString target = dir_.filePath(QStringLiteral("blank.xls"));
    desk.dialogs.choose(target);
    QVERIFY(runExport(desk, templates));
    QCOMPARE(desk.prompter.texts(), QStringList{ReportMessages::ExportCompleted});

    const QString created = templates + QStringLiteral("/Output.xls");
    QVERIFY(QFileInfo::exists(created));
    const QJsonObject blank = readWorkbook(created);
    QCOMPARE(blank.value(QStringLiteral("biff")).toInt(), 80);
    // The created template keeps no rows, so the data goes only into the target.
    QCOMPARE(blank.value(QStringLiteral("nrows")).toInt(), 0); // stays blank

    const QJsonObject book = readWorkbook(target);
    // Ticked rows 1 and 3 fill rows 2 and 3, so the reader counts three rows. The heading cells in
    // row 1 stay empty because the template was blank.
    QCOMPARE(book.value(QStringLiteral("nrows")).toInt(), 3);
    for (const QString& ref : {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("E1")})
        QCOMPARE(cellOf(book, ref).value(QStringLiteral("t")).toString(), QStringLiteral("empty"));
    QCOMPARE(cellOf(book, QStringLiteral("B3")).value(QStringLiteral("v")).toString(),
             QStringLiteral("S003"));
}

void TestReports::exportFormatByExtension_data() {
    // Each row writes into a folder of its own so that entryList shows only the file this row
    // wrote.
    QTest::addColumn<QString>("folder"); // below this test's folder
    QTest::addColumn<QString>("name");   // as chosen in the dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("signature");
    // The first bytes the .xls rows expect; both .xlsx and .ods are zip files and begin with "PK".
    const QByteArray biff("\xD0\xCF\x11\xE0");
    QTest::newRow("xlsx") << "xlsx"
                          << "book.xlsx"
                          << "book.xlsx" << QByteArray("PK");
    QTest::newRow("ods") << "ods"
                         << "book.ods"
                         << "book.ods" << QByteArray("PK");
    QTest::newRow("no extension: .xls added") << "bare"
                                              << "book"
                                              << "book.xls" << biff;
    QTest::newRow("upper case") << "upper"
                                << "BOOK.XLS"
                                << "BOOK.XLS" << biff;
    // Any other extension is kept, and the file is BIFF8 all the same.
    QTest::newRow("another extension") << "other"
                                       << "book.txt"
                                       << "book.txt" << biff;
    // The dot in the folder name must not count as an extension of the bare name.
    QTest::newRow("folder with a dot, bare name") << "lab.2026"
                                                  << "book"
                                                  << "book.xls" << biff;
}

void TestReports::exportFormatByExtension() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, signature);
    Desk desk;
    fillTable(desk.table, 3, {2});
    const QDir into(dir_.filePath(QStringLiteral("formats/") + folder));
    QVERIFY(into.mkpath(QStringLiteral(".")));
    desk.dialogs.choose(into.filePath(name));
    QVERIFY(runExport(desk, newTemplateFolder(true)));
    // Exactly one file, under the expected name: no second file and no leftover.
    QCOMPARE(into.entryList(QDir::Files), QStringList{written});
    const QString target = into.filePath(written);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(signature.size()), signature);
    file.close();
    if (name.endsWith(QLatin1String(".xlsx"))) {
        // The reader takes the file by its name: check the cells as well.
        const QJsonObject book = readWorkbook(target);
        QCOMPARE(cellOf(book, QStringLiteral("B2")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("S002"));
        QCOMPARE(cellOf(book, QStringLiteral("D2")).value(QStringLiteral("v")).toDouble(), 62.0);
    }
    if (name.endsWith(QLatin1String(".ods"))) {
        const QJsonObject book = readWorkbook(target);
        QCOMPARE(cellOf(book, QStringLiteral("A2")).value(QStringLiteral("v")).toDouble(), 1.0);
        QCOMPARE(cellOf(book, QStringLiteral("B2")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("S002"));
    }
}

void TestReports::exportWithoutOffice() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    // A program folder that does not exist, so this client cannot start any office.
    WorkbookClient noOffice(WorkbookClient::Settings{
        helper_, dir_.filePath(QStringLiteral("no-office/program")), 30, 30, 30});
    const QString target = dir_.filePath(QStringLiteral("never.xls"));
    desk.dialogs.choose(target);
    QVERIFY(!runExport(desk, newTemplateFolder(true), noOffice));
    // Told before any file is asked for, and nothing is disabled meanwhile.
    QCOMPARE(desk.prompter.shown().size(), 1);
    const QString text = desk.prompter.texts().front();
    QVERIFY2(
        text.contains(QLatin1String("LibreOffice Calc is needed for the export and the report")),
        qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("sudo apt install libreoffice-calc")), qPrintable(text));
    // The message names the folder that was searched.
    QVERIFY2(text.contains(QLatin1String("no-office/program")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(desk.window.enabledCalls.isEmpty());
    QVERIFY(!noOffice.isRunning());
    noOffice.shutDown();
}

void TestReports::exportToUnwritableTarget_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder")
        << dir_.filePath(QStringLiteral("nowhere/x.xls")) << QStringLiteral("does not exist");
    // The test's own temporary folder as the target, which is a folder and not a file.
    QTest::newRow("a folder") << dir_.path() << QStringLiteral("is a folder");
    // Root may create files almost anywhere, but not in /proc.
    QTest::newRow("cannot create files there") << QStringLiteral("/proc/tavrin-export.xls")
                                               << QStringLiteral("cannot be written|not writable");
}

void TestReports::exportToUnwritableTarget() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    Desk desk;
    fillTable(desk.table, 3, {1});
    desk.dialogs.choose(target);
    QVERIFY(!runExport(desk, newTemplateFolder(true)));
    const QStringList texts = desk.prompter.texts();
    QCOMPARE(texts.size(), 1);
    // reason is a regular expression, so "|" lets the third row accept either wording.
    QVERIFY2(texts.front().contains(QRegularExpression(reason)), qPrintable(texts.front()));
    QVERIFY(texts.front().startsWith(QLatin1String("Data export failed!")));
    // The failure comes after the job started: the window was disabled and enabled again.
    QCOMPARE(desk.window.enabledCalls, (QList<bool>{false, true}));
    // A folder target exists before and after; any other target must not be left behind.
    if (!QFileInfo(target).isDir())
        QVERIFY(!QFileInfo::exists(target));
}

void TestReports::exportFromTemplateThatIsNoWorkbook() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    const QString templates = newTemplateFolder(false);
    // A text file under the template's name, so the office cannot open it as a workbook.
    QFile text(templates + QStringLiteral("/Output.xls"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("This is a text file that carries the template's name.\n");
    text.close();
    // An earlier export of the same name stays as it was.
    const QString target = dir_.filePath(QStringLiteral("kept.xls"));
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier file");
    earlier.close();
    // Hex of the earlier file, to prove that the failed export did not touch it.
    const QString before = fileContents(target);

    desk.dialogs.choose(target);
    QVERIFY(!runExport(desk, templates));
    const QStringList texts = desk.prompter.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().contains(QLatin1String("is not a workbook")), qPrintable(texts.front()));
    QVERIFY2(texts.front().contains(QLatin1String("Output.xls")), qPrintable(texts.front()));
    QCOMPARE(fileContents(target), before);
    // Whatever happened before, the window ends enabled.
    QCOMPARE(desk.window.enabledCalls.last(), true);
}

// ---- printed report ---------------------------------------------------------

void TestReports::reportNothingTicked() {
    Desk desk;
    // Six rows and none ticked.
    fillTable(desk.table, 6);
    PrintedReport report(desk.table, desk.info, desk.tolerance, *client_, desk.prompter,
                         desk.dialogs, desk.window, newTemplateFolder(true));
    report.PrintSelectedRows();
    QCOMPARE(desk.prompter.texts(), QStringList{ReportMessages::NoSelection});
    // The selection is checked before the printer dialog is shown.
    QCOMPARE(desk.dialogs.printerDialogsShown(), 0);
    QVERIFY(!report.isRunning());
    QVERIFY(desk.window.enabledCalls.isEmpty());
}

void TestReports::reportPrinterCancelled() {
    Desk desk;
    fillTable(desk.table, 6, {2});
    PrintedReport report(desk.table, desk.info, desk.tolerance, *client_, desk.prompter,
                         desk.dialogs, desk.window, newTemplateFolder(true));
    // Both the selected-rows and the all-rows command show the printer dialog first; cancelling it
    // starts nothing and shows no message.
    desk.dialogs.cancelPrinter();
    report.PrintSelectedRows();
    desk.dialogs.cancelPrinter();
    report.PrintAllRows();
    QCOMPARE(desk.dialogs.printerDialogsShown(), 2);
    QVERIFY(!report.isRunning());
    QVERIFY(desk.prompter.shown().isEmpty());
    QVERIFY(desk.window.enabledCalls.isEmpty());
}

void TestReports::reportTickedRows() {
    Desk desk;
    fillTable(desk.table, 6, {2, 5});
    const QString pdf = dir_.filePath(QStringLiteral("ticked.pdf"));
    const QString xls = dir_.filePath(QStringLiteral("ticked-copy.xls"));
    const QString ods = dir_.filePath(QStringLiteral("ticked-copy.ods"));
    // Printing to a PDF file, with an .xls copy for the cells and an .ods copy for the chart.
    QVERIFY(runReport(desk, newTemplateFolder(true), PrinterChoice{{}, pdf}, {xls, ods}, false));
    // Unlike the export, a successful report shows no message.
    QVERIFY2(desk.prompter.shown().isEmpty(), qPrintable(desk.prompter.texts().join('\n')));
    QCOMPARE(desk.window.enabledCalls, (QList<bool>{false, true}));

    const QJsonObject book = readWorkbook(xls);
    // The heading cells.
    const QList<QPair<QString, QString>> heading = {
        {QStringLiteral("J4"), desk.info.texts[0]}, {QStringLiteral("C4"), desk.info.texts[1]},
        {QStringLiteral("C5"), desk.info.texts[2]}, {QStringLiteral("C6"), desk.info.texts[3]},
        {QStringLiteral("J5"), desk.info.texts[4]}, {QStringLiteral("J6"), desk.info.texts[5]}};
    for (const auto& [ref, text] : heading)
        QCOMPARE(cellOf(book, ref).value(QStringLiteral("v")).toString(), text);
    // The date cell is a real date, and its value is the serial day of ReportDay.
    QCOMPARE(cellOf(book, QStringLiteral("C7")).value(QStringLiteral("t")).toString(),
             QStringLiteral("date"));
    QCOMPARE(
        QString::number(cellOf(book, QStringLiteral("C7")).value(QStringLiteral("v")).toDouble()),
        excelSerial(ReportDay));
    QCOMPARE(cellOf(book, QStringLiteral("J7")).value(QStringLiteral("v")).toDouble(), 1.5);

    // Rows 12 and 13: numbers 1 and 2 and the texts of table rows 2 and 5.
    const QList<int> tableRows{2, 5};
    for (int m = 1; m <= 2; ++m) {
        const QString row = QString::number(11 + m);
        const int r = tableRows[m - 1];
        QCOMPARE(cellOf(book, QStringLiteral("A") + row).value(QStringLiteral("v")).toDouble(),
                 double(m));
        // The table columns from the name to the result map onto sheet columns B onwards. A
        // reading the reader returns as a number is compared by value, anything else by text.
        for (int c = MeasureColumns::Name; c <= MeasureColumns::Result; ++c) {
            const QString ref =
                QString(QChar(QLatin1Char('B').unicode() + c - MeasureColumns::Name)) + row;
            const QJsonValue v = cellOf(book, ref).value(QStringLiteral("v"));
            const QString expected = desk.table.text(r, c);
            if (v.isDouble())
                QCOMPARE(v.toDouble(), expected.toDouble());
            else
                QCOMPARE(v.toString(), expected);
        }
    }
    // Nothing is written below the two report rows.
    QVERIFY(cellOf(book, QStringLiteral("A14")).value(QStringLiteral("v")).toString().isEmpty());
    checkBlockBorders(book, QStringLiteral("A"), 12, QStringLiteral("K"), 13);

    // Row heights.
    const QJsonObject heights = book.value(QStringLiteral("rowheights")).toObject();
    // These heights add up to the chart top used in rowHeightsAndChartTop: the rows above row 9
    // give 145, and row 9 itself takes the 250-point chart.
    const QList<QPair<int, double>> expectedHeights = {{1, 35},  {2, 2},  {4, 20},  {5, 20},
                                                       {6, 20},  {7, 20}, {9, 250}, {11, 30},
                                                       {12, 14}, {13, 14}};
    for (const auto& [row, points] : expectedHeights)
        QCOMPARE(heights.value(QString::number(row)).toDouble(), points);
    // Rows 3, 8 and 10 may come without their own height; the default row height must then be 14.
    for (const int row : {3, 8, 10}) {
        const double h = heights.contains(QString::number(row))
                             ? heights.value(QString::number(row)).toDouble()
                             : book.value(QStringLiteral("defaultrowheight")).toDouble();
        QCOMPARE(h, 14.0);
    }

    // The chart, from the .ods copy.
    const QJsonObject odsBook = readWorkbook(ods);
    const QJsonArray charts = odsBook.value(QStringLiteral("charts")).toArray();
    QCOMPARE(charts.size(), 1);
    const QJsonObject chart = charts.first().toObject();
    QCOMPARE(chart.value(QStringLiteral("class")).toString(), QStringLiteral("chart:line"));
    QCOMPARE(chart.value(QStringLiteral("title")).toString(),
             QStringLiteral("Gloss analysis diagram"));
    QVERIFY(chart.value(QStringLiteral("legend")).toBool());
    // The sheet is named "Report", and the categories are its B12:B13.
    QVERIFY(chart.value(QStringLiteral("categories"))
                .toString()
                .endsWith(QLatin1String(".B12:Report.B13")));
    QStringList legendNames;
    int outlines = 0;
    const QMap<QString, QPair<QString, QString>> expected = {
        {QStringLiteral("20°"), {QStringLiteral("#ff0000"), QStringLiteral("C12:Report.C13")}},
        {QStringLiteral("60°"), {QStringLiteral("#0000ff"), QStringLiteral("D12:Report.D13")}},
        {QStringLiteral("85°"), {QStringLiteral("#000000"), QStringLiteral("E12:Report.E13")}}};
    // Series outside the legend are the black outlines drawn under the coloured markers; the
    // legend series are matched by name.
    for (const QJsonValue& v : chart.value(QStringLiteral("series")).toArray()) {
        const QJsonObject s = v.toObject();
        if (!s.value(QStringLiteral("in_legend")).toBool()) {
            // The black edge under a coloured marker: no line, larger, black.
            ++outlines;
            QVERIFY(!s.value(QStringLiteral("line")).toBool());
            QCOMPARE(s.value(QStringLiteral("fill_color")).toString(), QStringLiteral("#000000"));
            continue;
        }
        const QString name = s.value(QStringLiteral("label")).toString();
        legendNames.append(name);
        QVERIFY2(expected.contains(name), qPrintable(name));
        QCOMPARE(s.value(QStringLiteral("stroke_color")).toString(), expected[name].first);
        QCOMPARE(s.value(QStringLiteral("fill_color")).toString(), expected[name].first);
        QVERIFY(s.value(QStringLiteral("values")).toString().endsWith(expected[name].second));
    }
    QCOMPARE(legendNames,
             (QStringList{QStringLiteral("20°"), QStringLiteral("60°"), QStringLiteral("85°")}));
    QCOMPARE(outlines, 2); // the red and the blue series; black needs none

    // The printed page.
    const QString page = pdfText(pdf);
    for (const QString& text : {QStringLiteral("Gloss analysis diagram"), QStringLiteral("S002"),
                                QStringLiteral("S005"), desk.info.texts[1], desk.info.texts[0],
                                QStringLiteral("Company:"), QStringLiteral("Tolerance:")})
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" missing in:\n") + page));
    // Row 3 was not ticked, so its name must not reach the page.
    QVERIFY(!page.contains(QLatin1String("S003")));
}

void TestReports::reportAllRows() {
    Desk desk;
    // Rows 2 and 5 are ticked, but all six rows are printed, numbered 1 to 6 in table order.
    fillTable(desk.table, 6, {2, 5});
    const QString pdf = dir_.filePath(QStringLiteral("all.pdf"));
    const QString xls = dir_.filePath(QStringLiteral("all-copy.xls"));
    QVERIFY(runReport(desk, newTemplateFolder(true), PrinterChoice{{}, pdf}, {xls}, true));
    const QJsonObject book = readWorkbook(xls);
    for (int m = 1; m <= 6; ++m) {
        const QString row = QString::number(11 + m);
        QCOMPARE(cellOf(book, QStringLiteral("A") + row).value(QStringLiteral("v")).toDouble(),
                 double(m));
        QCOMPARE(cellOf(book, QStringLiteral("B") + row).value(QStringLiteral("v")).toString(),
                 QStringLiteral("S%1").arg(m, 3, 10, QLatin1Char('0')));
    }
    // Nothing is written below row 17, and the borders stop there.
    QVERIFY(cellOf(book, QStringLiteral("A18")).value(QStringLiteral("v")).toString().isEmpty());
    checkBlockBorders(book, QStringLiteral("A"), 12, QStringLiteral("K"), 17);
}

void TestReports::reportSixtyOnlyPlaceholders() {
    Desk desk;
    // Rows 1 and 2 are ticked and row 2 lacks 20° and 85°, so C13 and E13 hold placeholders.
    fillTable(desk.table, 3, {1, 2}, {2});
    const QString pdf = dir_.filePath(QStringLiteral("sixty.pdf"));
    const QString xls = dir_.filePath(QStringLiteral("sixty-copy.xls"));
    QVERIFY(runReport(desk, newTemplateFolder(true), PrinterChoice{{}, pdf}, {xls}, false));
    const QJsonObject book = readWorkbook(xls);
    // The placeholder cells carry the format "00.001" and read "-" on paper.
    for (const QString& ref : {QStringLiteral("C13"), QStringLiteral("E13")}) {
        QCOMPARE(cellOf(book, ref).value(QStringLiteral("v")).toString(), QStringLiteral("-"));
        // (the office puts its en-US marker "[$-409]" in front)
        QVERIFY(cellOf(book, ref)
                    .value(QStringLiteral("fmt"))
                    .toString()
                    .endsWith(QLatin1String("00.001")));
    }
    // The kept 60° reading of the same row stays a number.
    QCOMPARE(cellOf(book, QStringLiteral("D13")).value(QStringLiteral("t")).toString(),
             QStringLiteral("number"));
    // Other "-" texts are written as they are.
    QCOMPARE(cellOf(book, QStringLiteral("G13")).value(QStringLiteral("v")).toString(),
             QStringLiteral("-"));
    // Row 12 has all its readings, so its 20° cell is a number.
    QCOMPARE(cellOf(book, QStringLiteral("C12")).value(QStringLiteral("t")).toString(),
             QStringLiteral("number"));
}

void TestReports::reportMissingTemplate() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    // The folder has no BOM.xls, so the report creates a blank one and fills a copy of it.
    const QString templates = newTemplateFolder(false);
    const QString pdf = dir_.filePath(QStringLiteral("blank.pdf"));
    const QString xls = dir_.filePath(QStringLiteral("blank-copy.xls"));
    QVERIFY(runReport(desk, templates, PrinterChoice{{}, pdf}, {xls}, false));
    const QJsonObject blank = readWorkbook(templates + QStringLiteral("/BOM.xls"));
    QCOMPARE(blank.value(QStringLiteral("biff")).toInt(), 80);
    QCOMPARE(blank.value(QStringLiteral("nrows")).toInt(), 0); // stays blank
    const QJsonObject book = readWorkbook(xls);
    QCOMPARE(cellOf(book, QStringLiteral("C4")).value(QStringLiteral("v")).toString(),
             desk.info.texts[1]);
    QCOMPARE(cellOf(book, QStringLiteral("B12")).value(QStringLiteral("v")).toString(),
             QStringLiteral("S001"));
    QVERIFY(pdfText(pdf).contains(QLatin1String("Gloss analysis diagram")));
}

void TestReports::reportOnCupsPrinter() {
    // Without the private server this test is skipped; the PDF tests still cover the page.
    if (!cupsMissing_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("No CUPS queue: ") + cupsMissing_ +
                         QStringLiteral(" (the PDF path covers the page)")));
    Desk desk;
    fillTable(desk.table, 6, {2, 5});
    // The printer name is that of the queue started in initTestCase, and no copies are asked for.
    QVERIFY(runReport(desk, newTemplateFolder(true),
                      PrinterChoice{QStringLiteral("TavrinTest"), {}}, {}, false));
    QVERIFY2(desk.prompter.shown().isEmpty(), qPrintable(desk.prompter.texts().join('\n')));
    // The server captures the printed job as a file, which is read as PDF text.
    QVERIFY(cups_.waitForJob(60000));
    const QString page = pdfText(cups_.capturedJob());
    for (const QString& text :
         {QStringLiteral("Gloss analysis diagram"), QStringLiteral("S002"), QStringLiteral("S005"),
          desk.info.texts[3], QStringLiteral("Gloss Measurement Report")})
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" missing in:\n") + page));
}

void TestReports::reportOnUnknownPrinter() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    // No queue of this name exists, so the report returns false.
    QVERIFY(!runReport(desk, newTemplateFolder(true),
                       PrinterChoice{QStringLiteral("No Such Printer 4471"), {}}, {}, false));
    const QStringList texts = desk.prompter.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().startsWith(QLatin1String("The report was not printed!")),
             qPrintable(texts.front()));
    QVERIFY2(texts.front().contains(QLatin1String("\"No Such Printer 4471\" is not available")),
             qPrintable(texts.front()));
    // The printer problem is found after the job started, so the window is disabled and enabled
    // again.
    QCOMPARE(desk.window.enabledCalls, (QList<bool>{false, true}));
}

void TestReports::reportWithoutOffice() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    WorkbookClient noOffice(WorkbookClient::Settings{
        helper_, dir_.filePath(QStringLiteral("no-office/program")), 30, 30, 30});
    const QString pdf = dir_.filePath(QStringLiteral("never.pdf"));
    // This client's office cannot start, so the report does not run.
    QVERIFY(!runReport(desk, newTemplateFolder(true), PrinterChoice{{}, pdf}, {}, true, &noOffice));
    const QStringList texts = desk.prompter.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().contains(QLatin1String("LibreOffice Calc is needed")),
             qPrintable(texts.front()));
    QVERIFY2(texts.front().contains(QLatin1String("sudo apt install libreoffice-calc")),
             qPrintable(texts.front()));
    // The office is checked first: no printer dialog was shown, no PDF was written and the window
    // was never disabled.
    QCOMPARE(desk.dialogs.printerDialogsShown(), 0);
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(desk.window.enabledCalls.isEmpty());
    noOffice.shutDown();
}

void TestReports::reportFromTemplateThatIsNoWorkbook() {
    Desk desk;
    fillTable(desk.table, 3, {1});
    const QString templates = newTemplateFolder(false);
    // A text file under the report template's name.
    QFile text(templates + QStringLiteral("/BOM.xls"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a workbook\n");
    text.close();
    const QString pdf = dir_.filePath(QStringLiteral("never2.pdf"));
    QVERIFY(!runReport(desk, templates, PrinterChoice{{}, pdf}, {}, false));
    const QStringList texts = desk.prompter.texts();
    QCOMPARE(texts.size(), 1);
    // The message names the report template that could not be opened.
    QVERIFY2(texts.front().contains(QLatin1String("BOM.xls is not a workbook")),
             qPrintable(texts.front()));
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(desk.window.enabledCalls.last(), true);
}

// A Qt Test main with a GUI application, since the recorded window and its progress form are
// widgets.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
