/*
 * Drives TableEditing on a grid shown on screen and checks how the measurement table, the
 * document's modified flag and the editing hooks respond. Each test builds a Fixture: readings
 * come in through RecordIntake, the modified flag is then cleared, and each hook the fixture sets
 * is a lambda that only records its arguments. Mouse input goes through the grid's viewport and
 * header, so TableEditing sees real clicks. Ticks and the standard sample are set directly when
 * they are only the starting state. Data-driven tests list the expected names, row counts, prompts
 * and hook calls after an action, and the last test times the same actions on a 100000-row table.
 */
#include "documents/DocumentState.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/RenameForm.h"
#include "table/RowSelection.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace MeasureColumns;

namespace {
// A table of `dataRows` readings (S001, S002, ...; 20° = 10 × the row, or
// the given 20° texts), `blankRowsAfter` more blank rows appended, in a grid
// on screen, with the editing attached and its hooks recorded.
struct Fixture {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    ScriptedPrompter prompter;
    TextCodePage codePage;
    QMenu contextMenu;
    std::unique_ptr<MeasureGridView> grid;
    std::unique_ptr<TableEditing> editing;

    // Counts refreshChart calls. The tests expect one per deletion or sorting header click, and
    // none for clicks, ticks or renames.
    int chartRefreshes = 0;
    // Rows passed to followRowInChart, in call order.
    QList<int> followedRows;
    int selectAllUnticked = 0;
    // Each setMainWindowEnabled argument in order. A deletion is expected to give false, then
    // true.
    QList<bool> windowEnabled;
    // What the reason question answers: none asked by default.
    std::optional<QString> reasonAnswer = QString();
    // The names passed to each reason question, one list per question asked.
    QList<QStringList> reasonAskedFor;
    // One rowsDeleted call: the names removed, whether the standard sample was among them, and the
    // reason given.
    struct Deletion {
        QStringList names;
        bool standardRemoved = false;
        QString reason;
    };
    QList<Deletion> deletions;

    // Rows are filled by RecordIntake rather than written cell by cell. blankRowsAfter extra rows
    // follow them: Fixture(30, 3) gives data rows 1 to 30 and blank rows 31 to 33.
    explicit Fixture(int dataRows, int blankRowsAfter = 0) {
        InitTable(table);
        RecordIntake intake(table, document, tolerance);
        for (int i = 1; i <= dataRows; ++i)
            intake.TakeRecord({quint16(100 * i), 600, 700}, false);
        table.appendRows(blankRowsAfter);
        // Clearing the flag after setup means isModified() later reflects only the test's own
        // action.
        document.setModified(false);
        // The entries only give the menu content. The tests check whether it is shown, not which
        // entry is taken.
        contextMenu.addAction(QStringLiteral("Rename"));
        contextMenu.addAction(QStringLiteral("Delete"));
        contextMenu.addAction(QStringLiteral("Set As Standard Sample"));

        grid = std::make_unique<MeasureGridView>(table);
        TableEditing::Hooks hooks;
        hooks.refreshChart = [this] { ++chartRefreshes; };
        hooks.followRowInChart = [this](int row) { followedRows << row; };
        hooks.untickSelectAll = [this] { ++selectAllUnticked; };
        hooks.setMainWindowEnabled = [this](bool enabled) { windowEnabled << enabled; };
        hooks.reasonForDeletion = [this](const QStringList& names) {
            reasonAskedFor << names;
            return reasonAnswer;
        };
        hooks.rowsDeleted = [this](const QStringList& names, bool standardRemoved,
                                   const QString& reason) {
            deletions << Deletion{names, standardRemoved, reason};
        };
        editing = std::make_unique<TableEditing>(table, *grid, document, tolerance, prompter,
                                                 codePage, &contextMenu, hooks);
        grid->resize(1100, 500);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }

    // A right click may have left the menu open, so it is closed before the fixture's members are
    // destroyed.
    ~Fixture() { contextMenu.hide(); }

    // Scrolls first because visualRect only lies inside the viewport once the row is in view, for
    // example row 26 of a 30-row table in a 500-pixel grid.
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        const QModelIndex index = table.modelIndex(row, column);
        // QVERIFY2 returns from click only. The failure is still recorded, but the calling test
        // goes on.
        QVERIFY2(index.isValid(), "no such body cell");
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(index).center());
    }

    void clickHeader(int column) {
        QHeaderView* header = grid->horizontalHeader();
        // Clicks the middle of the section, 5 pixels down, which is inside the header.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }

    QStringList column(int c) const {
        QStringList texts;
        for (int r = 1; r < table.rows(); ++r)
            texts << table.text(r, c);
        return texts;
    }

    // Reads rows 1 to firstBlankRow() - 1, so the list stops at the first blank row even if later
    // rows hold text.
    QStringList dataNames() const {
        QStringList names;
        for (int r = 1; r < table.firstBlankRow(); ++r)
            names << table.text(r, Name);
        return names;
    }

    // True when the data rows are numbered 1, 2, 3 ... and no blank row
    // lies between them.
    bool numberedFromOne() const {
        // With firstBlankRow() at 4, rows 1 to 3 need NO. "1", "2" and "3", and every later row
        // needs an empty NO.
        for (int r = 1; r < table.rows(); ++r) {
            const QString no = table.text(r, No);
            if (r < table.firstBlankRow() ? no != QString::number(r) : !no.isEmpty())
                return false;
        }
        return true;
    }

    // The one body row with the highlight, 0 when none; -1 when the cells
    // of " SEL" to "Result" are not all of one colour per row.
    int highlightedRow() const {
        // Each row is judged by its SEL colour. Any other colour up to Result, a second
        // highlighted row, or a colour other than Plain or CurrentRow gives -1.
        int found = 0;
        for (int r = 1; r < table.rows(); ++r) {
            const QRgb first = table.cell(r, Sel).background;
            for (int c = Sel; c <= Result; ++c)
                if (table.cell(r, c).background != first)
                    return -1;
            if (first == RowColors::CurrentRow) {
                if (found)
                    return -1;
                found = r;
            } else if (first != RowColors::Plain) {
                return -1;
            }
        }
        return found;
    }

    // Sets boxes directly, so no cursor move or highlight comes with them.
    void tick(const QList<int>& rows) {
        for (int r : rows)
            table.setCheck(r, Sel, CellCheck::Ticked);
    }

    // The standard sample in `row`, tolerance 1, every row evaluated.
    void makeStandard(int row) {
        // With tolerance 1 and 20° values 10 to 50, every row but the standard differs by at least
        // 10 and is out of tolerance.
        tolerance.setText(QStringLiteral("1"), Tolerance::Source::Settings);
        QVERIFY(SetStandardSample(table, row, tolerance.text()));
        // Clears the flag again so that later checks see only the deletion or edit under test.
        document.setModified(false);
    }
};

// QPoint keeps the column as x and the row as y, matching the data columns' note.
QList<QPoint> cells(std::initializer_list<std::pair<int, int>> rowColumns) {
    QList<QPoint> out;
    for (auto [r, c] : rowColumns)
        out << QPoint(c, r);
    return out;
}
} // namespace

// Registers CellCheck so that it can serve as a QTest data column type and be read with QFETCH.
Q_DECLARE_METATYPE(CellCheck)

class TestTableEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the clicks, the row whose SEL box is read, that box's expected state and the
    // row expected to carry the highlight.
    void leftClickHighlightsAndTicks_data() {
        QTest::addColumn<QList<QPoint>>("clicks"); // x = column, y = row
        QTest::addColumn<int>("row");
        QTest::addColumn<CellCheck>("box");
        QTest::addColumn<int>("highlighted");

        QTest::newRow("SEL of a data row ticks")
            << cells({{2, Sel}}) << 2 << CellCheck::Ticked << 2;
        QTest::newRow("second click unticks")
            << cells({{2, Sel}, {2, Sel}}) << 2 << CellCheck::Unticked << 2;
        QTest::newRow("third click ticks again")
            << cells({{2, Sel}, {2, Sel}, {2, Sel}}) << 2 << CellCheck::Ticked << 2;
        // Row 6 lies past the four data rows, so it has no box (None) yet still takes the
        // highlight.
        QTest::newRow("SEL of a blank row only highlights")
            << cells({{6, Sel}}) << 6 << CellCheck::None << 6;
        QTest::newRow("other column leaves the box")
            << cells({{2, Name}}) << 2 << CellCheck::Unticked << 2;
        QTest::newRow("NO. column leaves the box")
            << cells({{3, No}}) << 3 << CellCheck::Unticked << 3;
        // Name clicks leave row 1's box unticked, and the highlight ends on row 3, the last row
        // clicked.
        QTest::newRow("the highlight moves with the cursor")
            << cells({{1, Name}, {3, Value85}}) << 1 << CellCheck::Unticked << 3;
        // Rows 1 and 4 stay ticked after row 2's Name is clicked. Only row 1's box is read.
        QTest::newRow("ticks stay when another row is clicked")
            << cells({{1, Sel}, {4, Sel}, {2, Name}}) << 1 << CellCheck::Ticked << 2;
    }

    void leftClickHighlightsAndTicks() {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(int, row);
        QFETCH(CellCheck, box);
        QFETCH(int, highlighted);
        Fixture f(4);
        for (const QPoint& cell : clicks)
            f.click(cell.y(), cell.x());
        QCOMPARE(f.table.check(row, Sel), box);
        QCOMPARE(f.highlightedRow(), highlighted);
        // The current row is the last row clicked in every case.
        QCOMPARE(f.table.currentRow(), clicks.last().y());
        // Selecting and ticking are no changes of the document.
        QVERIFY(!f.document.isModified());
        QCOMPARE(f.chartRefreshes, 0);
    }

    // The menu appears only for a right click on the row a left click made current, on a data row,
    // outside NO. and SEL.
    void rightClickShowsTheMenuOnlyOnTheSelectedDataRow_data() {
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");

        QTest::newRow("selected row, Name") << 2 << 2 << Name << true;
        QTest::newRow("selected row, Result") << 2 << 2 << Result << true;
        QTest::newRow("another data row") << 2 << 3 << Name << false;
        QTest::newRow("selected row, NO.") << 2 << 2 << No << false;
        QTest::newRow("selected row, SEL") << 2 << 2 << Sel << false;
        QTest::newRow("selected blank row") << 6 << 6 << Name << false;
    }

    void rightClickShowsTheMenuOnlyOnTheSelectedDataRow() {
        QFETCH(int, selectedRow);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, shown);
        Fixture f(4);
        // A left click on 20° first makes selectedRow the current row.
        f.click(selectedRow, Value20);
        f.click(row, column, Qt::RightButton);
        QCOMPARE(f.contextMenu.isVisible(), shown);
        // A right click does not move the cursor.
        QCOMPARE(f.table.currentRow(), selectedRow);
    }

    // Fixture(30, 3) gives data rows 1 to 30 and blank rows 31 to 33. Only data rows past 25 are
    // passed to followRowInChart.
    void chartFollowsRowsAbove25_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("followed");

        QTest::newRow("row 26") << 26 << QList<int>{26};
        QTest::newRow("last data row") << 30 << QList<int>{30};
        QTest::newRow("row 25") << 25 << QList<int>{};
        QTest::newRow("blank row above 25") << 32 << QList<int>{};
    }

    void chartFollowsRowsAbove25() {
        QFETCH(int, row);
        QFETCH(QList<int>, followed);
        Fixture f(30, 3);
        f.click(row, Name);
        QCOMPARE(f.followedRows, followed);
    }

    void selectAllTicksEveryDataRow_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }

    void selectAllTicksEveryDataRow() {
        QFETCH(bool, ticked);
        Fixture f(3);
        // Row 2 is ticked beforehand, so SelectAll is seen to set every data box to the requested
        // state whatever it was.
        f.tick({2});
        f.editing->SelectAll(ticked);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(f.table.check(r, Sel), ticked ? CellCheck::Ticked : CellCheck::Unticked);
        // Blank rows have no box.
        QCOMPARE(f.table.check(4, Sel), CellCheck::None);
        QVERIFY(!f.document.isModified());
    }

    // Each row gives the number of data rows, the ticked rows, the scripted answer, the prompt
    // texts expected, the names left and rows() afterwards.
    void deleteSelected_data() {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rows");

        const QString question = QStringLiteral("Delete the selected data?");
        // Two of 7 data rows are removed, leaving S001, S003, S004, S006 and S007 renumbered 1 to
        // 5. The table is topped up to 25 rows.
        QTest::newRow("rows 2 and 5 of 7")
            << 7 << QList<int>{2, 5} << PromptAnswer::Yes << QStringList{question}
            << QStringList{"S001", "S003", "S004", "S006", "S007"} << 25;
        QTest::newRow("every row") << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7} << PromptAnswer::Yes
                                   << QStringList{question} << QStringList{} << 25;
        // Thirty data rows with no blank row: removing rows 1, 15 and 30 leaves 27 data rows and
        // rows() at 28, with nothing appended.
        QTest::newRow("a long table is not topped up")
            << 30 << QList<int>{1, 15, 30} << PromptAnswer::Yes << QStringList{question} <<
            [] {
                QStringList names;
                for (int i = 2; i < 30; ++i)
                    if (i != 15)
                        names << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
                return names;
            }()
            << 28;
        // With nothing ticked only the padded message is shown and no question is asked.
        QTest::newRow("nothing ticked")
            << 3 << QList<int>{} << PromptAnswer::Yes
            << QStringList{QStringLiteral("    No selected content!    ")}
            << QStringList{"S001", "S002", "S003"} << 25;
        QTest::newRow("answered No")
            << 3 << QList<int>{2} << PromptAnswer::No << QStringList{question}
            << QStringList{"S001", "S002", "S003"} << 25;
    }

    void deleteSelected() {
        QFETCH(int, dataRows);
        QFETCH(QList<int>, ticked);
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, names);
        QFETCH(int, rows);
        Fixture f(dataRows);
        f.tick(ticked);
        f.prompter.script(answer);

        f.editing->DeleteSelected();

        QCOMPARE(f.prompter.texts(), prompts);
        for (const auto& shown : f.prompter.shown())
            QCOMPARE(shown.title, QStringLiteral("Tavrin - Prompt"));
        QCOMPARE(f.dataNames(), names);
        QCOMPARE(f.table.rows(), rows);
        QVERIFY(f.numberedFromOne());
        // Rows go only when some are ticked and the answer is Yes. Every hook count below follows
        // from that.
        const bool deleted = !ticked.isEmpty() && answer == PromptAnswer::Yes;
        QCOMPARE(f.document.isModified(), deleted);
        QCOMPARE(f.chartRefreshes, deleted ? 1 : 0);
        // The main window is disabled before the removal and enabled again after it.
        QCOMPARE(f.windowEnabled, deleted ? QList<bool>({false, true}) : QList<bool>());
        // After a deletion the remaining boxes are unticked, and untickSelectAll is called once.
        QCOMPARE(f.selectAllUnticked, deleted ? 1 : 0);
        if (deleted) {
            for (int r = 1; r < f.table.firstBlankRow(); ++r)
                QCOMPARE(f.table.check(r, Sel), CellCheck::Unticked);
            // The rows that top the table up are as high as InitTable's.
            QCOMPARE(f.table.rowHeightTwips(f.table.rows() - 1), BodyRowHeightTwips);
        }
    }

    void contextDelete_data() {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<int>("blankRowsAfter");
        QTest::addColumn<int>("row");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rows");

        // Five data rows in 25: one row is removed and none appended, because blank rows remain,
        // leaving 24.
        QTest::newRow("row 3 of 5 in 25") << 5 << 0 << 3 << PromptAnswer::Yes
                                          << QStringList{"S001", "S002", "S004", "S005"} << 24;
        QTest::newRow("first row") << 2 << 0 << 1 << PromptAnswer::Yes << QStringList{"S002"} << 24;
        QStringList full;
        for (int i = 1; i <= 24; ++i)
            if (i != 10)
                full << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
        // Twenty-four data rows and no blank row: removing row 10 leaves 23 data rows, and one
        // blank row is appended to give 25.
        QTest::newRow("24 data rows, no blank row: one is appended")
            << 24 << 0 << 10 << PromptAnswer::Yes << full << 25;
        QStringList longTable;
        for (int i = 1; i <= 29; ++i)
            longTable << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
        // Thirty data rows: removing the last leaves 29, and rows() drops to 30 with nothing
        // appended.
        QTest::newRow("30 data rows: none appended")
            << 30 << 0 << 30 << PromptAnswer::Yes << longTable << 30;
        QTest::newRow("answered No")
            << 3 << 0 << 2 << PromptAnswer::No << QStringList{"S001", "S002", "S003"} << 25;
    }

    void contextDelete() {
        QFETCH(int, dataRows);
        QFETCH(int, blankRowsAfter);
        QFETCH(int, row);
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, names);
        QFETCH(int, rows);
        Fixture f(dataRows, blankRowsAfter);
        f.click(row, Name);
        f.prompter.script(answer);

        f.editing->DeleteCurrentRow();

        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("Make sure you want to delete this data?")});
        // The confirmation offers Yes and No. It is asked even when the answer will be No.
        QCOMPARE(f.prompter.shown().first().buttons, PromptButtons::YesNo);
        QCOMPARE(f.dataNames(), names);
        QCOMPARE(f.table.rows(), rows);
        QVERIFY(f.numberedFromOne());
        const bool deleted = answer == PromptAnswer::Yes;
        QCOMPARE(f.document.isModified(), deleted);
        QCOMPARE(f.chartRefreshes, deleted ? 1 : 0);
    }

    // byTick picks deletion by ticks or by the context menu. deleted is the row removed, and
    // dropped says whether the tolerance evaluation is cleared.
    void deletingTheStandardSampleDropsTheEvaluation_data() {
        QTest::addColumn<bool>("byTick");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("ticked standard sample") << true << 2 << true;
        QTest::newRow("context menu on the standard sample") << false << 2 << true;
        QTest::newRow("ticked other row") << true << 3 << false;
        QTest::newRow("context menu on another row") << false << 3 << false;
    }

    void deletingTheStandardSampleDropsTheEvaluation() {
        QFETCH(bool, byTick);
        QFETCH(int, deleted);
        QFETCH(bool, dropped);
        Fixture f(5);
        // Row 2, with 20° at 20, becomes the standard with tolerance 1.
        f.makeStandard(2);
        // Row 5 (20° = 50 against 20) is out of tolerance: red cells.
        QCOMPARE(f.table.text(5, Result), QStringLiteral("NG"));
        f.prompter.setDefaultAnswer(PromptAnswer::Yes);
        if (byTick) {
            f.tick({deleted});
            f.editing->DeleteSelected();
        } else {
            f.click(deleted, Name);
            f.editing->DeleteCurrentRow();
        }
        // Five data rows less one leave rows 1 to 4.
        const int lastDataRow = f.table.firstBlankRow() - 1;
        QCOMPARE(lastDataRow, 4);
        // The ticked deletion clears the blank rows too (not the one appended
        // afterwards to make 25 rows); the context menu's only the data rows.
        const int lastCleared = byTick ? InitialRows - 2 : lastDataRow;
        for (int r = 1; r <= lastCleared; ++r) {
            for (int c = Diff20; c <= Result; ++c) {
                if (dropped)
                    QCOMPARE(f.table.text(r, c), QStringLiteral("-"));
                if (dropped)
                    QCOMPARE(f.table.cell(r, c).textColor, ToleranceColors::Normal);
            }
        }
        if (!dropped) {
            // With row 3 gone, row 2 stays the standard. Row 1's 10 against 20 gives -10, beyond
            // tolerance 1, so it is NG in the out-of-tolerance colour.
            QCOMPARE(f.table.text(1, Diff20), QStringLiteral("-10"));
            QCOMPARE(f.table.text(1, Result), QStringLiteral("NG"));
            QCOMPARE(f.table.cell(1, Result).textColor, ToleranceColors::OutOfTolerance);
        }
    }

    void deletionIsReportedWithItsReason_data() {
        QTest::addColumn<bool>("byTick");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("reasonGiven"); // false: the user gave none
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("standardRemoved");
        QTest::newRow("ticked rows, a reason")
            << true << QList<int>{1, 3} << true << QStringList{"S001", "S003"} << false;
        QTest::newRow("ticked standard sample, a reason")
            << true << QList<int>{2, 4} << true << QStringList{"S002", "S004"} << true;
        QTest::newRow("context menu, a reason")
            << false << QList<int>{2} << true << QStringList{"S002"} << true;
        QTest::newRow("ticked rows, no reason given")
            << true << QList<int>{1, 3} << false << QStringList{"S001", "S003"} << false;
        QTest::newRow("context menu, no reason given")
            << false << QList<int>{4} << false << QStringList{"S004"} << false;
    }

    void deletionIsReportedWithItsReason() {
        QFETCH(bool, byTick);
        QFETCH(QList<int>, rows);
        QFETCH(bool, reasonGiven);
        QFETCH(QStringList, names);
        QFETCH(bool, standardRemoved);
        Fixture f(5);
        f.makeStandard(2);
        // std::nullopt plays a user who dismisses the reason question.
        f.reasonAnswer =
            reasonGiven ? std::optional<QString>(QStringLiteral("scratched panel")) : std::nullopt;
        f.prompter.setDefaultAnswer(PromptAnswer::Yes);
        if (byTick) {
            f.tick(rows);
            f.editing->DeleteSelected();
        } else {
            f.click(rows.first(), Name);
            f.editing->DeleteCurrentRow();
        }
        // The question is asked exactly once, with the names of every row about to go, before
        // anything is removed.
        QCOMPARE(f.reasonAskedFor, QList<QStringList>{names});
        if (!reasonGiven) {
            // No reason, no deletion: the table is as it was.
            QCOMPARE(f.table.firstBlankRow(), 6);
            QVERIFY(f.deletions.isEmpty());
            QVERIFY(!f.document.isModified());
            return;
        }
        // For example, removing rows {2, 4} moves the first blank row to 4.
        QCOMPARE(f.table.firstBlankRow(), 6 - int(rows.size()));
        QCOMPARE(f.deletions.size(), 1);
        QCOMPARE(f.deletions[0].names, names);
        // Row 2 is the standard, so this is true exactly when row 2 is among the rows removed.
        QCOMPARE(f.deletions[0].standardRemoved, standardRemoved);
        QCOMPARE(f.deletions[0].reason, QStringLiteral("scratched panel"));
    }

    void setAsStandardSample() {
        Fixture f(4);
        // Tolerance 15 with row 3 (20° = 30) as the standard. Row 1's 10 gives -20, beyond 15, so
        // NG. Row 2's 20 gives -10, within it, so OK.
        f.tolerance.setText(QStringLiteral("15"), Tolerance::Source::Settings);
        f.click(3, Name);
        f.editing->SetCurrentRowAsStandard();
        // The standard row's Sort text becomes "TYPE".
        QCOMPARE(f.table.text(3, Sort), QStringLiteral("TYPE"));
        QCOMPARE(f.table.text(1, Diff20), QStringLiteral("-20"));
        QCOMPARE(f.table.text(1, Result), QStringLiteral("NG"));
        QCOMPARE(f.table.text(2, Result), QStringLiteral("OK"));
        QVERIFY(f.document.isModified());
    }

    // Each row gives the 20° texts written over the intake's, the headers clicked in order, the
    // names expected afterwards and the refreshChart count.
    void headerClickSorts_data() {
        QTest::addColumn<QStringList>("values20"); // one per data row, S001 first
        QTest::addColumn<QList<int>>("headerClicks");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("refreshes");

        const QStringList values{"70", "5", "30"};
        // 5, 30, 70 in ascending order put S002, S003, S001.
        QTest::newRow("by 20°") << values << QList<int>{Value20}
                                << QStringList{"S002", "S003", "S001"} << 1;
        // A second click on the same header reverses to 70, 30, 5.
        QTest::newRow("second click reverses")
            << values << QList<int>{Value20, Value20} << QStringList{"S001", "S003", "S002"} << 2;
        // After Name is sorted, going back to 20° sorts ascending again. Changing the column
        // resets the direction.
        QTest::newRow("another column then back") << values << QList<int>{Value20, Name, Value20}
                                                  << QStringList{"S002", "S003", "S001"} << 3;
        // Sorted as numbers, 9.5 < 20 < 100. As text, "100" would come first.
        QTest::newRow("numbers as numbers")
            << QStringList{"100", "9.5", "20"} << QList<int>{Value20}
            << QStringList{"S002", "S003", "S001"} << 1;
        // The "-" placeholder goes after every number.
        QTest::newRow("no value after the numbers")
            << QStringList{"-", "9.5", "20"} << QList<int>{Value20}
            << QStringList{"S002", "S003", "S001"} << 1;
        // SEL's header neither sorts nor refreshes the chart, and an empty table refreshes nothing
        // for any header.
        QTest::newRow("the SEL header does nothing")
            << values << QList<int>{Sel} << QStringList{"S001", "S002", "S003"} << 0;
        QTest::newRow("empty table")
            << QStringList{} << QList<int>{Value20, Name, No} << QStringList{} << 0;
    }

    void headerClickSorts() {
        QFETCH(QStringList, values20);
        QFETCH(QList<int>, headerClicks);
        QFETCH(QStringList, names);
        QFETCH(int, refreshes);
        Fixture f(int(values20.size()));
        for (int i = 0; i < values20.size(); ++i)
            f.table.setText(i + 1, Value20, values20[i]);
        for (int column : headerClicks)
            f.clickHeader(column);
        QCOMPARE(f.dataNames(), names);
        // Sorting keeps the 25 rows and renumbers NO. from 1.
        QCOMPARE(f.table.rows(), 25);
        QVERIFY(f.numberedFromOne());
        QCOMPARE(f.chartRefreshes, refreshes);
        // Sorting is no change of the document.
        QVERIFY(!f.document.isModified());
    }

    void ctrlFOpensTheFindWindow_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Ctrl+F") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+F")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Alt+F") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("F") << Qt::KeyboardModifiers() << false;
    }

    void ctrlFOpensTheFindWindow() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        Fixture f(3);
        // The grid takes the focus, so the key press goes through the grid as a user's would.
        f.grid->setFocus();
        QTest::keyClick(f.grid.get(), Qt::Key_F, modifiers);
        QCOMPARE(f.editing->searchForm() != nullptr, opens);
        if (!opens)
            return;
        SearchForm* form = f.editing->searchForm();
        QVERIFY(form->isVisible());
        QVERIFY(!form->isModal());
        QCOMPARE(form->windowTitle(), QStringLiteral("Find"));
        // The table stays usable while it is open.
        f.click(2, Sel);
        QCOMPARE(f.table.check(2, Sel), CellCheck::Ticked);
        // A second Ctrl+F brings the same window forward.
        QTest::keyClick(f.grid.get(), Qt::Key_F, modifiers);
        // A second Ctrl+F brings back the same window instead of a new one.
        QCOMPARE(f.editing->searchForm(), form);
    }

    void renameWorksOnTheSelectedRow() {
        Fixture f(3);
        f.click(2, Name);
        QString shownName;
        // The zero-delay timer fires while Rename() has RenameForm open modally. It reads the name
        // the dialog shows, types a new one and presses Save; without it the test would wait for a
        // user.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<RenameForm*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shownName = dialog->Text1->text();
            dialog->Text1->setText(QStringLiteral("Panel A"));
            QTest::mouseClick(dialog->SaveCommand, Qt::LeftButton);
        });
        f.editing->Rename();
        QCOMPARE(shownName, QStringLiteral("S002"));
        QCOMPARE(f.table.text(2, Name), QStringLiteral("Panel A"));
        QVERIFY(f.document.isModified());
        // Renaming changes no rows and no readings.
        QCOMPARE(f.chartRefreshes, 0);
    }

    // Nothing here may grow faster than the table.
    void largeTableStaysFast() {
        // Every step below must scale with the row count; the clock covers them all.
        constexpr int Rows = 100000;
        MeasureTable table;
        InitTable(table);
        std::vector<MeasureRowTexts> body(Rows);
        for (int i = 0; i < Rows; ++i) {
            const int r = i + 1;
            // 20° is (r * 7919) % 1000, a value from 0 to 999 that does not follow row order, so
            // the sort has real work.
            body[size_t(i)] = {QString::number(r),
                               {},
                               QStringLiteral("S%1").arg(r),
                               QString::number((r * 7919) % 1000),
                               "60",
                               "85",
                               "Sample",
                               "-",
                               "-",
                               "-",
                               "-"};
        }
        // replaceBody loads the whole body in one call instead of 100000 intakes.
        table.replaceBody(body);
        table.appendRows(10);
        DocumentState document;
        Tolerance tolerance;
        ScriptedPrompter prompter;
        prompter.setDefaultAnswer(PromptAnswer::Yes);
        TextCodePage codePage;
        MeasureGridView grid(table);
        // No context menu and no hooks are given, so only the table itself is exercised.
        TableEditing editing(table, grid, document, tolerance, prompter, codePage, nullptr);
        grid.resize(1000, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        QElapsedTimer clock;
        clock.start();
        // Ticking everything, then unticking the odd rows, leaves the 50000 even rows ticked.
        // DeleteSelected removes them and leaves 50000 data rows.
        editing.SelectAll(true);
        for (int r = 1; r <= Rows; r += 2)
            table.setCheck(r, Sel, CellCheck::Unticked);
        editing.DeleteSelected();
        QCOMPARE(table.firstBlankRow() - 1, Rows / 2);
        // Removing row 100 leaves 49999 data rows. Row 49999's NO. shows that renumbering reached
        // the end.
        table.setCurrentCell(100, Name);
        editing.DeleteCurrentRow();
        QCOMPARE(table.text(Rows / 2 - 1, No), QString::number(Rows / 2 - 1));
        QHeaderView* header = grid.horizontalHeader();
        // One click 5 pixels into the 20° header sorts ascending, so the first value is at most
        // the last.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(Value20) + 5, 5));
        QVERIFY(table.text(1, Value20).toInt() <= table.text(Rows / 2 - 1, Value20).toInt());
        QCOMPARE(table.rows(), Rows / 2 + 10);
        const int current = table.rows() - 2;
        table.setCurrentCell(current, Name);
        // The press handler is called directly, after moving the cursor, as a grid press would do.
        // The pressed row must take the band.
        editing.OnCellPressed(Qt::LeftButton, current, Name, {});
        QCOMPARE(table.cell(current, Name).background, RowColors::CurrentRow);
        // Linear work takes well under a second; a quadratic step would
        // take minutes.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestTableEditing)
#include "tst_tableediting.moc"
