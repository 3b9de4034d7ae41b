// The Statistics window and the advice tool tip: what they show, that they
// follow the table while open, and that every control can be reached and
// named by assistive technology.
#include "analysis/AngleAdviceToolTip.h"
#include "analysis/StatisticsForm.h"
#include "documents/DocumentState.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/RowDeletion.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using namespace MeasureColumns;

namespace {
// Deadline for an update the window owes: generous for a busy machine.
constexpr int UpdateDeadlineMs = 5000;

struct Fixture {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    RecordIntake intake{table, document, tolerance};
    Fixture() { InitTable(table); }
    // A fresh measurement, evaluated as the program evaluates it.
    void measure(quint16 tenths20, quint16 tenths60, quint16 tenths85) {
        intake.TakeRecord({tenths20, tenths60, tenths85}, true);
    }
};

QString cell(const StatisticsForm& form, int line, int angle) {
    return form.FiguresGrid->item(line, angle)->text();
}
enum Line { N, Mean, SD, Min, Max, Range, Pp, Ppk, SigmaWithin, Cp, Cpk };
} // namespace

class TestStatisticsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheFiguresOfTheTable() {
        Fixture f;
        f.measure(500, 900, 950);
        f.measure(520, 920, 950);
        f.measure(540, 940, 950);
        f.tolerance.setText(QStringLiteral("3"), Tolerance::Source::Settings);
        QVERIFY(SetStandardSample(f.table, 2, f.tolerance.text()));
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        // The standard sample's own row is left out, and the window says so.
        QCOMPARE(cell(form, N, 0), QStringLiteral("2"));
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("52.0"));
        QCOMPARE(cell(form, SD, 0), QStringLiteral("2.83"));
        QCOMPARE(cell(form, Pp, 0), QStringLiteral("0.35"));
        QCOMPARE(cell(form, Ppk, 1), QStringLiteral("0.35"));
        // 50 and 54 one after the other: MR 4, σ̂ = 3.546, Cp = 6 / 21.28.
        QCOMPARE(cell(form, SigmaWithin, 0), QStringLiteral("3.55"));
        QCOMPARE(cell(form, Cp, 0), QStringLiteral("0.28"));
        QCOMPARE(cell(form, SD, 2), QStringLiteral("0.00"));
        QCOMPARE(cell(form, Cp, 2), QStringLiteral("-"));
        QCOMPARE(form.SummaryText[3]->text(), QStringLiteral("0"));
        QVERIFY2(form.SummaryText[1]->text().endsWith(QStringLiteral("not counted in the figures")),
                 qPrintable(form.SummaryText[1]->text()));
        // 60° mean 92.0: high gloss.
        QVERIFY2(form.AdviceText->text().contains(QStringLiteral("Judge at 20°")),
                 qPrintable(form.AdviceText->text()));
    }

    void everyLineOfFiguresIsInSight() {
        // The grid never scrolls: the last line (Cpk) must be shown whole.
        Fixture f;
        f.measure(500, 900, 950);
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect viewport = form.FiguresGrid->viewport()->rect();
        for (int r = 0; r < form.FiguresGrid->rowCount(); ++r) {
            const QRect line = form.FiguresGrid->visualRect(form.FiguresGrid->model()->index(r, 0));
            QVERIFY2(viewport.contains(line), qPrintable(QStringLiteral("line %1").arg(r)));
        }
    }

    void followsTheTableWhileOpen() {
        Fixture f;
        f.measure(500, 600, 700);
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(cell(form, N, 0), QStringLiteral("1"));
        QCOMPARE(cell(form, SD, 0), QStringLiteral("-"));

        // A reading arrives.
        f.measure(520, 600, 700);
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, N, 0), QStringLiteral("2"), UpdateDeadlineMs);
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("51.0"));
        QCOMPARE(cell(form, SD, 0), QStringLiteral("1.41"));

        // A standard sample is set: its row leaves the figures, Cp appears,
        // and the NG count.
        f.measure(540, 600, 700);
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, N, 0), QStringLiteral("3"), UpdateDeadlineMs);
        f.tolerance.setText(QStringLiteral("2"), Tolerance::Source::Dialog);
        QVERIFY(SetStandardSample(f.table, 1, f.tolerance.text()));
        // Limits 50 ± 2; 52 and 54 count: mean 53, s = 1.414: Pp = 4 /
        // 8.485 = 0.47, Ppk = min(52 - 53, 53 - 48) / 4.243 = -0.24; MR 2,
        // σ̂ = 1.773: Cp = 4 / 10.64 = 0.38, Cpk = -1 / 5.32 = -0.19.
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, Pp, 0), QStringLiteral("0.47"), UpdateDeadlineMs);
        QCOMPARE(cell(form, N, 0), QStringLiteral("2"));
        QCOMPARE(cell(form, Ppk, 0), QStringLiteral("-0.24"));
        QCOMPARE(cell(form, Cp, 0), QStringLiteral("0.38"));
        QCOMPARE(cell(form, Cpk, 0), QStringLiteral("-0.19"));

        // The tolerance changes: limits 50 ± 4; Pp = 8 / 8.485 = 0.94.
        f.tolerance.setText(QStringLiteral("4"), Tolerance::Source::Dialog);
        EvaluateTolerance(f.table, f.tolerance.text());
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, Pp, 0), QStringLiteral("0.94"), UpdateDeadlineMs);

        // A row is deleted.
        QVERIFY(DeleteDataRow(f.table, 2));
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, N, 0), QStringLiteral("1"), UpdateDeadlineMs);
        QCOMPARE(cell(form, Cp, 0), QStringLiteral("-"));

        // The table is replaced, as by opening a file.
        MeasureRowTexts texts;
        texts[No] = QStringLiteral("1");
        texts[Value20] = QStringLiteral("-");
        texts[Value60] = QStringLiteral("5");
        texts[Value85] = QStringLiteral("-");
        f.table.replaceBody(std::vector<MeasureRowTexts>{texts});
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, N, 0), QStringLiteral("0"), UpdateDeadlineMs);
        QCOMPARE(cell(form, N, 1), QStringLiteral("1"));
        QVERIFY2(form.AdviceText->text().contains(QStringLiteral("85° measurement")),
                 qPrintable(form.AdviceText->text()));
    }

    void tickedRowsOrAll() {
        Fixture f;
        for (quint16 v : {100, 200, 300, 400})
            f.measure(v, 600, 700);
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        QCOMPARE(cell(form, N, 0), QStringLiteral("4"));
        QTest::mouseClick(form.TickedRowsOption, Qt::LeftButton);
        QCOMPARE(form.scope(), RowScope::TickedRows);
        QCOMPARE(cell(form, N, 0), QStringLiteral("0"));
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("-"));
        // Ticking rows updates the figures.
        f.table.setCheck(2, Sel, CellCheck::Ticked);
        f.table.setCheck(4, Sel, CellCheck::Ticked);
        QTRY_COMPARE_WITH_TIMEOUT(cell(form, N, 0), QStringLiteral("2"), UpdateDeadlineMs);
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("30.0"));
        QCOMPARE(form.SummaryText[0]->text(), QStringLiteral("Ticked rows (2)"));
        QTest::mouseClick(form.AllRowsOption, Qt::LeftButton);
        QCOMPARE(cell(form, N, 0), QStringLiteral("4"));
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("25.0"));
    }

    void aHiddenWindowCatchesUpWhenShown() {
        Fixture f;
        f.measure(500, 600, 700);
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        form.hide();
        f.measure(700, 600, 700);
        form.show();
        QCOMPARE(cell(form, N, 0), QStringLiteral("2"));
        QCOMPARE(cell(form, Mean, 0), QStringLiteral("60.0"));
    }

    void copyPutsTheFiguresOnTheClipboard() {
        Fixture f;
        f.measure(500, 600, 700);
        f.measure(540, 600, 700);
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        QApplication::clipboard()->clear();
        QTest::mouseClick(form.CopyCommand, Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, form.figures().toTabSeparated());
        QVERIFY2(copied.contains(QStringLiteral("\nMean\t52.0\t60.0\t70.0\n")), qPrintable(copied));
        QVERIFY2(copied.contains(QStringLiteral("\nSD\t2.83\t0.00\t0.00\n")), qPrintable(copied));
    }

    void reachableByKeyboardWithNames() {
        Fixture f;
        StatisticsForm form(f.table, f.tolerance);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.FiguresGrid->accessibleName(), QStringLiteral("Figures per angle"));
        QCOMPARE(form.FiguresLabel->buddy(), form.FiguresGrid);
        // Labels keep their visible text as what a screen reader says.
        for (QLabel* label : form.findChildren<QLabel*>())
            QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->text()));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.FiguresGrid);
        QVERIFY(grid);
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Figures per angle"));

        // Tab walks through every control that takes input.
        QList<QWidget*> reached;
        form.AllRowsOption->setFocus();
        QTRY_VERIFY(form.AllRowsOption->hasFocus());
        for (int i = 0; i < 8; ++i) {
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The two options are one group: Tab enters it at the checked one.
        QVERIFY(reached.contains(form.FiguresGrid));
        QVERIFY(reached.contains(form.CopyCommand));
        QVERIFY(reached.contains(form.CloseCommand));
        // The option group: arrow keys move between the options.
        form.AllRowsOption->setFocus();
        QTest::keyClick(form.AllRowsOption, Qt::Key_Right);
        QVERIFY(form.TickedRowsOption->isChecked());
        // Escape closes the window.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void adviceToolTipOnTheNameCell() {
        Fixture f;
        f.measure(900, 853, 970);       // three angles, 60° above 70
        f.measure(0xFFFF, 50, 0xFFFF);  // 60° only, below 10
        f.measure(0xFFFF, 400, 0xFFFF); // 60° only, within
        MeasureGridView grid(f.table);
        grid.resize(900, 300);
        auto* tip = new AngleAdviceToolTip(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(tip->toolTipForRow(1).startsWith(QStringLiteral("Judge at 20°")));
        QVERIFY(tip->toolTipForRow(2).contains(QStringLiteral("85° measurement")));
        QVERIFY(tip->toolTipForRow(3).contains(QStringLiteral("60° is the right angle")));
        QVERIFY(tip->toolTipForRow(4).isEmpty()); // a blank row

        // The tool tip event over row 2's "Name" cell shows that row's advice.
        const QModelIndex index = f.table.modelIndex(2, Name);
        const QPoint pos = grid.visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip->toolTipForRow(2));
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestStatisticsForm)
#include "tst_statisticsform.moc"
