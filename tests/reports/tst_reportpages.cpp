// The printed report's pages, printed to PDF by the real helper and office
// from the shipped template and read back with the poppler tools: as many
// pages as the rows need and no blank one after them, the column headings
// at the top of every page, and long heading texts printed whole inside
// their cells.

#include "PdfPages.h"
#include "ReportTestSupport.h"

#include "documents/PrintInfo.h"
#include "reports/PrintedReport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "workbook/WorkbookClient.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ReportTest;

namespace {

constexpr int JobTimeoutMs = 180000;

QString sampleName(int r) {
    return QStringLiteral("S%1").arg(r, 3, 10, QLatin1Char('0'));
}

// The words of `text` in a row among `words`, or an empty list.
QList<PdfPages::Word> findWords(const QList<PdfPages::Word>& words, const QString& text) {
    const QStringList wanted = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
        bool all = true;
        for (qsizetype j = 0; j < wanted.size() && all; ++j)
            all = words[i + j].text == wanted[j];
        if (all)
            return words.mid(i, wanted.size());
    }
    return {};
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT

private:
    // Prints a report of `rows` rows with the print information `info`
    // into `pdf`.
    bool printReport(int rows, const PrintInfo& info, const QString& pdf);

    QTemporaryDir dir_;
    QString templates_;
    std::unique_ptr<WorkbookClient> client_;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pagesAsTheRowsNeed_data();
    void pagesAsTheRowsNeed();
    void longHeadingTextsPrintWhole();
};

void TestReportPages::initTestCase() {
    const QString helper =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SHEET"));
    if (helper.isEmpty())
        QSKIP("tavrin-sheet was not built (the LibreOffice SDK, libreoffice-dev, is missing)");
    if (!QFileInfo(WorkbookClient::DefaultOfficeFolder + QStringLiteral("/soffice.bin")).exists())
        QSKIP("LibreOffice is not installed (libreoffice-calc)");
    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(dir_.isValid());
    if (qEnvironmentVariableIsSet("TAVRIN_KEEP_TEST_FILES")) { // to look at the pages
        dir_.setAutoRemove(false);
        qInfo("Files kept in %s", qPrintable(dir_.path()));
    }
    templates_ = dir_.filePath(QStringLiteral("Template"));
    QDir().mkpath(templates_);
    QVERIFY(
        QFile::copy(qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/Template/BOM.xls"),
                    templates_ + QStringLiteral("/BOM.xls")));
    client_ = std::make_unique<WorkbookClient>(WorkbookClient::Settings{helper, {}, 120, 120, 30});
}

void TestReportPages::cleanupTestCase() {
    if (client_)
        client_->shutDown();
}

bool TestReportPages::printReport(int rows, const PrintInfo& info, const QString& pdf) {
    MeasureTable table;
    fillTable(table, rows);
    Tolerance tolerance;
    tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    RecordedMainWindow window;
    PrintedReport report(table, info, tolerance, *client_, prompter, dialogs, window, templates_);
    QSignalSpy done(&report, &PrintedReport::finished);
    dialogs.choosePrintToFile(pdf);
    report.PrintAllRows();
    if (!report.isRunning() || !done.wait(JobTimeoutMs))
        return false;
    if (!prompter.shown().isEmpty()) // a step left out is said
        qWarning("%s", qPrintable(prompter.texts().join(QLatin1Char('\n'))));
    return done.first().first().toBool() && prompter.shown().isEmpty();
}

void TestReportPages::pagesAsTheRowsNeed_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<int>("pages");
    // The first page holds the heading block, the chart and about 20 rows;
    // a following page about 45 under the repeated headings. A heading text
    // longer than its cell in the last columns must not add a page beside
    // the report.
    const QString shortName = QStringLiteral("Satin white 60");
    const QString longName = QStringLiteral("Satin white 60 exterior topcoat, batch B");
    QTest::newRow("one row") << 1 << shortName << 1;
    QTest::newRow("one page of rows") << 6 << shortName << 1;
    QTest::newRow("one page, long product name") << 6 << longName << 1;
    QTest::newRow("two pages of rows") << 40 << shortName << 2;
    QTest::newRow("two pages, long product name") << 40 << longName << 2;
    QTest::newRow("three pages of rows") << 90 << shortName << 3;
}

void TestReportPages::pagesAsTheRowsNeed() {
    QFETCH(int, rows);
    QFETCH(QString, productName);
    QFETCH(int, pages);
    PrintInfo info;
    info.texts = {QStringLiteral("0042"),     QStringLiteral("Northwind Coatings"),
                  QStringLiteral("QC Lab 2"), QStringLiteral("Li Wei"),
                  QStringLiteral("P-4471"),   productName};
    const QString pdf = dir_.filePath(
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")) +
        QStringLiteral(".pdf"));
    QVERIFY(printReport(rows, info, pdf));

    QCOMPARE(PdfPages::pageCount(pdf), pages);
    const QStringList texts = PdfPages::pageTexts(pdf);
    QCOMPARE(texts.size(), pages);
    // Every row printed once (the chart's axis may name the rows too).
    const QString all = texts.join(QString());
    for (int r = 1; r <= rows; ++r) {
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s").arg(r).arg(sampleName(r)),
                                     QRegularExpression::MultilineOption);
        QCOMPARE(all.count(row), 1);
    }
    QVERIFY2(texts.last().contains(sampleName(rows)), qPrintable(texts.last()));
    for (int p = 1; p <= pages; ++p) {
        const QString& page = texts[p - 1];
        const QString footer = QStringLiteral("Page %1 of %2").arg(p).arg(pages);
        QVERIFY2(page.contains(footer),
                 qPrintable(footer + QStringLiteral(" missing in:\n") + page));
        // The column headings above the first data row of the page.
        const qsizetype firstRow = page.indexOf(QRegularExpression(
            QStringLiteral("^\\s*\\d+\\s+S\\d{3}\\s"), QRegularExpression::MultilineOption));
        QVERIFY2(firstRow >= 0, qPrintable(QStringLiteral("No row on page %1:\n").arg(p) + page));
        for (const QString& heading : {QStringLiteral("Name"), QStringLiteral("Sort"),
                                       QStringLiteral("Result"), QStringLiteral("Remarks")}) {
            const qsizetype at = page.indexOf(heading);
            QVERIFY2(
                at >= 0 && at < firstRow,
                qPrintable(
                    QStringLiteral("\"%1\" not above the rows of page %2:\n").arg(heading).arg(p) +
                    page));
        }
    }
}

void TestReportPages::longHeadingTextsPrintWhole() {
    PrintInfo info;
    const QString company =
        QStringLiteral("Northwind Coatings and Industrial Finishes Holding Ltd");
    const QString productName = QStringLiteral("Satin white 60 exterior topcoat, batch B");
    const QString department = QStringLiteral("Quality Control Laboratory, Building 7 East Wing");
    info.texts = {
        QStringLiteral("DOC-2024-000042"), company,    department, QStringLiteral("Li Wei"),
        QStringLiteral("P-4471"),          productName};
    const QString pdf = dir_.filePath(QStringLiteral("long-names.pdf"));
    QVERIFY(printReport(3, info, pdf));
    QCOMPARE(PdfPages::pageCount(pdf), 1);

    const QList<PdfPages::Word> words = PdfPages::words(pdf, 1);
    // The left texts end before the right column's labels, the right texts
    // before the page's right margin (15 mm in the template).
    const QList<PdfPages::Word> label = findWords(words, QStringLiteral("Document No.:"));
    QVERIFY(!label.isEmpty());
    const double rightLabels = label.first().box.left();
    const double rightMargin = 210.0 / 25.4 * 72 - 15.0 / 25.4 * 72;
    const QList<QPair<QString, double>> texts = {
        {company, rightLabels}, {department, rightLabels}, {productName, rightMargin}};
    for (const auto& [text, limit] : texts) {
        const QList<PdfPages::Word> found = findWords(words, text);
        QVERIFY2(!found.isEmpty(), qPrintable(text + QStringLiteral(" is not printed whole")));
        QVERIFY2(found.last().box.right() <= limit + 0.5,
                 qPrintable(QStringLiteral("%1 runs to %2 pt, beyond its cell's %3 pt")
                                .arg(text)
                                .arg(found.last().box.right())
                                .arg(limit)));
    }
}

QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
