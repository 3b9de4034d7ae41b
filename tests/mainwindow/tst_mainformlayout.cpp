/*
 * Checks the main window's proportional layout: each scaled control keeps a design rectangle in
 * twips, and giving the client area a new size scales every rectangle by the ratios of that size
 * to the recorded reference size before converting it to pixels. Each test builds a fresh Fixture,
 * which assembles table, form and chart in start-up order and records the layout last. Most tests
 * then call setGeometry on the layout directly, so no window has to be shown. Tests that need real
 * window management (resizing, maximising, docked bars, label sizing) show the form and wait on
 * the event loop. Besides the records, the tests cover the info panel's rows and fitted fonts,
 * button fonts chosen by button height, the single-shot Timer2 that refits the grid's columns, and
 * the chart's stacking over the button panel.
 */
#include "ChartTables.h"

#include "mainwindow/ChartView.h"
#include "mainwindow/CommandButton.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ProportionalLayout.h"
#include "mainwindow/TrendChart.h"
#include "table/MeasureGridView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {
// The main window as start-up leaves it: table, chart, panel texts, records.
struct Fixture {
    // Declared first, so it is destroyed last, after the form and the chart that read it.
    MeasureTable table;
    // Owned by the fixture and deleted in its destructor.
    MainForm* form;
    std::unique_ptr<TrendChart> chart;

    Fixture() {
        InitTable(table);
        form = new MainForm(new MeasureGridView(table));
        // The chart keeps references to the form's HScroll1 and Picture4, so it is built from the
        // form and must be freed before it.
        chart = std::make_unique<TrendChart>(table, *form->HScroll1, *form->Picture4);
        form->attachChart(chart.get());
        chart->PrepareChart();
        form->ShowPrintInfo({"D-001", "Tavrin Coatings", "Quality", "Operator", "P-7", "Panel"});
        // Recorded last, after the chart and the panel texts are in place, so the records are the
        // start-up geometry that designGeometryInTwips checks.
        form->RecordLayout();
    }
    ~Fixture() {
        // The chart goes first because it holds references into widgets the form owns.
        chart.reset();
        delete form;
    }

    ProportionalLayout& layout() const { return form->proportionalLayout(); }
    // The reference size converted to pixels; resizing to it gives ratios of exactly 1.
    QSize designPixels() const { return layout().sizeHint(); }
    // The client area between the docked bars gets `size` pixels.
    void resizeClient(QSize size) const { layout().setGeometry(QRect(QPoint(0, 0), size)); }

    // The controls whose geometry comes from their record alone: every
    // scaled control, except the panel's cells and labels, which the panel's
    // own step places.
    QList<QWidget*> scaledControls() const {
        QList<QWidget*> controls;
        for (int i = 0; i < layout().count(); ++i) {
            QWidget* w = layout().itemAt(i)->widget();
            // A cell is a direct child of Picture1 and a panel label is a grandchild of it, so
            // this test catches both. Label1 is left out because its size follows its text, as
            // toleranceLabelFollowsItsText checks.
            const bool panel =
                w->parent() == form->Picture1 || w->parentWidget()->parent() == form->Picture1;
            if (!panel && w != form->Label1)
                controls << w;
        }
        return controls;
    }

    // Every widget's geometry and font, to compare whole layouts.
    QStringList snapshot() const {
        QStringList lines;
        // findChildren walks the same widget tree in the same order each time, so two snapshots of
        // one fixture compare line by line.
        for (QWidget* w : form->centralWidget()->findChildren<QWidget*>()) {
            const QRect g = w->geometry();
            lines << QStringLiteral("%1 %2,%3 %4x%5 %6pt %7")
                         .arg(w->objectName())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(w->font().pointSizeF())
                         .arg(w->font().bold());
        }
        return lines;
    }
};

// Widths of every column in twips, in column order, for comparison with expected lists.
QList<int> columnWidths(const MeasureTable& table) {
    QList<int> widths;
    for (int c = 0; c < table.columns(); ++c)
        widths << table.columnWidthTwips(c);
    return widths;
}
} // namespace

class TestMainFormLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designGeometryInTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("rect");
        // Expected records in twips as RecordLayout took them at start-up; the grid's row looks it
        // up by its object name DataVSFlexGrid.
        QTest::newRow("Frame1") << "Frame1" << QRectF(50, -10, 17415, 8355);
        QTest::newRow("Picture1") << "Picture1" << QRectF(120, 240, 4620, 3660);
        QTest::newRow("grid") << "DataVSFlexGrid" << QRectF(4800, 240, 10500, 3660);
        QTest::newRow("Picture7") << "Picture7" << QRectF(15360, 240, 1935, 1000);
        QTest::newRow("Frame3") << "Frame3" << QRectF(120, 0, 1700, 450);
        QTest::newRow("Frame2") << "Frame2" << QRectF(120, 440, 1700, 450);
        QTest::newRow("Check1") << "Check1" << QRectF(120, 130, 1400, 255);
        QTest::newRow("Picture3") << "Picture3" << QRectF(15360, 1230, 1935, 3600);
        QTest::newRow("Command1") << "Command1" << QRectF(100, 120, 1700, 500);
        QTest::newRow("DeleteSelectCommand")
            << "DeleteSelectCommand" << QRectF(100, 760, 1700, 500);
        QTest::newRow("Command3") << "Command3" << QRectF(100, 1400, 1700, 500);
        QTest::newRow("DataToPCCommand") << "DataToPCCommand" << QRectF(100, 2040, 1700, 500);
        QTest::newRow("Picture4") << "Picture4" << QRectF(120, 3960, 17175, 4035);
        QTest::newRow("Command4") << "Command4" << QRectF(120, 7995, 760, 250);
        QTest::newRow("HScroll1") << "HScroll1" << QRectF(830, 7995, 15735, 250);
        QTest::newRow("Command5") << "Command5" << QRectF(16560, 7995, 760, 250);
        QTest::newRow("caption cell 2") << "InfoPicture1_2" << QRectF(0, 720, 1300, 375);
        QTest::newRow("value cell 3") << "InfoPicture2_3" << QRectF(1300, 1080, 3260, 375);
        QTest::newRow("value cell 4") << "InfoPicture2_4" << QRectF(1305, 1440, 3260, 375);
    }
    void designGeometryInTwips() {
        QFETCH(QString, name);
        QFETCH(QRectF, rect);
        Fixture f;
        auto* w = f.form->findChild<QWidget*>(name);
        QVERIFY(w);
        // value_or(QRectF()) turns an unrecorded control into a failed comparison instead of
        // dereferencing an empty optional.
        QCOMPARE(f.layout().recordOf(w).value_or(QRectF()), rect);
    }

    void recordedSizeGivesTheStartUpGeometry() {
        Fixture f;
        // 17520 by 8385 twips, which at 15 twips a pixel is 1168 by 559 pixels.
        QCOMPARE(f.layout().referenceSize(), QSizeF(17520, 8385));
        f.resizeClient(f.designPixels());
        QCOMPARE(f.layout().ratios().rx, 1.0);
        QCOMPARE(f.layout().ratios().ry, 1.0);
        for (QWidget* w : f.scaledControls()) {
            const QRectF record = *f.layout().recordOf(w);
            // At ratio 1 the current rectangle is the record itself, and the widget's pixel
            // geometry is exactly toPixels of it.
            QCOMPARE(f.layout().currentRect(w), record);
            QCOMPARE(w->geometry(), f.layout().toPixels(record));
        }
        // 96 dpi: 15 twips a pixel.
        QCOMPARE(f.form->Picture4->geometry(), QRect(8, 264, 1145, 269));
        // Picture4: 120 / 15 = 8, 3960 / 15 = 264 and 17175 / 15 = 1145. HScroll1's 830 / 15 =
        // 55.3 and 250 / 15 = 16.7 become 55 and 17, so toPixels rounds to the nearest pixel.
        QCOMPARE(f.form->HScroll1->geometry(), QRect(55, 533, 1049, 17));
        // The grid's 4800, 240, 10500 and 3660 twips all divide exactly by 15.
        QCOMPARE(f.form->DataVSFlexGrid->geometry(), QRect(320, 16, 700, 244));
    }

    void panelRowsOverlapByOnePixel() {
        Fixture f;
        f.resizeClient(f.designPixels());
        // Picture1 is 3660 twips high: rows of 3660 / 6 - 15 = 595 twips,
        // that is 40 pixels, each starting 39 pixels below the last.
        for (int i = 0; i < 6; ++i) {
            for (QFrame* cell :
                 {f.form->InfoPicture1[size_t(i)], f.form->InfoPicture2[size_t(i)]}) {
                QCOMPARE(cell->height(), 40);
                QCOMPARE(cell->y(), 39 * i);
            }
            QCOMPARE(f.form->InfoPicture1[size_t(i)]->x(), 0);
            // Value cells start where the caption cells end; every row is measured against row 0's
            // caption width.
            QCOMPARE(f.form->InfoPicture2[size_t(i)]->x(), f.form->InfoPicture1[0]->width());
            // Value cells stop 4 pixels short of Picture1's right edge.
            QCOMPARE(f.form->InfoPicture2[size_t(i)]->width(),
                     f.form->Picture1->width() - f.form->InfoPicture1[0]->width() - 4);
            // QRect::bottom() is top + height - 1, so a top equal to the previous bottom is the
            // one-pixel overlap: 40-pixel rows stepped by 39.
            if (i > 0)
                QCOMPARE(f.form->InfoPicture1[size_t(i)]->geometry().top(),
                         f.form->InfoPicture1[size_t(i - 1)]->geometry().bottom());
        }
    }

    void panelTextsFitTheirCells() {
        Fixture f;
        // Checked at design size, twice it and half it, since the panel refits its fonts on every
        // resize.
        for (QSize size : {f.designPixels(), f.designPixels() * 2, f.designPixels() / 2}) {
            f.resizeClient(size);
            for (int i = 0; i < 6; ++i) {
                QLabel* caption = f.form->InfoLabel1[size_t(i)];
                QLabel* value = f.form->InfoLabel2[size_t(i)];
                // Captions are fitted from 12 points downwards, and a value's font never outgrows
                // its caption's.
                QVERIFY(caption->font().pointSizeF() <= 12);
                QVERIFY(value->font().pointSizeF() <= caption->font().pointSizeF());
                const QRect cell = f.form->InfoPicture1[size_t(i)]->rect();
                // Only above 5 points must the caption leave more than a pixel of room; at 5
                // points or less it may overflow.
                if (caption->font().pointSizeF() > 5)
                    QVERIFY2(caption->width() + 1 < cell.width(), qPrintable(caption->text()));
                // Centred in the cell.
                QVERIFY(qAbs(caption->geometry().center().x() - cell.center().x()) <= 1);
                // A pixel of slack allows for the integer centres of odd widths.
                QVERIFY(qAbs(caption->geometry().center().y() - cell.center().y()) <= 1);
            }
        }
    }

    void doublingDoublesEveryControl() {
        Fixture f;
        f.resizeClient(f.designPixels());
        // Taken at design size, before doubling, to show that refitting at twice the size never
        // gives a smaller caption.
        const double designCaptionSize = f.form->InfoLabel1[0]->font().pointSizeF();
        f.resizeClient(f.designPixels() * 2);
        QCOMPARE(f.layout().ratios().rx, 2.0);
        QCOMPARE(f.layout().ratios().ry, 2.0);
        for (QWidget* w : f.scaledControls()) {
            const QRectF record = *f.layout().recordOf(w);
            // Each record doubled in every coordinate, compared both in twips and after conversion
            // to pixels.
            const QRectF doubled(record.x() * 2, record.y() * 2, record.width() * 2,
                                 record.height() * 2);
            QCOMPARE(f.layout().currentRect(w), doubled);
            QCOMPARE(w->geometry(), f.layout().toPixels(doubled));
        }
        // The panel's fonts are fitted anew from 12 points, not doubled.
        const double captionSize = f.form->InfoLabel1[0]->font().pointSizeF();
        QVERIFY(captionSize <= 12);
        QVERIFY(captionSize >= designCaptionSize);
        // The chart scaled with the window.
        QCOMPARE(f.chart->rx(), 2.0);
        QCOMPARE(f.chart->scene().LineX.top(), 7200.0);
    }

    void shrinkingAndGrowingRestoresTheLayout() {
        Fixture f;
        f.resizeClient(f.designPixels());
        // Snapshot taken after a first resize, so the records, not the start-up geometry, placed
        // every widget.
        const QStringList before = f.snapshot();
        f.resizeClient(QSize(517, 301));
        // Guards against a vacuous final comparison: the odd size must really change something.
        QVERIFY(f.snapshot() != before);
        // Growing past the design size as well, so rounding in either direction has a chance to
        // linger.
        f.resizeClient(QSize(1703, 977));
        f.resizeClient(f.designPixels());
        // Geometry comes from the records each time, not from the last geometry, so returning to
        // design size restores every rectangle and font.
        QCOMPARE(f.snapshot(), before);
    }

    void buttonFontsFollowTheButtonHeight() {
        Fixture f;
        // Screen height in pixels, which scales the bold threshold.
        const int screenHeight = f.form->screen()->geometry().height();
        f.resizeClient(f.designPixels());
        // Evaluated after each resize, because it reads the current rectangle.
        const auto expectBold = [&] {
            // Bold when the button's height in twips, scaled to a 1080-pixel-high screen, reaches
            // 470. On such a screen Command1's 500 twips are bold at ry 1 and 2, but its roughly
            // 250 at ry 0.5 and 150 at ry 0.3 are not.
            return f.layout().currentRect(f.form->Command1).height() * 1080 >= 470.0 * screenHeight;
        };
        for (double ry : {1.0, 0.5, 0.3, 2.0}) {
            // Only the height changes, so only ry varies.
            const QSize size(f.designPixels().width(), int(f.designPixels().height() * ry));
            f.resizeClient(size);
            for (QPushButton* b : {f.form->Command1, f.form->DeleteSelectCommand, f.form->Command3,
                                   f.form->DataToPCCommand}) {
                QCOMPARE(b->font().bold(), expectBold());
                // Bold buttons get 10.5 points and the others 8.5, alike on all four command
                // buttons.
                QCOMPARE(b->font().pointSizeF(), expectBold() ? 10.5 : 8.5);
            }
        }
    }

    void timer2FitsTheColumnsAfterStartUp() {
        Fixture f;
        // The grid's recorded width, the reference against which the column widths are fitted.
        QCOMPARE(f.form->GridReferenceWidth(), 10500);
        QCOMPARE(f.form->Timer2->interval(), 50);
        QVERIFY(f.form->Timer2->isSingleShot());
        // Resizing alone leaves the start-up widths in place; only Timer2's expiry changes them.
        f.resizeClient(f.designPixels());
        QCOMPARE(columnWidths(f.table),
                 QList<int>({500, 600, 2000, 1400, 1400, 1400, 1400, 1400, 1400, 1400, 1400}));
        f.form->Timer2->start();
        // QTRY_COMPARE spins the event loop until the 50 ms timer has fired and refitted the
        // columns.
        QTRY_COMPARE(columnWidths(f.table),
                     QList<int>({500, 500, 2000, 888, 888, 888, 888, 888, 888, 888, 888}));
        // Single-shot, so the timer is idle after its one refit.
        QVERIFY(!f.form->Timer2->isActive());
    }

    void onlyAMaximisedWindowRefitsTheColumns() {
        Fixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
        const QList<int> before = columnWidths(f.table);
        // A 1.5-fold resize scales the layout (ratio above 1.2) but must leave the column widths
        // alone.
        f.form->resize(f.form->size() * 3 / 2);
        QTRY_VERIFY(f.layout().ratios().rx > 1.2);
        QCOMPARE(columnWidths(f.table), before);

        f.form->showMaximized();
        QTRY_VERIFY(f.form->isMaximized());
        // Waits for the refit. Column 0 gets its 500-twip share of the 10500-twip reference,
        // scaled to the grid's current width and rounded half to even, so a 21000-twip grid would
        // give it 1000.
        QTRY_COMPARE(columnWidths(f.table).value(0),
                     int(LayoutArithmetic::roundHalfEven(
                         f.layout().currentRect(f.form->DataVSFlexGrid).width() * 500 / 10500)));
        const double gridWidth = f.layout().currentRect(f.form->DataVSFlexGrid).width();
        // All 11 columns must then match gridColumnWidths for the same width.
        const std::vector<int> fitted = LayoutArithmetic::gridColumnWidths(gridWidth, 10500, 11);
        QCOMPARE(columnWidths(f.table), QList<int>(fitted.begin(), fitted.end()));
    }

    void dockedBarsStayAtTheEdges() {
        Fixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
        f.form->resize(1500, 900);
        QTRY_COMPARE(f.form->size(), QSize(1500, 900));
        QCOMPARE(f.form->Toolbar1->width(), f.form->width());
        // bottom() is inclusive, so the central widget begins on the pixel row right after the
        // tool bar.
        QCOMPARE(f.form->centralWidget()->geometry().top(),
                 f.form->Toolbar1->geometry().bottom() + 1);
        // The status bar's last row is the window's last row.
        QCOMPARE(f.form->statusBar()->geometry().bottom(), f.form->height() - 1);
        // The proportional area is what lies between them.
        QCOMPARE(f.layout().geometry().size(), f.form->centralWidget()->size());
    }

    void chartLiesOverTheButtonPanel() {
        Fixture f;
        const QList<QObject*> children = f.form->Frame1->children();
        // Qt keeps a parent's children in stacking order, later ones on top, so Picture4 after
        // Picture3 means the chart is drawn over the button panel.
        QVERIFY(children.indexOf(f.form->Picture4) > children.indexOf(f.form->Picture3));
    }

    void commandCaptionsFitTheirButtons() {
        Fixture f;
        f.resizeClient(f.designPixels());
        auto* button = static_cast<CommandButton*>(f.form->Command1);
        // The caption area is inset by 3 pixels on each side.
        const QRect area = button->rect().adjusted(3, 3, -3, -3);
        const QFont drawn = button->captionFont(area);
        // captionFont only shrinks the button's font, and never below MinimumPointSize.
        QVERIFY(drawn.pointSizeF() <= button->font().pointSizeF());
        QVERIFY(drawn.pointSizeF() >= CommandButton::MinimumPointSize);
        const QRect needed = QFontMetrics(drawn).boundingRect(
            area, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        // At the minimum the caption may still overflow, so containment is checked only above it.
        if (drawn.pointSizeF() > CommandButton::MinimumPointSize)
            QVERIFY(area.contains(needed));
        // With room to spare the caption keeps the button's font.
        QCOMPARE(button->captionFont(QRect(0, 0, 2000, 400)), button->font());
    }

    void toleranceLabelFollowsItsText() {
        Fixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form));
        // Shown, so that QTRY_VERIFY can wait for the label to take the size of its new text.
        const int before = f.form->Label1->width();
        f.form->Label1->setText(QStringLiteral("Tolerance: 12.5"));
        QTRY_VERIFY(f.form->Label1->width() > before);
        // Its size is its size hint, which grows with the longer text.
        QCOMPARE(f.form->Label1->size(), f.form->Label1->sizeHint());
    }
};

QTEST_MAIN(TestMainFormLayout)
#include "tst_mainformlayout.moc"
