/*
 * Checks the trend chart, which plots three readings per table row (one series per angle) in a
 * window of 30 slots scrolled by a horizontal scroll bar. Scroll value P shows rows P + 1 to P +
 * 30, capped at the last row; the maximum is rows - 1 once there are more than 30 rows, else 0.
 * Each Fixture fills a table from row texts, lays out a chart view above a scroll bar, and builds
 * the chart in the order the main window does: PrepareChart, RecordLayout, OnWindowScaled(1, 1),
 * RefreshChart. The tests read the chart's scene (markers, lines, labels, references) in its own
 * units rather than pixels; at scale 1 a slot is 500 wide and a marker 100 by 100.
 */
#include "ChartTables.h"

#include "mainwindow/ChartPlot.h"
#include "mainwindow/ChartScale.h"
#include "mainwindow/ChartView.h"
#include "mainwindow/ChartWheel.h"
#include "mainwindow/TrendChart.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace MeasureColumns;

namespace {
// The chart as the main window holds it, after start-up and a first resize
// at design size.
struct Fixture {
    MeasureTable table;
    QWidget window;
    // The view and scroll bar are children of window, which deletes them.
    ChartView* view = new ChartView(&window);
    QScrollBar* scroll = new QScrollBar(Qt::Horizontal, &window);
    // Declared last, so it is destroyed first, while the view and scroll bar it references still
    // exist.
    std::unique_ptr<TrendChart> chart;

    // Each text is one row holding its A20, A60 and A85 readings separated by '|', as in
    // "50|-|30", where '-' gives that angle no reading. With no texts the table stays empty.
    explicit Fixture(const QStringList& rows = {}) {
        ChartTables::fill(table, rows);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view, 1);
        layout->addWidget(scroll);
        window.resize(1200, 320);
        chart = std::make_unique<TrendChart>(table, *scroll, *view);
        chart->PrepareChart();
        chart->RecordLayout();
        // Scale 1 in both directions: the first resize at design size.
        chart->OnWindowScaled(1, 1);
        chart->RefreshChart();
    }

    const ChartScene& scene() const { return chart->scene(); }
    const ChartSeries& series(ChartAngle a) const { return scene().of(a); }
    double yAxisLeft() const { return scene().lineY.left(); }

    // Markers and lines of one series that are visible.
    QList<QRectF> visibleMarkers(ChartAngle a) const {
        QList<QRectF> rects;
        const auto& markers = series(a).markers;
        // Scans from element 1, so element 0 never counts. Lines and labels are scanned the same
        // way, and an empty table still has exactly one line and one label element.
        for (size_t k = 1; k < markers.size(); ++k)
            if (markers[k].visible)
                rects << markers[k].rect;
        return rects;
    }
    QList<QLineF> visibleLines(ChartAngle a) const {
        QList<QLineF> lines;
        const auto& all = series(a).lines;
        for (size_t i = 1; i < all.size(); ++i)
            if (all[i].visible)
                lines << all[i].line;
        return lines;
    }
    QStringList visibleLabels() const {
        QStringList texts;
        for (size_t j = 1; j < scene().LabelX.size(); ++j)
            if (scene().LabelX[j].visible)
                texts << scene().LabelX[j].text;
        return texts;
    }
    // The slot whose left edge is at the marker's left edge.
    int slotOf(const QRectF& marker) const {
        // Slot 1 starts one PointStep right of the y axis: at scale 1 a marker at axis + 500 is in
        // slot 1, at scale 2 one at axis + 1000 is.
        return qRound((marker.left() - yAxisLeft()) / ChartPlot::PointStep(chart->rx()));
    }
    double readingAt(const QRectF& marker) const {
        const ChartScene& s = scene();
        // Heights are measured up from the centre of LineX and scaled so that the span from
        // LineX's top to MaskLine[3] equals the full-scale axis's top.
        const double zero = s.LineX.top() + s.LineX.height() / 2;
        return (zero - marker.center().y()) * ChartScale::LabelsFor(chart->fullScale()).scaleTop /
               (s.LineX.top() - s.MaskLine[3].y1());
    }

    // The reading a marker stands for on the value axis as last placed.
    double readingOnAxis(const QRectF& marker) const {
        const ChartScene& s = scene();
        const double zero = s.LineX.top() + s.LineX.height() / 2;
        const ValueAxis& axis = chart->valueAxis();
        // The same mapping for the axis as last placed: LineX's centre reads axis.low, and the
        // span to MaskLine[3] covers high - low. With an axis of 0 to 160, a point halfway up that
        // span reads 80.
        return axis.low + (zero - marker.center().y()) * (axis.high - axis.low) /
                              (s.LineX.top() - s.MaskLine[3].y1());
    }
    // A 100-by-100 rectangle centred on y, so a reference line or band edge can be read like a
    // marker.
    double readingOnAxisAtY(double y) const { return readingOnAxis(QRectF(0, y - 50, 100, 100)); }
    QStringList yLabels() const {
        QStringList texts;
        for (const ChartLabel& label : scene().LabelY)
            texts << label.text;
        return texts;
    }
    void makeStandard(int row) {
        // Clears any earlier TYPE mark first, so only the given row is the standard sample. Row
        // numbers match numberedRows: row 10 reads 5, 10 and 97.5.
        for (int r = 1; r < table.rows(); ++r)
            if (table.text(r, Sort) == QLatin1String("TYPE"))
                table.setText(r, Sort, QStringLiteral("Sample"));
        table.setText(row, Sort, QStringLiteral("TYPE"));
    }

    void focusScrollBar() {
        // Focus needs a shown, active window; the wheel scrolls only while the scroll bar has
        // focus.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        scroll->setFocus();
        QVERIFY(scroll->hasFocus());
    }
};

// Both ends included: rangeTexts(1, 3) gives "1", "2", "3".
QStringList rangeTexts(int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts << QString::number(i);
    return texts;
}

void sendWheel(QWidget* target, QPoint angleDelta, Qt::MouseButtons buttons = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event goes to the target's centre with no pixel delta. An angleDelta of 120 is one
    // notch, and sendEvent delivers it before returning, so the result can be checked at once.
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), angleDelta, buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
} // namespace

class TestTrendChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyTable() {
        Fixture f;
        QCOMPARE(f.chart->filledRows(), 0);
        for (const ChartSeries& series : f.scene().series) {
            QCOMPARE(series.markerCount(), 0);
            // Even with no readings each series keeps one line element, the element 0 that the
            // scans skip.
            QCOMPARE(series.lines.size(), size_t(1));
        }
        QCOMPARE(f.scene().LabelX.size(), size_t(1));
        // No rows: nothing to scroll, and the full-scale axis runs from 0 to 100 in quarters.
        QCOMPARE(f.scroll->maximum(), 0);
        QStringList y;
        for (const ChartLabel& label : f.scene().LabelY)
            y << label.text;
        QCOMPARE(y, QStringList({"0", "25", "50", "75", "100"}));
    }

    void oneRow() {
        Fixture f({"50|-|30"});
        // A60's '-' gives it no marker, while the other two series get one each.
        QCOMPARE(f.series(ChartAngle::A20).markerCount(), 1);
        QCOMPARE(f.series(ChartAngle::A60).markerCount(), 0);
        QCOMPARE(f.series(ChartAngle::A85).markerCount(), 1);
        // A single marker per series draws no line.
        for (const ChartSeries& series : f.scene().series)
            QCOMPARE(series.lines.size(), size_t(1));

        const QRectF m = f.visibleMarkers(ChartAngle::A20).value(0);
        // One PointStep right of the y axis, centred on the reading's level.
        QCOMPARE(m.left(), f.yAxisLeft() + 500);
        QCOMPARE(m.size(), QSizeF(100, 100));
        QCOMPARE(f.readingAt(m), 50.0);
        QCOMPARE(f.readingAt(f.visibleMarkers(ChartAngle::A85).value(0)), 30.0);

        QCOMPARE(f.visibleLabels(), QStringList{"1"});
        const QRectF label = f.scene().LabelX[1].rect;
        // Centred under the marker in slot 1.
        QCOMPARE(label.center().x(), f.yAxisLeft() + 500 + 50);
        // X labels sit at a fixed height under the plot: 3720 at scale 1 and 7440 at scale 2.
        QCOMPARE(label.top(), 3720.0);
    }

    void thirtyRows() {
        Fixture f(ChartTables::numberedRows(30));
        // 30 rows fill the window exactly, so there is nothing to scroll.
        QCOMPARE(f.scroll->maximum(), 0);
        for (ChartAngle a : {ChartAngle::A20, ChartAngle::A60, ChartAngle::A85}) {
            const QList<QRectF> markers = f.visibleMarkers(a);
            QCOMPARE(markers.size(), 30);
            for (int j = 1; j <= 30; ++j)
                QCOMPARE(f.slotOf(markers[j - 1]), j);
            // 29 lines join the 30 markers.
            QCOMPARE(f.visibleLines(a).size(), 29);
        }
        // The tenth marker is row 10, whose A60 reading is 10.
        QCOMPARE(f.readingAt(f.visibleMarkers(ChartAngle::A60)[9]), 10.0);
        QCOMPARE(f.visibleLabels(), rangeTexts(1, 30));
    }

    void thirtyOneRows() {
        Fixture f(ChartTables::numberedRows(31));
        // One row more than the window gives maximum 30, and P = 30 shows row 31 alone.
        QCOMPARE(f.scroll->maximum(), 30);
        QCOMPARE(f.visibleLabels(), rangeTexts(1, 30));
        QCOMPARE(f.visibleMarkers(ChartAngle::A60).size(), 30);

        f.scroll->setValue(30);
        const QList<QRectF> markers = f.visibleMarkers(ChartAngle::A60);
        QCOMPARE(markers.size(), 1);
        QCOMPARE(f.slotOf(markers[0]), 1);
        QCOMPARE(f.readingAt(markers[0]), 31.0);
        // A lone marker has nothing to join.
        QCOMPARE(f.visibleLines(ChartAngle::A60).size(), 0);
        QCOMPARE(f.visibleLabels(), QStringList{"31"});
        QCOMPARE(f.scene().LabelX[1].rect.center().x(), f.yAxisLeft() + 500 + 50);
    }

    void hundredRows_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        // Each row gives P and the rows it shows, P + 1 to P + 30 capped at 100; P = 99 leaves row
        // 100 alone in slot 1.
        QTest::newRow("P = 70") << 70 << 71 << 100;
        QTest::newRow("P = 99") << 99 << 100 << 100;
        QTest::newRow("P = 0") << 0 << 1 << 30;
        QTest::newRow("P = 35") << 35 << 36 << 65;
    }
    void hundredRows() {
        QFETCH(int, position);
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        Fixture f(ChartTables::numberedRows(100));
        QCOMPARE(f.scroll->maximum(), 99);
        // The markers exist once per reading of a window, however long the table.
        for (const ChartSeries& series : f.scene().series)
            QCOMPARE(series.markerCount(), 30);
        f.scroll->setValue(position);
        QCOMPARE(f.visibleLabels(), rangeTexts(firstRow, lastRow));
        const QList<QRectF> markers = f.visibleMarkers(ChartAngle::A60);
        QCOMPARE(markers.size(), lastRow - firstRow + 1);
        for (int j = 0; j < markers.size(); ++j) {
            QCOMPARE(f.slotOf(markers[j]), j + 1);
            // Marker j stands in slot j + 1 and reads row firstRow + j's A60 value, which
            // numberedRows makes the row number itself.
            QCOMPARE(f.readingAt(markers[j]), double(firstRow + j));
        }
        // One line fewer than markers, since no gap interrupts them.
        QCOMPARE(f.visibleLines(ChartAngle::A60).size(), markers.size() - 1);
        // Scrolling back shows the whole window again.
        f.scroll->setValue(0);
        QCOMPARE(f.visibleLabels(), rangeTexts(1, 30));
        QCOMPARE(f.visibleMarkers(ChartAngle::A60).size(), 30);
    }

    void noValueInsideTheWindow_data() {
        QTest::addColumn<QString>("mark");
        QTest::newRow("-") << "-";
        QTest::newRow("reading -1") << "-1";
    }
    void noValueInsideTheWindow() {
        QFETCH(QString, mark);
        QStringList rows = ChartTables::numberedRows(40);
        // rows[14] is row 15. The mark gives its A60 no reading, and "-1" must behave as '-'.
        rows[14] = QStringLiteral("7.5|%1|96.25").arg(mark); // row 15
        Fixture f(rows);
        f.scroll->setValue(5); // rows 6 to 35
        const QList<QRectF> markers = f.visibleMarkers(ChartAngle::A60);
        // P = 5 shows rows 6 to 35: 30 slots, one of them empty.
        QCOMPARE(markers.size(), 29);
        QList<int> slots;
        for (const QRectF& m : markers)
            slots << f.slotOf(m);
        QVERIFY(!slots.contains(10)); // row 15 is slot 10
        QVERIFY(slots.contains(9) && slots.contains(11));
        // The line after row 14's marker runs to row 16's.
        const QList<QLineF> lines = f.visibleLines(ChartAngle::A60);
        // The 29 markers are joined across the gap, giving 28 lines; lines[8] runs from slot 9's
        // marker straight to slot 11's.
        QCOMPARE(lines.size(), 28);
        QCOMPARE(lines[8], QLineF(markers[8].center(), markers[9].center()));
        QCOMPARE(f.slotOf(markers[9]), 11);
        // The other series have a marker in every slot.
        QCOMPARE(f.visibleMarkers(ChartAngle::A20).size(), 30);
        QCOMPARE(f.visibleMarkers(ChartAngle::A85).size(), 30);
    }

    // Scaled to the readings, the axis spans the rows shown (numberedRows: row
    // r reads r / 2, r and 100 - r / 4) and every marker stands at its reading.
    void scaledToTheReadingsShown_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QStringList>("labels");
        // 0.5 to 99.75: a margin of 9.925, not below 0.
        QTest::newRow("rows 1 to 30")
            << 30 << 0 << 0.0 << 160.0 << QStringList{"0", "40", "80", "120", "160"};
        // 35.5 to 100: a margin of 6.45.
        QTest::newRow("rows 71 to 100")
            << 100 << 70 << 25.0 << 125.0 << QStringList{"25", "50", "75", "100", "125"};
        // 50, 100 and 75 only.
        QTest::newRow("row 100 alone")
            << 100 << 99 << 40.0 << 120.0 << QStringList{"40", "60", "80", "100", "120"};
    }
    void scaledToTheReadingsShown() {
        QFETCH(int, rows);
        QFETCH(int, position);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QStringList, labels);
        Fixture f(ChartTables::numberedRows(rows));
        // Switching to the readings rescales the axis to the rows in the window, so the axis
        // changes with the scroll position.
        f.chart->setScaleToReadings(true);
        // The axis follows the scrolling.
        f.scroll->setValue(position);
        QCOMPARE(f.chart->valueAxis().low, low);
        QCOMPARE(f.chart->valueAxis().high, high);
        QCOMPARE(f.yLabels(), labels);
        for (ChartAngle a : {ChartAngle::A20, ChartAngle::A60, ChartAngle::A85}) {
            const QList<QRectF> markers = f.visibleMarkers(a);
            // As many markers as rows shown: 30, or rows - position near the end.
            QCOMPARE(markers.size(), std::min(30, rows - position));
            for (int j = 0; j < markers.size(); ++j) {
                // Marker j is row position + 1 + j, and it must sit within 1e-9 of its own reading
                // on the new axis.
                const double reading = f.table.text(position + 1 + j, ChartColumn(a)).toDouble();
                QVERIFY2(qAbs(f.readingOnAxis(markers[j]) - reading) < 1e-9,
                         qPrintable(QString::number(f.readingOnAxis(markers[j]))));
            }
        }
    }

    // Switched off, the chart is exactly the one that was never switched on.
    void switchedOffIsTheDefaultChart() {
        // Two identical charts; only one goes through a standard sample, a tolerance and scaling,
        // and then has scaling switched off.
        Fixture plain(ChartTables::numberedRows(45));
        Fixture toggled(ChartTables::numberedRows(45));
        toggled.makeStandard(12);
        toggled.chart->RefreshChart();
        toggled.chart->setTolerance(2);
        toggled.chart->setScaleToReadings(true);
        toggled.scroll->setValue(10);
        // The scaled axis must differ first, or the final comparison would prove nothing.
        QVERIFY(toggled.yLabels() != plain.yLabels());
        toggled.chart->setScaleToReadings(false);
        // Scrolled only now, so both charts end at P = 10.
        plain.scroll->setValue(10);

        QCOMPARE(toggled.yLabels(), plain.yLabels());
        for (size_t k = 0; k < plain.scene().LabelY.size(); ++k)
            QCOMPARE(toggled.scene().LabelY[k].rect, plain.scene().LabelY[k].rect);
        for (ChartAngle a : {ChartAngle::A20, ChartAngle::A60, ChartAngle::A85}) {
            QCOMPARE(toggled.visibleMarkers(a), plain.visibleMarkers(a));
            QCOMPARE(toggled.visibleLines(a), plain.visibleLines(a));
        }
        // Switched off, no reference line or band is shown, even with a standard sample and a
        // tolerance set.
        for (const ChartReference& ref : toggled.scene().references)
            QVERIFY(!ref.lineVisible && !ref.bandVisible);
    }

    void emptyTableKeepsTheFullScaleAxis() {
        Fixture f;
        // With no readings there is nothing to scale to, so the 0 to 100 axis stays.
        f.chart->setScaleToReadings(true);
        QCOMPARE(f.yLabels(), QStringList({"0", "25", "50", "75", "100"}));
        for (const ChartReference& ref : f.scene().references)
            QVERIFY(!ref.lineVisible && !ref.bandVisible);
    }

    // The standard sample's lines stand at its readings and follow it to
    // another row; its bands follow the tolerance.
    void standardSampleLinesAndBands() {
        Fixture f(ChartTables::numberedRows(30)); // axis 0 to 160
        f.makeStandard(10);                       // 5, 10 and 97.5
        f.chart->RefreshChart();
        f.chart->setTolerance(6);
        f.chart->setScaleToReadings(true);
        // Reads each line or band edge back through the scaled axis, giving NaN when hidden so
        // that any comparison with it fails.
        const auto lineReading = [&f](ChartAngle a) {
            const ChartReference& ref = f.scene().references[size_t(a)];
            return ref.lineVisible ? f.readingOnAxisAtY(ref.line.y1()) : qQNaN();
        };
        const auto bandReadings = [&f](ChartAngle a) {
            const ChartReference& ref = f.scene().references[size_t(a)];
            return ref.bandVisible ? QPair<double, double>(f.readingOnAxisAtY(ref.band.bottom()),
                                                           f.readingOnAxisAtY(ref.band.top()))
                                   : QPair<double, double>(qQNaN(), qQNaN());
        };
        QVERIFY(qAbs(lineReading(ChartAngle::A20) - 5) < 1e-9);
        QVERIFY(qAbs(lineReading(ChartAngle::A60) - 10) < 1e-9);
        QVERIFY(qAbs(lineReading(ChartAngle::A85) - 97.5) < 1e-9);
        // The A60 band runs 10 ± 6, from 4 to 16.
        QVERIFY(qAbs(bandReadings(ChartAngle::A60).first - 4) < 1e-9);
        QVERIFY(qAbs(bandReadings(ChartAngle::A60).second - 16) < 1e-9);
        // Cut at the x axis: 5 - 6 lies below the axis's 0.
        QVERIFY(qAbs(bandReadings(ChartAngle::A20).first - 0) < 1e-9);

        f.makeStandard(20); // 10, 20 and 95
        // StandardSampleChanged moves the lines to row 20 without a full refresh.
        f.chart->StandardSampleChanged();
        QVERIFY(qAbs(lineReading(ChartAngle::A60) - 20) < 1e-9);
        QVERIFY(qAbs(lineReading(ChartAngle::A85) - 95) < 1e-9);

        // A tolerance of 0 keeps the lines but hides every band.
        f.chart->setTolerance(0);
        for (const ChartReference& ref : f.scene().references)
            QVERIFY(ref.lineVisible && !ref.bandVisible);
    }

    // A signed text (only a hand-edited file holds one) is no reading to the
    // evaluation, and the chart shows the same: no point.
    void signedTextIsNoPoint() {
        Fixture f({"-5|10|-"});
        // A20's "-5" gives no marker and A60's 10 gives one; -5 does not count towards the full
        // scale, which stays 100.
        QVERIFY(f.visibleMarkers(ChartAngle::A20).isEmpty());
        QCOMPARE(f.visibleMarkers(ChartAngle::A60).size(), 1);
        QCOMPARE(f.chart->fullScale(), 100);
    }

    // A reading appended at the table's end is added to the chart as it
    // stands; the chart must end exactly as a refresh would draw it.
    void appendedRowDrawsAsARefresh_data() {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<QString>("appended");
        // The 31st row is the first that makes the chart scroll, and "-|1000|1" raises the full
        // scale.
        QTest::newRow("first row") << 0 << "50|60|70";
        QTest::newRow("within the window") << 12 << "3|-|99";
        QTest::newRow("the 31st row") << 30 << "500|2|-";
        QTest::newRow("past the window, new full scale") << 80 << "-|1000|1";
        QTest::newRow("no readings") << 40 << "-|-|-";
    }
    void appendedRowDrawsAsARefresh() {
        QFETCH(int, rowsBefore);
        QFETCH(QString, appended);
        Fixture f(ChartTables::numberedRows(rowsBefore));
        Fixture refreshed(ChartTables::numberedRows(rowsBefore));
        // Both tables are scaled to the readings and given the same appended row.
        for (Fixture* x : {&f, &refreshed}) {
            x->chart->setScaleToReadings(true);
            ChartTables::appendReadings(x->table, {appended});
        }
        const int row = rowsBefore + 1;
        // f takes the incremental path and refreshed a full redraw; both then scroll to the newest
        // row, and every visible result must match.
        f.chart->RowAppended(row);
        f.chart->ScrollToNewest();
        refreshed.chart->RefreshChart();
        refreshed.chart->ScrollToNewest();
        QCOMPARE(f.chart->filledRows(), row);
        QCOMPARE(f.chart->fullScale(), refreshed.chart->fullScale());
        QCOMPARE(f.scroll->maximum(), refreshed.scroll->maximum());
        QCOMPARE(f.scroll->value(), refreshed.scroll->value());
        QCOMPARE(f.visibleLabels(), refreshed.visibleLabels());
        for (ChartAngle a : {ChartAngle::A20, ChartAngle::A60, ChartAngle::A85}) {
            QCOMPARE(f.visibleMarkers(a), refreshed.visibleMarkers(a));
            QCOMPARE(f.visibleLines(a), refreshed.visibleLines(a));
        }
    }

    void moreThanThirtyReadingsGiveThirtyMarkers() {
        QStringList rows = ChartTables::numberedRows(45);
        // Rows 1, 3, …, 45 (23 rows) become "1|-|2", so A60 keeps readings only on the 22 even
        // rows.
        for (int i = 0; i < 45; i += 2)
            rows[i] = QStringLiteral("1|-|2");
        Fixture f(rows);
        // A20 has readings on all 45 rows but only 30 markers, one per slot.
        QCOMPARE(f.series(ChartAngle::A20).markerCount(), 30);
        QCOMPARE(f.series(ChartAngle::A60).markerCount(), 22);
        // 30 line elements: element 0 and 29 lines.
        QCOMPARE(f.series(ChartAngle::A20).lines.size(), size_t(30));
    }

    void refreshKeepsThePositionUnlessTheMaximumDrops() {
        Fixture f(ChartTables::numberedRows(100));
        f.scroll->setValue(50);
        // Appending row 101 raises the maximum to 100 without moving P.
        ChartTables::appendReadings(f.table, {"1|2|3"});
        f.chart->RefreshChart();
        QCOMPARE(f.scroll->maximum(), 100);
        QCOMPARE(f.scroll->value(), 50);
        QCOMPARE(f.visibleLabels(), rangeTexts(51, 80));

        f.table.truncateRows(41);
        f.chart->RefreshChart();
        // After truncation row 40 is last and the maximum drops to 39, so P = 50 is clamped to 39
        // and row 40 stands alone.
        QCOMPARE(f.scroll->maximum(), 39);
        QCOMPARE(f.scroll->value(), 39);
        QCOMPARE(f.visibleLabels(), QStringList{"40"});
        QCOMPARE(f.visibleMarkers(ChartAngle::A20).size(), 1);
    }

    void newestRowsAfterAMeasurement_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        // ScrollToNewest is expected to put the last 30 rows in the window at P = rows - 30 (32
        // rows give 2, 100 give 70). With 31 rows, maximum 30, P stays 0, and with 12 rows there
        // is nothing to scroll.
        QTest::newRow("maximum 31") << 32 << 2;
        QTest::newRow("maximum 30 is left alone") << 31 << 0;
        QTest::newRow("maximum 0") << 12 << 0;
        QTest::newRow("100 rows") << 100 << 70;
    }
    void newestRowsAfterAMeasurement() {
        QFETCH(int, rows);
        QFETCH(int, position);
        Fixture f(ChartTables::numberedRows(rows));
        f.chart->ScrollToNewest();
        QCOMPARE(f.scroll->value(), position);
    }

    void selectedRowComesFirst_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");
        // The selected row goes to slot 1, so P = selected - 1: row 40 gives 39 and row 26 gives
        // 25, but row 25 keeps P at 0. A 28-row table and a blank row past the readings also leave
        // P at 0.
        QTest::newRow("row 40 of 100") << 100 << 40 << 39;
        QTest::newRow("row 26") << 100 << 26 << 25;
        QTest::newRow("row 25 stays") << 100 << 25 << 0;
        QTest::newRow("row 100 is the maximum") << 100 << 100 << 99;
        QTest::newRow("28 rows: maximum 0") << 28 << 27 << 0;
        QTest::newRow("blank row") << 40 << 45 << 0;
    }
    void selectedRowComesFirst() {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, position);
        Fixture f(ChartTables::numberedRows(rows));
        // Appends blank rows so the selected row exists even past the readings.
        if (f.table.rows() <= selected)
            f.table.appendRows(selected - f.table.rows() + 1);
        f.chart->FollowSelectedRow(selected);
        QCOMPARE(f.scroll->value(), position);
    }

    void resizeScalesMarkersAndSlots() {
        Fixture f(ChartTables::numberedRows(31));
        f.scroll->setValue(30);
        // Scale 2 without a refresh.
        f.chart->OnWindowScaled(2, 2);
        const ChartSeries& s60 = f.series(ChartAngle::A60);
        // Every marker takes its template's scaled record; hidden ones stay hidden.
        QCOMPARE(s60.markers[1].rect.size(), QSizeF(200, 200));
        QVERIFY(s60.markers[1].visible);
        QVERIFY(!s60.markers[2].visible);
        // Slot 1 now starts 1000 right of the y axis, twice the PointStep at scale 1.
        QCOMPARE(s60.markers[1].rect.left(), f.yAxisLeft() + 1000);
        QCOMPARE(f.yAxisLeft(), 1410.0);
        QCOMPARE(f.readingAt(s60.markers[1].rect), 31.0);
        QCOMPARE(f.scene().LabelX[1].rect.top(), 7440.0);
        // Centred under slot 1's 200-wide marker: axis + 1000 + 100.
        QCOMPARE(f.scene().LabelX[1].rect.center().x(), 1410.0 + 1000 + 100);
        QCOMPARE(f.visibleLabels(), QStringList{"31"});
        // The next refresh recreates the markers at 100 x 100.
        f.chart->RefreshChart();
        QCOMPARE(f.series(ChartAngle::A60).markers[1].rect.size(), QSizeF(100, 100));
    }

    void wheel_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("position");
        // Buttons and modifiers travel as ints and are cast back to their flag types when the
        // event is sent.
        const int none = Qt::NoButton;
        const int plain = Qt::NoModifier;
        // Negative y (towards the user) moves one row on and positive y one row back, within 0 to
        // the maximum 70.
        QTest::newRow("one notch towards the user") << 40 << QPoint(0, -120) << none << plain << 41;
        QTest::newRow("one notch away") << 40 << QPoint(0, 120) << none << plain << 39;
        QTest::newRow("towards at the maximum") << 70 << QPoint(0, -120) << none << plain << 70;
        QTest::newRow("away at 0") << 0 << QPoint(0, 120) << none << plain << 0;
        // Only a delta of exactly one notch scrolls; two notches or half a notch leave the
        // position unchanged.
        QTest::newRow("two notches towards") << 40 << QPoint(0, -240) << none << plain << 40;
        QTest::newRow("two notches away") << 40 << QPoint(0, 240) << none << plain << 40;
        QTest::newRow("half a notch") << 40 << QPoint(0, -60) << none << plain << 40;
        // Any modifier, pressed button or horizontal delta also leaves it unchanged.
        QTest::newRow("with Ctrl")
            << 40 << QPoint(0, -120) << none << int(Qt::ControlModifier) << 40;
        QTest::newRow("with Shift") << 40 << QPoint(0, 120) << none << int(Qt::ShiftModifier) << 40;
        QTest::newRow("with a button pressed")
            << 40 << QPoint(0, -120) << int(Qt::LeftButton) << plain << 40;
        QTest::newRow("sideways") << 40 << QPoint(-120, 0) << none << plain << 40;
    }
    void wheel() {
        QFETCH(int, start);
        QFETCH(QPoint, delta);
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(int, position);
        // 71 rows give maximum 70, so position 40 can move either way.
        Fixture f(ChartTables::numberedRows(71)); // maximum 70
        f.scroll->setValue(start);
        f.focusScrollBar();
        sendWheel(f.scroll, delta, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.scroll->value(), position);
        // Over the chart the wheel acts the same while the scroll bar has the focus.
        f.scroll->setValue(start);
        sendWheel(f.view, delta, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.scroll->value(), position);
        // After a move, the window's first label is row position + 1.
        if (position != start)
            QCOMPARE(f.visibleLabels().value(0), QString::number(position + 1));
    }

    void wheelWithoutFocusDoesNothing() {
        Fixture f(ChartTables::numberedRows(71));
        f.scroll->setValue(40);
        // A second focusable widget in the same window takes the focus away from the scroll bar.
        QWidget other(&f.window);
        other.setFocusPolicy(Qt::StrongFocus);
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        other.setFocus();
        QVERIFY(!f.scroll->hasFocus());
        // Without focus, wheel events on either target are ignored, whatever their direction and
        // size.
        for (QWidget* target : {static_cast<QWidget*>(f.scroll), static_cast<QWidget*>(f.view)}) {
            sendWheel(target, QPoint(0, -120));
            sendWheel(target, QPoint(0, 120));
            sendWheel(target, QPoint(0, 360));
            QCOMPARE(f.scroll->value(), 40);
        }
    }

    void clickOnTheChartFocusesTheScrollBar() {
        Fixture f(ChartTables::numberedRows(71));
        QWidget other(&f.window);
        other.setFocusPolicy(Qt::StrongFocus);
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        other.setFocus();
        // Clicking the chart passes focus to the scroll bar, after which the wheel over the chart
        // scrolls.
        QTest::mouseClick(f.view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QVERIFY(f.scroll->hasFocus());
        sendWheel(f.view, QPoint(0, -120));
        QCOMPARE(f.scroll->value(), 1);
    }

    void arrowKeysMoveOneRow() {
        Fixture f(ChartTables::numberedRows(71));
        f.focusScrollBar();
        // Right and Down step one row on, Left and Up one row back, clamped at 0 and at the
        // maximum 70.
        QTest::keyClick(f.scroll, Qt::Key_Right);
        QCOMPARE(f.scroll->value(), 1);
        QTest::keyClick(f.scroll, Qt::Key_Left);
        QCOMPARE(f.scroll->value(), 0);
        QTest::keyClick(f.scroll, Qt::Key_Left);
        QCOMPARE(f.scroll->value(), 0);
        QTest::keyClick(f.scroll, Qt::Key_Down);
        QCOMPARE(f.scroll->value(), 1);
        QTest::keyClick(f.scroll, Qt::Key_Up);
        QCOMPARE(f.scroll->value(), 0);
        f.scroll->setValue(70);
        QTest::keyClick(f.scroll, Qt::Key_Right);
        // At the maximum Right has no effect, and row 71 stays alone in the window.
        QCOMPARE(f.scroll->value(), 70);
        QCOMPARE(f.visibleLabels(), QStringList{"71"});
    }
};

QTEST_MAIN(TestTrendChart)
#include "tst_trendchart.moc"
