// "Open as Table": archived readings become the rows of a new untitled
// table, after the question about unsaved changes that a new measurement
// file asks.
#include "HistoryFixture.h"

#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "history/HistoryTableOpener.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <QFile>
#include <QTest>

using namespace HistoryFixture;
using namespace MeasureColumns;

Q_DECLARE_METATYPE(DocumentState::Kind)
Q_DECLARE_METATYPE(PromptAnswer)

namespace {

// Copies of the fixture's first reading, named P1 to Pn and taken one second apart, so the count
// can go past the table's blank rows.
QList<ArchivedReading> numbered(int count) {
    QList<ArchivedReading> list;
    const ArchivedReading model = readings().first();
    for (int i = 0; i < count; ++i) {
        ArchivedReading r = model;
        r.rowName = QStringLiteral("P%1").arg(i + 1);
        r.takenAtUtc = local(3, 1, 8, 0).addSecs(i);
        list << r;
    }
    return list;
}

// Members are built in declaration order, so everything files and opener take by reference exists
// before they do. The opener's last argument holds two callbacks: the first counts chart
// refreshes, the second counts documents started.
struct Rig {
    QTemporaryDir dir;
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TextCodePage codePage;
    DataFileCommands files{table, document, tolerance, printInfo, prompter, dialogs, codePage};
    int documentsStarted = 0;
    int chartRefreshes = 0;
    HistoryTableOpener opener{table,
                              document,
                              tolerance,
                              files,
                              {[this] { ++chartRefreshes; }, [this] { ++documentsStarted; }}};

    // The tolerance is set from settings before any test opens readings.
    Rig() {
        InitTable(table);
        tolerance.setText(QStringLiteral("2"), Tolerance::Source::Settings);
    }
    // One row of its own, "kept".
    void fillOneRow() {
        // Row 1 is the first data row because row 0 is the header; its name is then changed so
        // that keeping or replacing the rows can be told apart.
        FillTableWithReadings(table, numbered(1));
        table.setText(1, Name, QStringLiteral("kept"));
    }
};

} // namespace

class TestHistoryTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOfTheReadings_data();
    void rowsOfTheReadings();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
};

void TestHistoryTable::rowsOfTheReadings_data() {
    QTest::addColumn<QList<ArchivedReading>>("readings");
    QTest::addColumn<int>("tableRows");
    // The fixture's readings fit in the initial blank rows, so the row count stays InitialRows.
    QTest::newRow("the fixture: values, no values, halves") << readings() << InitialRows;
    // Forty readings fill rows 1 to 40; with header row 0 the table grows to exactly 41 rows, and
    // firstBlankRow, 41, is one past the end.
    QTest::newRow("more readings than blank rows") << numbered(40) << 41;
    // With no readings, Open still succeeds and starts a document, but leaves it unmodified.
    QTest::newRow("no readings: the empty table") << QList<ArchivedReading>() << InitialRows;
}

void TestHistoryTable::rowsOfTheReadings() {
    QFETCH(QList<ArchivedReading>, readings);
    QFETCH(int, tableRows);
    Rig rig;
    QVERIFY(rig.opener.Open(readings));
    QCOMPARE(rig.table.rows(), tableRows);
    QCOMPARE(rig.table.firstBlankRow(), int(readings.size()) + 1);
    // Formats a value the way the test expects the table to show it: one decimal with ".0"
    // dropped. So 92.5 gives "92.5", 92.0 gives "92", and an absent value gives "-".
    const auto text = [](const std::optional<double>& v) {
        if (!v)
            return QStringLiteral("-");
        return QString::number(*v, 'f', 1).replace(QLatin1String(".0"), QString());
    };
    for (int r = 1; r <= readings.size(); ++r) {
        const ArchivedReading& reading = readings[r - 1];
        QCOMPARE(rig.table.text(r, No), QString::number(r));
        QCOMPARE(rig.table.check(r, Sel), CellCheck::Unticked);
        QCOMPARE(rig.table.text(r, Name), reading.rowName);
        QCOMPARE(rig.table.text(r, Value20), text(reading.value20));
        QCOMPARE(rig.table.text(r, Value60), text(reading.value60));
        QCOMPARE(rig.table.text(r, Value85), text(reading.value85));
        QCOMPARE(rig.table.text(r, Sort), QStringLiteral("Sample"));
        // Evaluated: no standard sample, so no differences and no result.
        QCOMPARE(rig.table.text(r, Diff60), QStringLiteral("-"));
        QCOMPARE(rig.table.text(r, Result), QStringLiteral("-"));
        // The table shows the arrival time in local time, converted from the stored UTC time.
        QCOMPARE(rig.table.arrivalTime(r), reading.takenAtUtc.toLocalTime());
    }
    QCOMPARE(rig.table.text(0, Name), QStringLiteral("Name")); // the header stays
    QCOMPARE(rig.document.kind(), DocumentState::Kind::Untitled);
    // The new document counts as modified only when readings were added.
    QCOMPARE(rig.document.isModified(), !readings.isEmpty());
    // Each callback runs exactly once per Open.
    QCOMPARE(rig.documentsStarted, 1);
    QCOMPARE(rig.chartRefreshes, 1);
}

// asked says whether the save question appears, and replaced says whether Open went ahead; answers
// are consumed in the order the prompts come.
void TestHistoryTable::unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<DocumentState::Kind>("kind");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<PromptAnswer>>("answers");
    QTest::addColumn<bool>("saveDialogChooses"); // else cancelled
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    using K = DocumentState::Kind;
    using A = PromptAnswer;
    // A document kind of None asks nothing, even though it is marked modified.
    QTest::newRow("no document: nothing to ask")
        << K::None << true << QList<A>{} << false << false << true;
    QTest::newRow("saved: nothing to ask")
        << K::File << false << QList<A>{} << false << false << true;
    QTest::newRow("unsaved, No: dropped")
        << K::Untitled << true << QList<A>{A::No} << false << true << true;
    QTest::newRow("unsaved, Cancel: kept")
        << K::Untitled << true << QList<A>{A::Cancel} << false << true << false;
    // Yes followed by a cancelled save dialog keeps the old rows and document as they were.
    QTest::newRow("unsaved, Yes, save dialog cancelled: kept")
        << K::Untitled << true << QList<A>{A::Yes} << false << true << false;
    QTest::newRow("unsaved, Yes, saved: replaced")
        << K::Untitled << true << QList<A>{A::Yes, A::Ok} << true << true << true;
}

void TestHistoryTable::unsavedChangesAreAskedAbout() {
    QFETCH(DocumentState::Kind, kind);
    QFETCH(bool, modified);
    QFETCH(QList<PromptAnswer>, answers);
    QFETCH(bool, saveDialogChooses);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);

    Rig rig;
    rig.fillOneRow();
    // A File document needs a path, so it is set through setFile; the other kinds are set
    // directly.
    if (kind == DocumentState::Kind::File)
        rig.document.setFile(rig.dir.filePath(QStringLiteral("old.vk")));
    else
        rig.document.setKind(kind);
    rig.document.setModified(modified);
    for (PromptAnswer a : answers)
        rig.prompter.script(a);
    const QString savedFile = rig.dir.filePath(QStringLiteral("kept.vk"));
    if (saveDialogChooses)
        rig.dialogs.choose(savedFile);
    else
        rig.dialogs.cancel();

    // Open returns whether the table was replaced, which must match the data row.
    QCOMPARE(rig.opener.Open(readings()), replaced);
    QCOMPARE(rig.prompter.texts().contains(QStringLiteral("Whether to save the changes?")), asked);
    if (saveDialogChooses)
        QVERIFY(QFile::exists(savedFile)); // the old rows were saved before they went
    if (replaced) {
        QCOMPARE(rig.table.text(1, Name), QStringLiteral("a"));
        // The fixture's five readings fill rows 1 to 5.
        QCOMPARE(rig.table.firstBlankRow(), 6);
        QCOMPARE(rig.document.kind(), DocumentState::Kind::Untitled);
        QVERIFY(rig.document.isModified());
        QCOMPARE(rig.documentsStarted, 1);
    } else {
        QCOMPARE(rig.table.text(1, Name), QStringLiteral("kept"));
        QCOMPARE(rig.table.firstBlankRow(), 2);
        QCOMPARE(rig.document.kind(), kind);
        QCOMPARE(rig.document.isModified(), modified);
        QCOMPARE(rig.documentsStarted, 0);
        // Nothing was replaced, so neither callback ran.
        QCOMPARE(rig.chartRefreshes, 0);
    }
}

QTEST_MAIN(TestHistoryTable)
#include "tst_historytable.moc"
