// The History window over a small archive: what each filter finds, the
// figures of what it finds, the CSV file, the paging of a long history,
// and the names a screen reader hears. Local time is China's (UTC+8), so a
// day taken as a UTC day would pick the wrong readings.
#include "HistoryFixture.h"

#include "history/HistoryFiguresPanel.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryForm.h"
#include "history/HistoryReadingsModel.h"
#include "reports/CsvExport.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"

#include "archive/ArchiveIntegrity.h"
#include "archive/EventStore.h"
#include "controlchart/ControlChartForm.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace HistoryFixture;

namespace {

// Holds the form with its scripted prompter and file dialogs. They are declared before form
// because members are built in declaration order and form takes them at construction. Readings
// handed to the open-as-table callback are collected in opened, and the callback reports success.
struct Window {
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    QList<QList<ArchivedReading>> opened;
    HistoryForm form;

    explicit Window(const QString& archive)
        : form(archive, ArchiveServerSettings{}, prompter, dialogs,
               [this](const QList<ArchivedReading>& readings) {
                   opened << readings;
                   return true;
               }) {}

    // No bounds, no texts, every result.
    void clearFilter() {
        HistoryFilterBox& box = *form.FilterBox;
        box.FromCheck->setChecked(false);
        box.ToCheck->setChecked(false);
        for (QLineEdit* text : {box.ProductText, box.DocumentText, box.StationText,
                                box.OperatorText, box.InstrumentText})
            text->clear();
        box.ResultCombo->setCurrentIndex(0);
    }
};

// The window reads on a thread of its own: each of its commands ends later.
#define WAIT_IDLE(w) QTRY_VERIFY_WITH_TIMEOUT(!(w).form.isBusy(), 20000)
// The do-while makes both steps a single statement, so SEARCH works after an if without braces;
// WAIT_IDLE allows up to 20 seconds.
#define SEARCH(w)                                                                                  \
    do {                                                                                           \
        (w).form.search();                                                                         \
        WAIT_IDLE(w);                                                                              \
    } while (false)

} // namespace

class TestHistoryForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void filters_data();
    void filters();
    void figures_data();
    void figures();
    void csvBytes();
    void csvIntoMissingFolder();
    void pagesAsTheListScrolls();
    void openAsTableTakesEveryReadingFound();
    void controlChartOfWhatWasFound();
    void everyControlIsNamedAfterItsCaption();
    void checkIntegrityNamesTheAlteredEvent();
    void eventLogExportHoldsTheFilterDatesWithTheirChain();

private:
    // Built once in initTestCase and shared by the tests that read the fixture readings; tests
    // that need other data build their own archive in a local temporary folder.
    QTemporaryDir dir_;
    QString archive_;
};

void TestHistoryForm::initTestCase() {
    QVERIFY(dir_.isValid());
    archive_ = archiveWith(dir_, readings());
    QVERIFY(!archive_.isEmpty());
}

void TestHistoryForm::filters_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("expected");
    // An invalid date leaves that bound unchecked, and a null text leaves its field empty.
    const QDate none;
    const QDate march1(2026, 3, 1), march2(2026, 3, 2), feb28(2026, 2, 28);
    const QString any;
    QTest::newRow("no filter: everything, oldest first")
        << none << none << any << any << any << any << any << any
        << QStringList{"d", "a", "b", "c", "e"};
    // Row a at 00:30 and row b at 23:59:59.999 local share this day. In UTC, a falls on the day
    // before and c, at local midnight, falls at 16:00 UTC of this day, so a UTC day would lose a
    // and gain c.
    QTest::newRow("one local day, both ends inclusive")
        << march1 << march1 << any << any << any << any << any << any << QStringList{"a", "b"};
    QTest::newRow("from a local day on")
        << march2 << none << any << any << any << any << any << any << QStringList{"c", "e"};
    // Only row d, at 23:59 local on the day before the others, ends by this day.
    QTest::newRow("up to a local day")
        << none << feb28 << any << any << any << any << any << any << QStringList{"d"};
    QTest::newRow("product no. part, letter case ignored")
        << none << none << "px-2231" << any << any << any << any << any
        << QStringList{"a", "b", "e"};
    QTest::newRow("product name part in Chinese")
        << none << none << "哑光" << any << any << any << any << any << QStringList{"c"};
    QTest::newRow("quotes, comma and percent are literal")
        << none << none << "\"A\", 50%" << any << any << any << any << any << QStringList{"d"};
    QTest::newRow("document by its path") << none << none << any << "/data/march.vk" << any << any
                                          << any << any << QStringList{"a", "b", "e"};
    // The text has a leading blank and capitals, so the id must match after trimming and with
    // letter case ignored.
    QTest::newRow("document by its id") << none << none << any << " " + DocumentTwo.toUpper() << any
                                        << any << any << any << QStringList{"c"};
    // Both rows whose path is Untitled, oldest first, even though they carry different document
    // ids.
    QTest::newRow("the untitled documents")
        << none << none << any << "Untitled" << any << any << any << any << QStringList{"d", "c"};
    QTest::newRow("station") << none << none << any << any << "qc-2" << any << any << any
                             << QStringList{"d", "c"};
    // Both filters apply together: of this operator's three readings, two are OK and one is NG.
    QTest::newRow("operator and NG")
        << none << none << any << any << any << "alice" << any << "NG" << QStringList{"e"};
    // An exact match: row d's model only extends the text by one letter and is left out.
    QTest::newRow("instrument exact: VK100 is not VK100S")
        << none << none << any << any << any << any << "VK100" << any << QStringList{"b"};
    QTest::newRow("result OK") << none << none << any << any << any << any << any << "OK"
                               << QStringList{"a", "c"};
    // The product matches a, b and e, and the two-day range drops e.
    QTest::newRow("product and day") << march1 << march2 << "PX-2231" << any << any << any << any
                                     << any << QStringList{"a", "b"};
    QTest::newRow("nothing matches")
        << none << none << any << any << "qc-9" << any << any << any << QStringList{};
}

void TestHistoryForm::filters() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, product);
    QFETCH(QString, document);
    QFETCH(QString, station);
    QFETCH(QString, operatorName);
    QFETCH(QString, instrument);
    QFETCH(QString, result);
    QFETCH(QStringList, expected);

    Window w(archive_);
    w.clearFilter();
    HistoryFilterBox& box = *w.form.FilterBox;
    box.FromCheck->setChecked(from.isValid());
    if (from.isValid())
        box.FromDate->setDate(from);
    box.ToCheck->setChecked(to.isValid());
    if (to.isValid())
        box.ToDate->setDate(to);
    box.ProductText->setText(product);
    box.DocumentText->setText(document);
    box.StationText->setText(station);
    box.OperatorText->setText(operatorName);
    box.InstrumentText->setText(instrument);
    // findData gives -1 when no item carries this data, and the next line rejects that.
    box.ResultCombo->setCurrentIndex(box.ResultCombo->findData(result));
    QVERIFY(box.ResultCombo->currentIndex() >= 0);

    // Right after the click the read is still running on its thread, so the form must report
    // itself busy.
    QTest::mouseClick(w.form.SearchCommand, Qt::LeftButton);
    QVERIFY(w.form.isBusy());
    WAIT_IDLE(w);
    // A search must not prompt, whether it finds readings or not.
    QCOMPARE(w.prompter.texts(), QStringList());
    QCOMPARE(namesOf(w.form.model().readings()), expected);
    // Every case here has at most five matches, all loaded at once, so the label gives the same
    // number as found and as shown.
    QCOMPARE(w.form.model().total(), qint64(expected.size()));
    QCOMPARE(w.form.CountLabel->text(), HistoryForm::countText(expected.size(), expected.size()));
    // Both commands are disabled when nothing was found.
    QCOMPARE(w.form.ExportCsvCommand->isEnabled(), !expected.isEmpty());
    QCOMPARE(w.form.OpenAsTableCommand->isEnabled(), !expected.isEmpty());
}

void TestHistoryForm::figures_data() {
    QTest::addColumn<QString>("station");
    // Per line (n, Mean, SD, Min, Max, Range): "20°|60°|85°".
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("summary"); // readings, NG readings, NG share
    QTest::addColumn<QString>("advice");      // a part of the advice, or "-" for none
    // All five readings. At 20° the values are 10, 11 and 12: mean 11.0, SD 1.00, range 2.0. At
    // 60° they are 80, 81.5, 84, 90 and 83: mean 418.5/5 = 83.7, min 80, max 90. At 85° they are
    // 95, 96 and 97. Rows b and e are NG, so 2 of 5 gives 40.0 %.
    QTest::newRow("every reading")
        << QString() << QStringList{"3|5|3",          "11.0|83.7|96.0", "1.00|3.83|1.00",
                                    "10.0|80.0|95.0", "12.0|90.0|97.0", "2.0|10.0|2.0"}
        << QStringList{"5", "2", "40.0 %"}
        // The advice quotes the 60° mean shown, of every reading with a 60° value.
        << "60° mean of 5 rows: Judge at 20°: 60° gives 83.7 GU";
    // Station qc-2 holds rows c and d; only c has 20° and 85° values, and a single value gives no
    // SD. At 60° the values are 84 and 90: mean 87.0, SD √((3²+3²)/1) = 4.24, range 6.0.
    QTest::newRow("one reading at 20° and 85°: no SD")
        << "qc-2" << QStringList{"1|2|1",          "11.0|87.0|96.0", "-|4.24|-",
                                 "11.0|84.0|96.0", "11.0|90.0|96.0", "0.0|6.0|0.0"}
        << QStringList{"2", "0", "0.0 %"} << "60° mean of 2 rows: Judge at 20°: 60° gives 87.0 GU";
    // With no match, every count is zero, and every figure, the NG share and the advice show a
    // dash.
    QTest::newRow("nothing found")
        << "qc-9" << QStringList{"0|0|0", "-|-|-", "-|-|-", "-|-|-", "-|-|-", "-|-|-"}
        << QStringList{"0", "0", "-"} << "-";
}

void TestHistoryForm::figures() {
    QFETCH(QString, station);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, summary);
    QFETCH(QString, advice);

    Window w(archive_);
    w.clearFilter();
    // An empty station text leaves the search unfiltered, as the first row needs.
    w.form.FilterBox->StationText->setText(station);
    SEARCH(w);
    const HistoryFiguresPanel& panel = *w.form.FiguresPanel;
    QCOMPARE(panel.FiguresGrid->rowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r) {
        QStringList cells;
        // Each grid line holds one cell per angle, and only these three columns are compared.
        for (int c = 0; c < 3; ++c)
            cells << panel.FiguresGrid->item(r, c)->text();
        QCOMPARE(cells.join('|'), lines[r]);
    }
    QStringList texts;
    // The labels are read in their order in SummaryText: readings, NG readings, NG share.
    for (const QLabel* label : panel.SummaryText)
        texts << label->text();
    QCOMPARE(texts, summary);
    // With no advice, the text must start with a dash and a blank.
    if (advice == QLatin1String("-"))
        QVERIFY(panel.AdviceText->text().startsWith(QLatin1String("- ")));
    else
        QVERIFY2(panel.AdviceText->text().contains(advice), qPrintable(panel.AdviceText->text()));
}

void TestHistoryForm::csvBytes() {
    QTemporaryDir dir;
    // Rows a and b of the fixture, rewritten so the export meets each case: a comma in the path,
    // quotes in the document number and product name, a line break in a product name, unset values
    // and a whole number.
    QList<ArchivedReading> list = readings().mid(0, 2);
    ArchivedReading& first = list[0];
    first.uuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
    // 08:05:09.042 local, which the file must give with its +08:00 offset and all three
    // millisecond digits.
    first.takenAtUtc = local(3, 1, 8, 5, 9, 42);
    first.documentPath = QStringLiteral("/data/a,b.vk");
    first.documentNo = QStringLiteral("No. \"7\"");
    first.company = QStringLiteral("华光涂料");
    first.user = QStringLiteral("Li");
    first.productNo = QStringLiteral("PX-1");
    first.productName = QStringLiteral("Panel \"A\", 50%");
    first.rowName = QStringLiteral("S001");
    first.value20.reset();
    first.value60 = 90.5;
    // 100.0 must be written as 100, with no trailing zeros.
    first.value85 = 100.0;
    first.result = QStringLiteral("OK");
    first.origin = ReadingOrigin::Measured;
    first.checkUuid = QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
    ArchivedReading& second = list[1];
    second.uuid = QStringLiteral("66666666-7777-8888-9999-000000000000");
    second.takenAtUtc = local(3, 2, 0, 0);
    second.productName = QStringLiteral("line 1\nline 2");
    second.rowName = QStringLiteral("S002");
    second.value20.reset();
    second.value60.reset();
    second.value85.reset();
    second.result.clear();
    // The origin is written in lower case, as measured or uploaded.
    second.origin = ReadingOrigin::Uploaded;
    const QString archive = archiveWith(dir, list);
    QVERIFY(!archive.isEmpty());

    Window w(archive);
    w.clearFilter();
    SEARCH(w);
    const QString path = dir.filePath(QStringLiteral("picked"));
    // The chosen name has no extension; the export adds .csv, and the message names the file with
    // it.
    w.dialogs.choose(path);
    w.form.exportCsv();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList{CsvExport::exportedMessage(2, path + ".csv")});
    // History's CSV files start where the table's do.
    QCOMPARE(w.dialogs.shown().last().request.kind, FileKind::Csv);

    QFile file(path + ".csv");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Fields holding a comma, a quote or a line break are wrapped in quotes with inner quotes
    // doubled. A line break stays inside its quoted field, and every record ends with CR LF. Unset
    // fields, such as the department, the 20° values and the second reading's check, are left
    // empty.
    const QByteArray expected =
        "Taken at,Station,Operator,Instrument,Port,Document,Document id,Document no.,Company,"
        "Department,User,Product no.,Product name,Name,20\xC2\xB0,60\xC2\xB0,85\xC2\xB0,Result,"
        "Origin,UUID,Check\r\n"
        "2026-03-01T08:05:09.042+08:00,qc-1,alice,VK300,/dev/ttyUSB0,\"/data/a,b.vk\","
        "3f6b1c2a-8d4e-4f0a-9b7c-1a2b3c4d5e6f,\"No. \"\"7\"\"\","
        "\xE5\x8D\x8E\xE5\x85\x89\xE6\xB6\x82\xE6\x96\x99,,Li,PX-1,\"Panel \"\"A\"\", 50%\",S001,,"
        "90.5,100,OK,measured,11111111-2222-3333-4444-555555555555,"
        "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\r\n"
        "2026-03-02T00:00:00.000+08:00,qc-1,bob,VK100,/dev/ttyUSB0,/data/march.vk,"
        "3f6b1c2a-8d4e-4f0a-9b7c-1a2b3c4d5e6f,,,,,PX-2231,\"line 1\nline 2\",S002,,,,,uploaded,"
        "66666666-7777-8888-9999-000000000000,\r\n";
    QCOMPARE(file.readAll(), expected);
}

void TestHistoryForm::csvIntoMissingFolder() {
    Window w(archive_);
    w.clearFilter();
    SEARCH(w);
    QTemporaryDir dir;
    // The folder inside the temporary folder does not exist, so the write fails and no file may
    // appear.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/picked.csv"));
    w.dialogs.choose(path);
    w.form.exportCsv();
    WAIT_IDLE(w);
    // A single prompt is expected, and its text must begin as the failure message does.
    QCOMPARE(w.prompter.shown().size(), 1);
    QString saidBeforeTheReason = CsvExport::failedMessage(path, QString());
    saidBeforeTheReason.chop(1); // the full stop after the reason
    QVERIFY2(w.prompter.texts().first().startsWith(saidBeforeTheReason),
             qPrintable(w.prompter.texts().first()));
    QVERIFY(!QFile::exists(path));
}

void TestHistoryForm::pagesAsTheListScrolls() {
    // 1234 readings fill more than two pages: a first page from the search, a second from
    // scrolling, and the rest fetched on demand.
    constexpr int Count = 1234;
    QTemporaryDir dir;
    QList<ArchivedReading> many;
    const ArchivedReading model = readings().first();
    for (int i = 0; i < Count; ++i) {
        ArchivedReading r = model;
        r.uuid = newArchiveUuid();
        // Readings are one second apart from 08:00 local, so archive order follows i, and the
        // names run from S0001 to S1234, padded to four digits.
        r.takenAtUtc = local(3, 1, 8, 0).addSecs(i);
        r.rowName = QStringLiteral("S%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        many << r;
    }
    const QString archive = archiveWith(dir, many);
    QVERIFY(!archive.isEmpty());

    Window w(archive);
    w.clearFilter();
    SEARCH(w);
    // The form is shown and exposed so the view has a real size and scrolling to its bottom makes
    // it ask the model for more.
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    HistoryReadingsModel& m = w.form.model();
    QCOMPARE(m.total(), qint64(Count));
    QCOMPARE(m.loaded(), qint64(HistoryReadingsModel::PageSize));
    // After the search, one page is loaded, and the label reads 500 shown of 1234 found.
    QCOMPARE(w.form.CountLabel->text(), HistoryForm::countText(500, Count));

    // Scrolled to its end, the list reads the next page.
    w.form.ReadingsView->scrollToBottom();
    QTRY_VERIFY_WITH_TIMEOUT(m.loaded() >= 2 * HistoryReadingsModel::PageSize, 20000);
    // The rest as a view asks for it, one page at a time.
    const auto fetchedAll = [&m] {
        if (m.canFetchMore({}))
            m.fetchMore({});
        return m.loaded() == Count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fetchedAll(), 20000);
    QVERIFY(!m.canFetchMore({}));
    QCOMPARE(w.form.CountLabel->text(), HistoryForm::countText(Count, Count));
    // Every reading once, in order, across the pages.
    QStringList expected;
    for (const ArchivedReading& r : many)
        expected << r.rowName;
    QCOMPARE(namesOf(m.readings()), expected);
    // The model's data for the last row agrees with its list of readings.
    QCOMPARE(m.data(m.index(Count - 1, HistoryReadingsModel::Name)).toString(),
             QStringLiteral("S1234"));
}

void TestHistoryForm::openAsTableTakesEveryReadingFound() {
    Window w(archive_);
    w.clearFilter();
    w.form.FilterBox->ProductText->setText(QStringLiteral("PX-2231"));
    SEARCH(w);
    // A changed filter counts only after "Search".
    w.form.FilterBox->ProductText->setText(QStringLiteral("PX-9000"));
    QTest::mouseClick(w.form.OpenAsTableCommand, Qt::LeftButton);
    // opened gets exactly one list once the callback has run.
    QTRY_COMPARE_WITH_TIMEOUT(w.opened.size(), 1, 20000);
    QCOMPARE(namesOf(w.opened.first()), (QStringList{"a", "b", "e"}));
    // The list handed over equals the model's readings, whole and in order.
    QCOMPARE(w.opened.first(), w.form.model().readings());
}

void TestHistoryForm::controlChartOfWhatWasFound() {
    Window w(archive_);
    w.clearFilter();
    w.form.FilterBox->ProductText->setText(QStringLiteral("PX-2231"));
    SEARCH(w);
    QTest::mouseClick(w.form.ControlChartCommand, Qt::LeftButton);
    // chartForm is tested for null before its visibility, since there is no chart until the
    // command has run.
    QTRY_VERIFY_WITH_TIMEOUT(w.form.chartForm() && w.form.chartForm()->isVisible(), 20000);
    const ControlChartForm& chart = *w.form.chartForm();
    // 60°, oldest first: a 80.0, b 81.5, e 83.0; X̄ = 81.5, MR̄ = 1.5.
    const ControlChartResult& r = chart.result();
    QCOMPARE(r.points.x, (std::vector<double>{80.0, 81.5, 83.0}));
    QCOMPARE(r.pointNames, (std::vector<QString>{"a", "b", "e"}));
    // Three points give limits, so they must be present.
    QVERIFY(r.limits);
    QCOMPARE(r.limits->centre, 81.5);
    QCOMPARE(r.limits->spreadCentre, 1.5);
    // The history has no standard sample: no tolerance limits.
    QVERIFY(!r.toleranceLimits);
    // History offers subgroups by Document NO., the table's rows choice not.
    QVERIFY(chart.SubgroupingBox->isVisibleTo(&chart));
    QVERIFY(!chart.RowsBox->isVisibleTo(&chart));
}

void TestHistoryForm::everyControlIsNamedAfterItsCaption() {
    Window w(archive_);
    // Drops the & that marks a shortcut and any trailing colons, so "&Station:" becomes "Station".
    const auto bare = [](QString caption) {
        caption.remove(QLatin1Char('&'));
        while (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption;
    };
    QStringList unnamed;
    // findChildren also returns nested widgets; only buttons, line edits, combo boxes, item views
    // and spin boxes are checked.
    for (QWidget* control : w.form.findChildren<QWidget*>()) {
        const bool isControl =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control) ||
            qobject_cast<QAbstractSpinBox*>(control);
        // Qt's own parts of a control (a combo box's list, a line edit of a
        // date box) are named by the control they belong to.
        if (!isControl || control->objectName().isEmpty() ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString caption;
        // A button's own text is its caption unless a label names it as buddy, since the label is
        // checked afterwards and wins.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            caption = button->text();
        for (QLabel* label : w.form.findChildren<QLabel*>())
            if (label->buddy() == control)
                caption = label->text();
        // A date box takes the text of the check box that switches its bound on.
        if (control == w.form.FilterBox->FromDate)
            caption = w.form.FilterBox->FromCheck->text();
        if (control == w.form.FilterBox->ToDate)
            caption = w.form.FilterBox->ToCheck->text();
        // A control with no caption also counts as unnamed; each entry shows its object name and
        // the accessible name it has.
        if (caption.isEmpty() || control->accessibleName() != bare(caption))
            unnamed << control->objectName() + " '" + control->accessibleName() + "'";
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

namespace {
// Appends `events` to the chain of station qc-t (login lin) in the archive `file`.
bool appendEvents(const QString& file, const QList<ArchiveEvent>& events) {
    // One archive object serves every event; the first failure to open or to append stops the loop
    // and returns false.
    LocalArchive archive(file);
    QString problem;
    for (const ArchiveEvent& event : events) {
        // Each event gets a new uuid, and all of them get the same station and login.
        if (!archive.isOpen() ||
            !EventStore::appendToChain(archive.database(), event, newArchiveUuid(),
                                       QStringLiteral("qc-t"), QStringLiteral("lin"), &problem))
            return false;
    }
    return true;
}
} // namespace

void TestHistoryForm::checkIntegrityNamesTheAlteredEvent() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    QList<ArchiveEvent> events;
    // Three events one minute apart, from 10:01 to 10:03 local, each with the same details.
    for (int n = 1; n <= 3; ++n) {
        ArchiveEvent event;
        event.kind = EventKind::ReadingTaken;
        event.atUtc = local(3, 1, 10, n);
        event.details = {{QStringLiteral("tenths"), QStringLiteral("[953,901,null]")}};
        events << event;
    }
    QVERIFY(appendEvents(file, events));
    Window w(file);
    // click() fires the command without a mouse, and the check ends later, like a search.
    w.form.CheckIntegrityCommand->click();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts().size(), 1);
    // Before the change, the single message reports the chain as whole.
    QVERIFY2(w.prompter.texts().first().contains(QStringLiteral("is whole: 3 events of 1")),
             qPrintable(w.prompter.texts().first()));
    {
        LocalArchive archive(file);
        QSqlQuery tamper(archive.database());
        // The trigger named events_no_update is dropped before the UPDATE, which then turns 953
        // into 935 in the second event's details.
        QVERIFY(tamper.exec(QStringLiteral("DROP TRIGGER events_no_update")));
        QVERIFY(tamper.exec(QStringLiteral("UPDATE events SET details = replace(details, '953',"
                                           " '935') WHERE station_seq = 2")));
    }
    w.form.CheckIntegrityCommand->click();
    WAIT_IDLE(w);
    // A second prompt must name the station, event number 2 and its kind, and say that the event
    // changed after it was written.
    QCOMPARE(w.prompter.texts().size(), 2);
    const QString said = w.prompter.texts().last();
    QVERIFY2(said.contains(QStringLiteral("has been altered")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Station qc-t, event 2 (reading-taken")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("changed after it was written")), qPrintable(said));
}

void TestHistoryForm::eventLogExportHoldsTheFilterDatesWithTheirChain() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    QList<ArchiveEvent> events;
    // Three events at 10:00 local on three days in a row; the middle one is a deletion whose
    // reason holds a comma and quotes.
    for (int day = 1; day <= 3; ++day) {
        ArchiveEvent event;
        event.kind = day == 2 ? EventKind::RowsDeleted : EventKind::ReadingTaken;
        event.atUtc = local(3, day, 10, 0);
        event.printUser = QStringLiteral("Li");
        event.reason = day == 2 ? QStringLiteral("scratched, \"panel\" 4") : QString();
        event.details = {{QStringLiteral("day"), day}};
        events << event;
    }
    QVERIFY(appendEvents(file, events));
    Window w(file);
    w.clearFilter();
    // Only the From bound is on, so the export takes the second and third events, and 10:00 local
    // appears as 02:00 UTC.
    w.form.FilterBox->FromCheck->setChecked(true);
    w.form.FilterBox->FromDate->setDate(QDate(2026, 3, 2));
    const QString path = dir.filePath(QStringLiteral("log"));
    w.dialogs.choose(path);
    w.form.ExportEventLogCommand->click();
    WAIT_IDLE(w);
    QCOMPARE(w.prompter.texts(), QStringList{CsvExport::exportedMessage(2, path + ".csv")});

    QFile csv(path + ".csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // The last line ends with a newline, so split gives an empty fourth piece.
    QCOMPARE(lines.size(), 4); // header, two events, the end
    QVERIFY(lines[0].startsWith("At,Station,Station seq,Event,Login,User,Reason,Details,"
                                "Previous hash,Hash,Id"));
    // The reason is quoted because of its comma and quotes, and the details object sits in a
    // quoted field with its quotes doubled.
    QVERIFY2(lines[1].startsWith("2026-03-02T02:00:00.000Z,qc-t,2,rows-deleted,lin,Li,"
                                 "\"scratched, \"\"panel\"\" 4\",\"{\"\"day\"\":2}\","),
             lines[1].constData());
    QVERIFY2(lines[2].startsWith("2026-03-03T02:00:00.000Z,qc-t,3,reading-taken,lin,Li,,"),
             lines[2].constData());
    // The file shows the chain: each event names the hash of the one before.
    const QList<QByteArray> second = lines[1].split(',');
    const QList<QByteArray> third = lines[2].split(',');
    const QByteArray secondHash = second[second.size() - 2];
    QCOMPARE(secondHash.size(), 64);
    // The third event's previous hash equals the second event's hash.
    QCOMPARE(third[third.size() - 3], secondHash);
}

// A hand-written main, so TZ is set before QApplication and every test, local() included, works in
// UTC+8.
int main(int argc, char** argv) {
    // Before anything reads the local time zone.
    qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    TestHistoryForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historyform.moc"
