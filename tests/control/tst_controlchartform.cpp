// The Control Chart window over a table: the limits and figures it shows,
// limits held while readings arrive and worked out again on request, the
// rules switched, the flagged points listed, and the files it writes.
#include "controlchart/ControlChartForm.h"
#include "controlchart/ControlChartView.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace MeasureColumns;

namespace {
// Upper bound that QTRY_COMPARE_WITH_TIMEOUT waits for the form to pick up a row added to the
// table. The macro turns the event loop and returns as soon as the comparison holds, so a large
// value only lengthens a failing run.
constexpr int UpdateDeadlineMs = 10000;

// Gives the CPU time of the calling thread in milliseconds, from tv_sec times 1e3 plus tv_nsec
// divided by 1e6. For example, 2 s and 500000000 ns give 2500 ms. Only differences between two
// calls mean anything.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Writes one reading into the first blank row, or into a new row when none is blank. The No column
// gets the row index itself, which is why the flagged texts report the row as well as the point.
// The value is written with one decimal, so 30 becomes "30.0".
void addRow(MeasureTable& table, double value60) {
    int r = table.firstBlankRow();
    // firstBlankRow can return rows() when every row is filled, and appendRow then supplies the
    // row.
    if (r >= table.rows())
        r = table.appendRow();
    table.setText(r, No, QString::number(r));
    table.setText(r, Name, SampleName(r));
    table.setText(r, Value20, QStringLiteral("-"));
    table.setText(r, Value60, QString::number(value60, 'f', 1));
    table.setText(r, Value85, QStringLiteral("-"));
    table.setText(r, Sort, QStringLiteral("Sample"));
}

// Owns everything the form under test reads. The members are destroyed in reverse order, so the
// form, declared last, goes before the table, tolerance and scripted dialogs it refers to.
struct Fixture {
    MeasureTable table;
    Tolerance tolerance;
    ScriptedFileDialogs dialogs;
    ScriptedPrompter prompter;
    std::unique_ptr<ControlChartForm> form;

    // The closure keeps `this` and rebuilds ChartInput from the current table and tolerance each
    // time the form asks, using the RowScope the form passes in.
    explicit Fixture(std::initializer_list<double> values) {
        InitTable(table);
        for (double v : values)
            addRow(table, v);
        form = std::make_unique<ControlChartForm>(
            [this](RowScope scope) {
                return ChartInput::fromTable(table, tolerance.text(), scope);
            },
            ControlChartForm::Origin::Table, dialogs, prompter);
        // After this call, rows added to the table reach the form without any call from the test,
        // as limitsHeldUntilRecomputed relies on.
        form->followTable(table, tolerance);
    }

    // Finds the grid row whose vertical header equals the caption and returns the text in column
    // 0. A missing caption yields a marker string instead of a crash, so QCOMPARE prints which
    // line was absent.
    QString figure(const QString& caption) const {
        const QTableWidget* grid = form->FiguresGrid;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->verticalHeaderItem(r) && grid->verticalHeaderItem(r)->text() == caption)
                return grid->item(r, 0)->text();
        return QStringLiteral("<no line %1>").arg(caption);
    }
    // Texts of the flagged list, in the order the list shows them.
    QStringList flagged() const {
        QStringList lines;
        for (int i = 0; i < form->FlaggedList->count(); ++i)
            lines << form->FlaggedList->item(i)->text();
        return lines;
    }
};
} // namespace

class TestControlChartForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void limitsHeldUntilRecomputed() {
        // X̄ = 12, MR̄ = 2.5, σ̂ = 2.216: limits 12 ± 6.65.
        Fixture f{10, 12, 11, 15, 12};
        // Shows the form and waits until it is exposed before any figures are read.
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QCOMPARE(f.figure(QStringLiteral("CL")), QStringLiteral("12.00"));
        QCOMPARE(f.figure(QStringLiteral("UCL")), QStringLiteral("18.65"));
        QCOMPARE(f.figure(QStringLiteral("LCL")), QStringLiteral("5.35"));
        QCOMPARE(f.figure(QStringLiteral("σ within")), QStringLiteral("MR̄/1.128 = 2.216"));
        QCOMPARE(f.flagged(), QStringList{});

        // 30 arrives: charted against the limits held, it lies beyond 3σ, and
        // its moving range of 18 beyond the range chart's D4 MR̄ = 8.17.
        addRow(f.table, 30);
        // Two entries are expected, both for point 6: the N1 flag on the upper chart and the
        // spread flag on the range chart.
        QTRY_COMPARE_WITH_TIMEOUT(f.flagged().size(), 2, UpdateDeadlineMs);
        QVERIFY2(f.flagged().first().startsWith(QStringLiteral("Point 6, row 6, ")),
                 qPrintable(f.flagged().first()));
        QVERIFY2(f.flagged().first().endsWith(QStringLiteral("30.00 GU: N1")),
                 qPrintable(f.flagged().first()));
        QVERIFY2(f.flagged().last().startsWith(QStringLiteral("Point 6, row 6, ")),
                 qPrintable(f.flagged().last()));
        QVERIFY2(f.flagged().last().endsWith(
                     QStringLiteral("spread 18.00 GU beyond the lower chart's limits")),
                 qPrintable(f.flagged().last()));
        // Indices are zero-based, so 5 is point 6. Point 5's moving range, from 15 to 12, is 3,
        // which is inside 8.17, so that point carries no flag.
        QCOMPARE(f.form->result().spreadFlags.at(5).nelson, 1);
        QCOMPARE(f.form->result().spreadFlags.at(4).nelson, 0);
        // The new reading leaves the held centre line where it was.
        QCOMPARE(f.figure(QStringLiteral("CL")), QStringLiteral("12.00"));
        QCOMPARE(f.form->FlaggedList->accessibleName(), QStringLiteral("Flagged points"));

        // Recomputed: X̄ = 90 / 6 = 15, MR̄ = 28 / 5 = 5.6, σ̂ = 4.965: UCL
        // 29.89, and 30 is still beyond it; the range of 18 is within
        // D4 MR̄ = 18.30 now.
        f.form->RecomputeCommand->click();
        QCOMPARE(f.figure(QStringLiteral("CL")), QStringLiteral("15.00"));
        QCOMPARE(f.figure(QStringLiteral("UCL")), QStringLiteral("29.89"));
        QCOMPARE(f.flagged().size(), 1);

        // Limits from points 1 to 5 only: back to 12 ± 6.65.
        f.form->BaselineToBox->setValue(5);
        f.form->RecomputeCommand->click();
        // Limits from the five-point baseline match the ones first shown, so the sixth reading no
        // longer counts toward them.
        QCOMPARE(f.figure(QStringLiteral("UCL")), QStringLiteral("18.65"));
        QCOMPARE(f.figure(QStringLiteral("Limits")), QStringLiteral("points 1 to 5"));
    }

    void rulesSwitchAndKinds() {
        Fixture f{10, 12, 11, 15, 12, 30};
        f.form->show();
        // Limits worked out with 30 itself: UCL 29.89, and 30 lies just beyond.
        QCOMPARE(f.flagged().size(), 1);
        // Limits from the first five, then N1 flags point 6, and its moving
        // range (18 against D4 MR̄ = 8.17) is beyond the range chart's limit.
        // The run rules switched off leave the range chart's own limit.
        f.form->BaselineToBox->setValue(5);
        f.form->RecomputeCommand->click();
        QCOMPARE(f.flagged().size(), 2);
        // Action 0 is N1, and action 8 is WE1 by the comment below. Switching N1 off leaves the
        // spread entry, which the run rules do not govern.
        f.form->RuleActions[0]->setChecked(false);
        QCOMPARE(f.flagged().size(), 1);
        QVERIFY2(f.flagged().first().contains(QStringLiteral("spread 18.00 GU")),
                 qPrintable(f.flagged().first()));
        f.form->RuleActions[8]->setChecked(true); // Western Electric 1
        QCOMPARE(f.flagged().size(), 2);
        QVERIFY2(f.flagged().first().endsWith(QStringLiteral(": WE1")),
                 qPrintable(f.flagged().first()));

        // X̄–R of pairs (10 12) (11 15) (12 30): means 11, 13, 21; ranges 2, 4,
        // 18: X̿ = 15, R̄ = 8, UCL = 15 + 1.880 · 8 = 30.04.
        f.form->ChartKindBox->setCurrentIndex(1);
        // With pairs, the six readings form three subgroups.
        QVERIFY(f.form->SubgroupSizeBox->isEnabled());
        f.form->SubgroupSizeBox->setValue(2);
        QCOMPARE(int(f.form->result().points.x.size()), 3);
        QCOMPARE(f.figure(QStringLiteral("UCL")), QStringLiteral("30.04"));
        // 8 / 1.128 = 7.092, since d2 for n = 2 equals the individuals constant.
        QCOMPARE(f.figure(QStringLiteral("σ within")), QStringLiteral("R̄/d2 (d2 = 1.128) = 7.092"));
    }

    void tickedRowsOnly() {
        Fixture f{10, 12, 11, 15, 12};
        // Rows 1 and 4 hold the first and fourth readings, 10 and 15, just as point 6 sits in row
        // 6 elsewhere.
        f.table.setCheck(1, Sel, CellCheck::Ticked);
        f.table.setCheck(4, Sel, CellCheck::Ticked);
        f.form->show();
        // Switches the RowScope that the form hands to the fixture's closure, so only ticked rows
        // are charted.
        f.form->TickedRowsOption->setChecked(true);
        // 10 and 15: X̄ = 12.5.
        QCOMPARE(f.figure(QStringLiteral("n")), QStringLiteral("2"));
        QCOMPARE(f.figure(QStringLiteral("CL")), QStringLiteral("12.50"));
    }

    void writesCsvPdfAndPng() {
        Fixture f{10, 12, 11, 15, 12, 30};
        f.form->show();
        f.form->BaselineToBox->setValue(5);
        f.form->RecomputeCommand->click();
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("chart.csv"));
        // Queues the path that the next save dialog returns.
        f.dialogs.choose(csv);
        f.form->SaveCsvCommand->click();
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csvFile.readAll()).split(QLatin1Char('\n'));
        // The limits written are the held ones from baseline 1 to 5, not the limits over all six
        // points.
        QVERIFY(lines.contains(QStringLiteral("UCL,18.65")));
        QVERIFY(lines.contains(QStringLiteral("Point,Row,Time,Value,Rules")));
        // Rows from a table without times have none.
        QVERIFY2(lines.contains(QStringLiteral("6,6,,30.00,N1")), qPrintable(lines.join('|')));

        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        f.dialogs.choose(pdf);
        f.form->SavePdfCommand->click();
        QFile pdfFile(pdf);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QVERIFY(pdfFile.read(5) == "%PDF-");

        const QString png = dir.filePath(QStringLiteral("chart.png"));
        f.dialogs.choose(png);
        f.form->SavePngCommand->click();
        QImage image(png);
        QVERIFY(!image.isNull());
        // No message was raised by any of the three saves.
        QVERIFY(f.prompter.texts().isEmpty());
    }

    void pointToolTip() {
        Fixture f{10, 12, 11, 15, 12, 30};
        f.form->BaselineToBox->setValue(5);
        f.form->RecomputeCommand->click();
        // Index 5 is point 6. The tooltip is built without the form being shown.
        const QString tip = f.form->ChartView->pointToolTip(5);
        QVERIFY2(tip.contains(QStringLiteral("Point 6")) &&
                     tip.contains(QStringLiteral("Row: 6")) &&
                     tip.contains(QStringLiteral("Value: 30.00")) &&
                     tip.contains(QStringLiteral("Rules: N1")),
                 qPrintable(tip));
        // The geometry finds point 6 at its own x.
        const ChartGeometry g = f.form->ChartView->upperGeometry(QRectF(0, 0, 800, 500));
        // pointAt inverts xOf, and a pixel to the right of point 0 still maps to point 0.
        QCOMPARE(g.pointAt(g.xOf(5)), 5);
        QCOMPARE(g.pointAt(g.xOf(0) + 1), 0);
    }

    void aHundredThousandReadingsQuickly() {
        // From the readings to the painted chart, in CPU time of this thread,
        // which a loaded machine does not stretch.
        std::vector<ChartReading> readings(100'000);
        for (size_t i = 0; i < readings.size(); ++i)
            readings[i].value = 60 + double((i * 7919) % 200) / 50.0;
        const double start = threadCpuMs();
        const ControlChartResult result =
            ControlChartResult::of(readings, ToleranceLimits{55, 65}, ChartSettings{});
        ControlChartView view;
        // The view takes a pointer, so result, declared first, must outlive it.
        view.setResult(&result);
        QImage image(1200, 700, QImage::Format_RGB32);
        QPainter painter(&image);
        view.paintChart(painter, QRectF(0, 0, 1200, 700));
        painter.end();
        const double spent = threadCpuMs() - start;
        QCOMPARE(int(result.points.x.size()), 100'000);
        // The 200 ms budget covers both the computation and the painting.
        QVERIFY2(spent < 200, qPrintable(QStringLiteral("%1 ms").arg(spent)));
    }

    void everyControlHasAnAccessibleName() {
        Fixture f{10, 12};
        const QList<QWidget*> controls = f.form->findChildren<QWidget*>();
        for (QWidget* w : controls) {
            // Widgets that take no focus, and all buttons, are left out of the check.
            if (!w->focusPolicy() || qobject_cast<QAbstractButton*>(w))
                continue;
            if (w->inherits("QComboBox") || w->inherits("QAbstractSpinBox") ||
                w->inherits("QAbstractItemView"))
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        }
        // The chart view must have a name whatever its focus policy.
        QVERIFY(!f.form->ChartView->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TestControlChartForm)
#include "tst_controlchartform.moc"
