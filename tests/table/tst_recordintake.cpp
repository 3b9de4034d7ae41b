/*
 * Tests how RecordIntake files readings of three values, given in tenths, into a MeasureTable.
 * Each reading goes into the first blank data row with a running number, a generated name and
 * value texts. A fresh reading also marks the document modified, evaluates tolerance and calls
 * both chart hooks; an uploaded one does none of these. Holds delay filing until the last release.
 * The table helpers InitTable, ClearTable, FirstBlankRow, SetStandardSample and EvaluateTolerance
 * are checked against the state the intake leaves.
 */
#include "documents/DocumentState.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QSignalSpy>
#include <QTest>

using namespace MeasureColumns;

namespace {
// Marks a missing reading: valueTexts shows it stored and displayed as "-", while 65534, one below
// it, is still filed as a number.
constexpr quint16 NoValue = 0xFFFF;

// A table after start-up with the intake wired as the program wires it.
struct Fixture {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    // These counters and the three members above must stay declared before intake, since it is
    // built from references to them and its hook lambdas bump the counters through this.
    int chartRefreshes = 0;
    int chartScrolls = 0;
    RecordIntake intake{
        table, document, tolerance,
        RecordIntake::ChartHooks{[this] { ++chartRefreshes; }, [this] { ++chartScrolls; }}};

    // The header and the 24 blank rows exist before any test feeds a reading.
    Fixture() { InitTable(table); }

    // Data rows 1 .. count as an earlier intake leaves them.
    void fillDataRows(int count) {
        // The readings are uploaded rather than fresh, so the rows stay unevaluated and neither
        // the document flag nor the chart counters change.
        for (int i = 0; i < count; ++i)
            intake.TakeRecord({500, 600, 700}, false);
    }
};

// Every text and text colour of the evaluated columns, row by row.
QStringList evaluatedCells(const MeasureTable& table) {
    // Both text and colour are collected, so comparing two snapshots also catches a cell whose
    // text matches but whose colour differs.
    QStringList cells;
    for (int r = 1; r < table.rows(); ++r)
        for (int c = Diff20; c <= Result; ++c)
            cells << QStringLiteral("%1:%2").arg(table.text(r, c)).arg(table.cell(r, c).textColor);
    return cells;
}

QStringList rowTexts(const MeasureTable& table, int r) {
    QStringList texts;
    for (int c = 0; c < Count; ++c)
        texts << table.text(r, c);
    return texts;
}
} // namespace

class TestRecordIntake : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The grid has a header row and 24 blank rows, none of them a data row. Sizes are in twips.
    void initTableLaysOutTheGrid() {
        MeasureTable table;
        InitTable(table);
        QCOMPARE(table.rows(), 25);
        QCOMPARE(rowTexts(table, 0),
                 QStringList({"NO.", " SEL", "Name", "20°", "60°", "85°", "Sort", "20°diff.",
                              "60°diff.", "85°diff.", "Result"}));
        QCOMPARE(table.rowHeightTwips(0), 300);
        for (int r = 1; r < 25; ++r) {
            QCOMPARE(table.rowHeightTwips(r), 250);
            QVERIFY(!table.isDataRow(r));
        }
        const int widths[Count] = {500, 600, 2000, 1400, 1400, 1400, 1400, 1400, 1400, 1400, 1400};
        for (int c = 0; c < Count; ++c) {
            QCOMPARE(table.columnWidthTwips(c), widths[c]);
            QCOMPARE(table.columnAlignment(c), Qt::AlignHCenter);
            QVERIFY(table.cell(0, c).bold);
            QCOMPARE(table.cell(0, c).fontSize, 11);
            QCOMPARE(table.cell(0, c).textColor, qRgb(0, 0, 150));
        }
        QCOMPARE(FirstBlankRow(table), 1);
    }

    void firstReadingFillsRowOne() {
        Fixture f;
        // 953 tenths is stored as "95.3", 1000 as "100" and 5 as "0.5". The name comes from the
        // row number padded to three digits. The diff columns stay "-" because an uploaded reading
        // is not evaluated.
        f.intake.TakeRecord({953, 1000, 5}, false);
        QCOMPARE(rowTexts(f.table, 1), QStringList({"1", "", "S001", "95.3", "100", "0.5", "Sample",
                                                    "-", "-", "-", "-"}));
        QCOMPARE(f.table.check(1, Sel), CellCheck::Unticked);
        QCOMPARE(f.table.rows(), 25);
        QCOMPARE(FirstBlankRow(f.table), 2);
    }

    // Held readings wait with the moment they came and are filed in order
    // when the last hold ends, into the table as it is then.
    void heldReadingsAreFiledOnRelease() {
        Fixture f;
        const QDateTime start =
            QDateTime::fromString(QStringLiteral("2026-12-17T06:00:00.000Z"), Qt::ISODateWithMs);
        int tick = 0;
        // Each clock call is 100 ms later than the one before. The arrival times of the filed rows
        // therefore show that each reading keeps the moment it came in, not the moment it was
        // released.
        f.intake.setClock([&] { return start.addMSecs(100 * ++tick); });
        f.intake.hold();
        f.intake.hold();
        f.intake.TakeRecord({100, 200, 300}, true);
        f.intake.TakeRecord({400, 500, 600}, false);
        QCOMPARE(FirstBlankRow(f.table), 1);
        QCOMPARE(f.chartRefreshes, 0);
        QVERIFY(!f.document.isModified());

        f.intake.release();
        QCOMPARE(FirstBlankRow(f.table), 1);         // one hold is left
        // Row 1 is no longer blank, so the held readings land in rows 2 and 3. This shows the
        // target row is found at release, not when the reading arrived.
        f.table.setText(1, No, QStringLiteral("1")); // the table changed meanwhile
        f.intake.release();
        QVERIFY(!f.intake.isHeld());
        QCOMPARE(f.table.text(2, Value20), QStringLiteral("10"));
        QCOMPARE(f.table.text(3, Value20), QStringLiteral("40"));
        QCOMPARE(f.table.arrivalTime(2), start.addMSecs(100));
        QCOMPARE(f.table.arrivalTime(3), start.addMSecs(200));
        QCOMPARE(f.chartRefreshes, 1); // only the fresh one
        QVERIFY(f.document.isModified());

        // The hold count does not drop below zero, so the next reading is filed at once, into row
        // 4.
        f.intake.release(); // one release too many changes nothing
        f.intake.TakeRecord({700, 800, 900}, false);
        QCOMPARE(f.table.text(4, Value20), QStringLiteral("70"));
    }

    void valueTexts_data() {
        QTest::addColumn<quint16>("tenths");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // stored is the edit text and shown is the display text. Whole values drop the decimal
        // when stored but show one place, so 1000 gives "100" stored and "100.0" shown.
        QTest::newRow("tenths") << quint16(953) << "95.3"
                                << "95.3";
        QTest::newRow("whole") << quint16(1000) << "100"
                               << "100.0";
        QTest::newRow("below one") << quint16(5) << "0.5"
                                   << "0.5";
        QTest::newRow("zero") << quint16(0) << "0"
                              << "0.0";
        QTest::newRow("largest") << quint16(65534) << "6553.4"
                                 << "6553.4";
        QTest::newRow("no value") << NoValue << "-"
                                  << "-";
    }
    void valueTexts() {
        QFETCH(quint16, tenths);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Fixture f;
        // The value under test at 60°, real values around it.
        f.intake.TakeRecord({123, tenths, 456}, false);
        QCOMPARE(f.table.text(1, Value20), QStringLiteral("12.3"));
        QCOMPARE(f.table.text(1, Value60), stored);
        QCOMPARE(f.table.text(1, Value85), QStringLiteral("45.6"));
        const QModelIndex index = f.table.modelIndex(1, Value60);
        // The display role and the edit role are read through the model interface, so the
        // formatting a view sees is what is checked.
        QCOMPARE(f.table.data(index, Qt::DisplayRole).toString(), shown);
        QCOMPARE(f.table.data(index, Qt::EditRole).toString(), stored);
    }

    void readingAfterTwentyFourRowsAppendsARow() {
        Fixture f;
        // Twenty-four readings fill rows 1 to 24 without growing the table. The 25th must append
        // row 25, which makes 26 rows counting the header.
        f.fillDataRows(24);
        QCOMPARE(f.table.rows(), 25);
        QCOMPARE(FirstBlankRow(f.table), 25);
        f.intake.TakeRecord({100, 200, 300}, false);
        QCOMPARE(f.table.rows(), 26);
        QCOMPARE(f.table.text(25, No), QStringLiteral("25"));
        QCOMPARE(f.table.text(25, Name), QStringLiteral("S025"));
        QCOMPARE(f.table.text(25, Value85), QStringLiteral("30"));
    }

    void names_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        // Numbers below 100 are padded to three digits. 1000 shows the name grows instead of being
        // cut to three.
        QTest::newRow("9") << 9 << "S009";
        QTest::newRow("10") << 10 << "S010";
        QTest::newRow("99") << 99 << "S099";
        QTest::newRow("100") << 100 << "S100";
        QTest::newRow("1000") << 1000 << "S1000";
    }
    void names() {
        QFETCH(int, row);
        QFETCH(QString, name);
        Fixture f;
        f.fillDataRows(row - 1);
        f.intake.TakeRecord({1, 2, 3}, false);
        QCOMPARE(f.table.text(row, No), QString::number(row));
        QCOMPARE(f.table.text(row, Name), name);
    }

    // 80 readings grow the table far past what a 600 by 300 view shows. The newest row's Name cell
    // must become current and be scrolled into the viewport.
    void newRowsNameCellIsCurrentAndVisible() {
        Fixture f;
        MeasureGridView view(f.table);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        f.fillDataRows(80);
        QCOMPARE(f.table.currentRow(), 80);
        QCOMPARE(f.table.currentColumn(), Name);
        const QModelIndex index = f.table.modelIndex(80, Name);
        QCOMPARE(view.currentIndex(), index);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(index)));
    }

    void clearTableLeavesTwentyFourBlankRows() {
        Fixture f;
        f.fillDataRows(39);
        QCOMPARE(f.table.rows(), 40);
        // The odd height on row 3 checks that ClearTable resets every body row to 250 twips while
        // the header keeps 300.
        f.table.setRowHeightTwips(3, 600);
        ClearTable(f.table);
        QCOMPARE(f.table.rows(), 25);
        for (int r = 1; r < 25; ++r) {
            QCOMPARE(f.table.rowHeightTwips(r), 250);
            QCOMPARE(rowTexts(f.table, r), QStringList(QList<QString>(Count)));
            // Cleared rows lose the Sel check entirely (None), unlike a filed row, which shows
            // Unticked.
            QCOMPARE(f.table.check(r, Sel), CellCheck::None);
        }
        QCOMPARE(rowTexts(f.table, 0).at(Name), QStringLiteral("Name"));
        QCOMPARE(f.table.rowHeightTwips(0), 300);
        // Naming restarts at S001 once the table is cleared.
        f.intake.TakeRecord({1, 2, 3}, false);
        QCOMPARE(f.table.text(1, Name), QStringLiteral("S001"));
    }

    void freshMeasurementMarksEvaluatesAndDraws_data() {
        QTest::addColumn<bool>("fresh");
        QTest::newRow("fresh") << true;
        QTest::newRow("uploaded") << false;
    }
    void freshMeasurementMarksEvaluatesAndDraws() {
        QFETCH(bool, fresh);
        Fixture f;
        // Row 1 is filed as 50.0, 60.0, 70.0 and marked TYPE in Sort. The fresh 52.0, 60.0, 70.0
        // then gives diffs 2, 0, 0, and the 2 exceeds the tolerance of 1, hence NG.
        f.tolerance.setText(QStringLiteral("1"), Tolerance::Source::Settings);
        f.fillDataRows(1);
        f.table.setText(1, Sort, QStringLiteral("TYPE"));
        f.intake.TakeRecord({520, 600, 700}, fresh);
        QCOMPARE(f.document.isModified(), fresh);
        QCOMPARE(f.chartRefreshes, fresh ? 1 : 0);
        QCOMPARE(f.chartScrolls, fresh ? 1 : 0);
        const QStringList expected =
            fresh ? QStringList({"2", "0", "0", "NG"}) : QStringList({"-", "-", "-", "-"});
        QCOMPARE(rowTexts(f.table, 2).mid(Diff20), expected);
    }

    // A fresh reading evaluates its own row when nothing else changed since
    // the last evaluation, and the whole table otherwise; the table must end
    // exactly as a whole evaluation leaves it, whatever came before.
    void appendedReadingEndsAsAWholeEvaluation_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("nothing before") << "";
        QTest::newRow("readings only") << "fresh fresh fresh";
        QTest::newRow("standard set") << "fresh fresh standard fresh";
        QTest::newRow("uploads wait unevaluated") << "fresh standard upload upload";
        QTest::newRow("tolerance changed") << "fresh standard fresh tolerance";
        QTest::newRow("standard reading edited") << "fresh standard fresh edit";
        QTest::newRow("standard row deleted") << "fresh standard fresh delete";
        QTest::newRow("sorted") << "fresh fresh standard sort";
        QTest::newRow("standard without readings") << "nothing standard fresh";
    }
    void appendedReadingEndsAsAWholeEvaluation() {
        QFETCH(QString, before);
        Fixture f;
        f.tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
        // Each reading is {next, next + 7, 700}, so the 20° and 60° values climb from step to step
        // and their diffs differ.
        quint16 next = 500;
        const auto fresh = [&] { f.intake.TakeRecord({next, quint16(next + 7), 700}, true); };
        for (const QString& step : before.split(' ', Qt::SkipEmptyParts)) {
            // next advances on every step, even on steps that file no reading.
            next += 8;
            if (step == "fresh")
                fresh();
            else if (step == "upload")
                f.intake.TakeRecord({next, 600, NoValue}, false);
            else if (step == "nothing")
                f.intake.TakeRecord({NoValue, NoValue, NoValue}, true);
            else if (step == "standard")
                QVERIFY(SetStandardSample(f.table, FirstBlankRow(f.table) - 1, f.tolerance.text()));
            else if (step == "tolerance")
                f.tolerance.setText(QStringLiteral("20"), Tolerance::Source::Dialog);
            else if (step == "edit")
                f.table.setText(1, Value20, QStringLiteral("49.9"));
            else if (step == "delete")
                f.table.removeRow(FirstBlankRow(f.table) - 2);
            else if (step == "sort")
                f.table.sortBody(Value20, Qt::DescendingOrder);
        }
        next += 8;
        fresh();

        MeasureTable& table = f.table;
        const QStringList appended = evaluatedCells(table);
        // Re-evaluating the whole table with the current tolerance must change nothing. Any
        // difference means the appended reading was evaluated alone when earlier changes required
        // a full pass.
        EvaluateTolerance(table, f.tolerance.text());
        QCOMPARE(appended, evaluatedCells(table));
    }
};

QTEST_MAIN(TestRecordIntake)
#include "tst_recordintake.moc"
