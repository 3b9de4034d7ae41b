/*
 * Tests the find window against a five-row measurement table. Each test builds a fresh Fixture,
 * types a search text into Text1 and presses Command1 through next(). The result is read back
 * either as the table's current cell, "row,column", or as the messages the scripted prompter
 * recorded. Data-driven rows list one outcome per click, so a sequence also shows how a search
 * pass ends and starts over.
 */
#include "support/ScriptedPrompter.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/RowSelection.h"
#include "table/SearchForm.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace MeasureColumns;

namespace {
// Five data rows: names S001..S005, 20° texts "1000", "50", "100", "50.5",
// "60", "OK" in the results of rows 2 and 4 only and "NG" in row 5.
struct Fixture {
    MeasureTable table;
    // Takes the place of real message boxes and records each one, so a test can read their titles
    // and texts.
    ScriptedPrompter prompter;
    std::unique_ptr<SearchForm> form;

    // The rows are filled before the form exists. The cursor is put on row 3 so that opensFresh
    // can see the form move it back to 0,0.
    Fixture() {
        InitTable(table);
        const QStringList values{"1000", "50", "100", "50.5", "60"};
        // Row 3 holds "3" in NO. and nowhere else, which the "NO. is not searched" case relies on.
        for (int r = 1; r <= 5; ++r)
            table.setText(r, No, QString::number(r));
        for (int r = 1; r <= 5; ++r) {
            table.setText(r, Name, QStringLiteral("S00%1").arg(r));
            table.setText(r, Value20, values[r - 1]);
            table.setText(r, Value60, QStringLiteral("-"));
            table.setText(r, Value85, QStringLiteral("-"));
            table.setText(r, Sort, QStringLiteral("Sample"));
            // Every row starts with "-" in 60°, 85° and Result, so a search for "-" has three hits
            // in each row.
            table.setText(r, Result, QStringLiteral("-"));
        }
        table.setText(2, Result, QStringLiteral("OK"));
        table.setText(4, Result, QStringLiteral("OK"));
        table.setText(5, Result, QStringLiteral("NG"));
        table.setCurrentCell(3, Name);
        form = std::make_unique<SearchForm>(table, prompter);
        form->show();
        // Waiting for exposure makes the later clicks and key presses reach a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // "r,c" for a hit, otherwise the message shown.
    QString next() {
        // Clearing first keeps messages from an earlier click out of this result.
        prompter.clear();
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        if (!prompter.shown().isEmpty()) {
            // A message with another title turns the result into "wrong title", so the comparison
            // fails visibly.
            if (prompter.shown().first().title != QStringLiteral("Tavrin - Prompt"))
                return QStringLiteral("wrong title");
            return prompter.texts().join(QLatin1Char('|'));
        }
        // No message means a hit, read as the current cell: for example "2,10" for the OK in row
        // 2's Result.
        return QStringLiteral("%1,%2").arg(table.currentRow()).arg(table.currentColumn());
    }
};

// The messages are compared as exact strings, so their wording and punctuation must match the
// form's.
const QString Complete = QStringLiteral("Searching everything of specified area is Complete!");
const QString NotFound = QStringLiteral("Search Content not found!");
const QString Empty = QStringLiteral("The content of find cannot be empty!");
} // namespace

class TestSearchForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFresh() {
        Fixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Find"));
        QVERIFY(!f.form->isModal());
        const auto labels = f.form->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Content:"));
        QCOMPARE(f.form->Text1->accessibleName(), QStringLiteral("Content:"));
        QCOMPARE(f.form->Text1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(f.form->Command1->text(), QStringLiteral("Next (N)"));
        // The search starts above the first row.
        QCOMPARE(f.table.currentRow(), 0);
        QCOMPARE(f.table.currentColumn(), 0);
        QCOMPARE(f.form->search().foundCount(), 0);
    }

    // Each row lists the outcomes of successive clicks on Next, one entry per click, as next()
    // formats them.
    void next_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("outcomes");

        // After row 4's hit, the next click reports Complete. The click after that starts again at
        // row 1 and finds row 2 first.
        QTest::newRow("OK in rows 2 and 4, then from the top")
            << QStringLiteral("OK") << QStringList{"2,10", "4,10", Complete, "2,10", "4,10"};
        QTest::newRow("missing text") << QStringLiteral("Panel") << QStringList{NotFound, NotFound};
        QTest::newRow("empty text") << QString() << QStringList{Empty, Empty};
        // Row 1 holds "1000", so only row 3's exact "100" matches. The second click ends the pass.
        QTest::newRow("whole text only: 100 is not 1000")
            << QStringLiteral("100") << QStringList{"3,3", Complete};
        // Row 2 stores "50", yet "50.0" matches nothing: stored texts are compared, not numbers.
        QTest::newRow("the stored text, not the shown 50.0")
            << QStringLiteral("50.0") << QStringList{NotFound};
        QTest::newRow("case-sensitive") << QStringLiteral("ok") << QStringList{NotFound};
        QTest::newRow("a name") << QStringLiteral("S004") << QStringList{"4,2", Complete};
        QTest::newRow("NO. is not searched") << QStringLiteral("3") << QStringList{NotFound};
        // Only column 4 is reported for each row, although 85° and Result hold "-" too.
        QTest::newRow("further hits in the same row are skipped")
            << QStringLiteral("-") << QStringList{"1,4", "2,4", "3,4", "4,4", "5,4", Complete};
    }

    // Clicks exactly as often as outcomes are listed, so an extra hit or message shifts the
    // comparison.
    void next() {
        QFETCH(QString, text);
        QFETCH(QStringList, outcomes);
        Fixture f;
        f.form->Text1->setText(text);
        QStringList seen;
        for (int i = 0; i < outcomes.size(); ++i)
            seen << f.next();
        QCOMPARE(seen, outcomes);
    }

    void anotherTextStartsFromTheTop() {
        Fixture f;
        f.form->Text1->setText(QStringLiteral("OK"));
        QCOMPARE(f.next(), QStringLiteral("2,10"));
        QCOMPARE(f.next(), QStringLiteral("4,10"));
        // A new text drops the old position. S001 is found in row 1 although the search had
        // reached row 4, and the count restarts at 1.
        f.form->Text1->setText(QStringLiteral("S001"));
        QCOMPARE(f.next(), QStringLiteral("1,2"));
        QCOMPARE(f.form->search().foundCount(), 1);
    }

    void searchGoesOnBelowTheRowTheUserSelected() {
        Fixture f;
        f.form->Text1->setText(QStringLiteral("OK"));
        QCOMPARE(f.next(), QStringLiteral("2,10"));
        // The user's cursor on row 3 decides where the next search starts. Row 4's OK comes next,
        // then the pass is complete.
        f.table.setCurrentCell(3, Name);
        QCOMPARE(f.next(), QStringLiteral("4,10"));
        QCOMPARE(f.next(), Complete);
    }

    // Only the plain N key triggers the button. With Shift or Ctrl the cursor stays at the 0,0 the
    // form set on opening.
    void theNKeyOnTheButton_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("N") << Qt::KeyboardModifiers() << QStringLiteral("2,10");
        QTest::newRow("Shift+N") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QStringLiteral("0,0");
        QTest::newRow("Ctrl+N") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << QStringLiteral("0,0");
    }

    void theNKeyOnTheButton() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, outcome);
        Fixture f;
        f.form->Text1->setText(QStringLiteral("OK"));
        f.form->Command1->setFocus();
        QTest::keyClick(f.form->Command1, Qt::Key_N, modifiers);
        QCOMPARE(QStringLiteral("%1,%2").arg(f.table.currentRow()).arg(f.table.currentColumn()),
                 outcome);
        QVERIFY(f.prompter.shown().isEmpty());
    }

    // A hit far down a long table, found while the find window has the
    // focus: the grid's cursor is on the cell, the row carries the band and
    // the cell is scrolled into sight.
    void aHitIsShownInTheGrid() {
        Fixture f;
        // Grows the table so that row 300 exists. For example, 25 rows become 301.
        if (f.table.rows() <= 300)
            f.table.appendRows(301 - f.table.rows());
        // Gives the new rows a NO. like the fixture's rows 1 to 5.
        for (int r = 6; r <= 300; ++r)
            f.table.setText(r, No, QString::number(r));
        f.table.setText(300, Name, QStringLiteral("FAR"));
        // Puts the band on row 1 first, so the check below can see it leave that row.
        HighlightRow(f.table, 1);
        MeasureGridView grid(f.table);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The form takes the focus back from the grid, so the hit is made while the grid is not
        // the active window.
        f.form->activateWindow();
        f.form->Text1->setText(QStringLiteral("FAR"));
        QCOMPARE(f.next(), QStringLiteral("300,2"));

        QCOMPARE(grid.currentIndex(), f.table.modelIndex(300, Name));
        QCOMPARE(f.table.cell(300, Sel).background, RowColors::CurrentRow);
        QCOMPARE(f.table.cell(300, Result).background, RowColors::CurrentRow);
        QCOMPARE(f.table.cell(1, Name).background, RowColors::Plain);
        // A moved scroll bar and a current cell inside the viewport together show that the hit was
        // brought into sight.
        QVERIFY(grid.verticalScrollBar()->value() > 0);
        QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())));
    }
};

QTEST_MAIN(TestSearchForm)
#include "tst_searchform.moc"
