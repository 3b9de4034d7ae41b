/*
 * Checks how the chart turns a measurement table into a full scale and five axis labels, and where
 * the frame places its axes, labels, grid and legend. Table tests fill a MeasureTable through
 * ChartTables::fill, one "20°|60°|85°" row each. They then ask ChartScale for a cell's reading,
 * for a column's or the whole chart's full scale, and for that scale's captions. Layout tests
 * start from preparedScene, where each text measures 100 twips a character by 200, so every
 * expected position is a fixed number. The scaled layout is checked against ChartFrame::Record
 * taken before ScaleElements and LayoutChartFrame.
 */
#include "ChartTables.h"

#include "PreparedChartScene.h"
#include "mainwindow/ChartFrame.h"
#include "mainwindow/ChartPlot.h"
#include "mainwindow/ChartScale.h"

#include <QTest>

using namespace MeasureColumns;

namespace {} // namespace

class TestChartScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chart plots the number each value cell was given: typed from
    // the instrument, or read once from a file's text as evaluation reads it.
    void plotsTheReadingsTheTableHolds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("plotted");
        QTest::newRow("decimal") << "95.3" << 95.3;
        QTest::newRow("whole") << "100" << 100.0;
        QTest::newRow("no value") << "-" << ChartPlot::NoReading;
        // Leading blanks are skipped and the number stops at the first character that cannot
        // continue it, so "1.2.3" plots 1.2.
        QTest::newRow("leading blanks, trailing text") << "  12.5abc" << 12.5;
        QTest::newRow("text") << "abc" << ChartPlot::NoReading;
        // A leading minus is not taken as a sign, so the cell has no reading, just like "-".
        QTest::newRow("a sign is no reading") << "-20.5" << ChartPlot::NoReading;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
    }
    void plotsTheReadingsTheTableHolds() {
        QFETCH(QString, text);
        QFETCH(double, plotted);
        MeasureTable table;
        ChartTables::fill(table, {text + "|-|-"});
        // reading(1, 0) is the 20° cell of row 1, the row fill writes; it is empty when no number
        // was read from the text.
        const std::optional<double>& reading = table.reading(1, 0);
        QCOMPARE(reading ? ChartScale::Scalable(*reading) : ChartPlot::NoReading, plotted);
    }

    void fullScale_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("fullScale");
        QTest::addColumn<QStringList>("labels");
        // The labels are four whole steps from 0, the step being the full scale divided by 4 and
        // rounded down: 205 gives step 51 and a top label of 204.
        const QStringList to100 = {"0", "25", "50", "75", "100"};
        const QStringList to200 = {"0", "50", "100", "150", "200"};
        QTest::newRow("empty table") << QStringList() << 100 << to100;
        QTest::newRow("87.3") << QStringList{"87.3|-|-"} << 100 << to100;
        // The largest reading is rounded half to even first. 94.5 becomes 94 and stays at 100,
        // while 94.6 becomes 95 and jumps to 200.
        QTest::newRow("94.5 rounds to 94") << QStringList{"94.5|-|-"} << 100 << to100;
        QTest::newRow("94.6 rounds to 95") << QStringList{"94.6|-|-"} << 200 << to200;
        QTest::newRow("99.6") << QStringList{"99.6|-|-"} << 205
                              << QStringList{"0", "51", "102", "153", "204"};
        QTest::newRow("150.2") << QStringList{"10|150.2|-"} << 255
                               << QStringList{"0", "63", "126", "189", "252"};
        QTest::newRow("1000") << QStringList{"-|-|1000"} << 1105
                              << QStringList{"0", "276", "552", "828", "1104"};
        QTest::newRow("negatives") << QStringList{"-5|-20.5|-1", "-300|-|-"} << 100 << to100;
        QTest::newRow("only no-value marks") << QStringList{"-|-|-", "-|-|-"} << 100 << to100;
        // The largest reading over every row and column sets the scale for the whole chart.
        QTest::newRow("largest of three columns") << QStringList{"40|96|-"} << 200 << to200;
        QTest::newRow("largest row anywhere") << QStringList{"10|10|10", "20|99.6|5", "1|2|3"}
                                              << 205 << QStringList{"0", "51", "102", "153", "204"};
        QTest::newRow("text cells count 0") << QStringList{"abc|x|?"} << 100 << to100;
    }
    void fullScale() {
        QFETCH(QStringList, rows);
        QFETCH(int, fullScale);
        QFETCH(QStringList, labels);
        MeasureTable table;
        ChartTables::fill(table, rows);
        QCOMPARE(ChartScale::ChartFullScale(table), fullScale);
        const ChartScale::Labels l = ChartScale::LabelsFor(fullScale);
        QCOMPARE(QStringList(l.captions.begin(), l.captions.end()), labels);
        QCOMPARE(l.scaleTop, labels.last().toInt());
    }

    void eachColumnHasItsOwnScale() {
        MeasureTable table;
        ChartTables::fill(table, {"40|96|-"});
        // ColumnFullScale reads one column only: 40 at 20° and the empty 85° column keep 100,
        // while 96 at 60° gives 200.
        QCOMPARE(ChartScale::ColumnFullScale(table, Value20), 100);
        QCOMPARE(ChartScale::ColumnFullScale(table, Value60), 200);
        QCOMPARE(ChartScale::ColumnFullScale(table, Value85), 100);
    }

    void rowsBelowTheFirstEmptyNumberDoNotCount() {
        MeasureTable table;
        // fill writes only row 1, so the blank row 2 ends the counted rows. Row 3's 500 counts,
        // giving 605, only once row 2 has its number.
        ChartTables::fill(table, {"50|50|50"});
        // Row 3 holds a reading and a number, but row 2 has no "NO.".
        table.setText(3, No, QStringLiteral("3"));
        table.setText(3, Value60, QStringLiteral("500"));
        QCOMPARE(ChartScale::ChartFullScale(table), 100);
        table.setText(2, No, QStringLiteral("2"));
        QCOMPARE(ChartScale::ChartFullScale(table), 605);
    }

    void hugeReadingsStayScalable() {
        QVERIFY(ChartScale::FullScaleFor(1e300) > 0);
        QCOMPARE(ChartScale::FullScaleFor(std::numeric_limits<double>::quiet_NaN()), 100);
        MeasureTable table;
        ChartTables::fill(table, {QString(400, QLatin1Char('9')) + "|-|-"});
        // A 400-digit cell stays above 1e9 after Scalable, and the chart's full scale equals
        // FullScaleFor(2e9) for it.
        QVERIFY(ChartScale::Scalable(table.reading(1, 0).value_or(0.0)) > 1e9);
        QCOMPARE(ChartScale::ChartFullScale(table), ChartScale::FullScaleFor(2e9));
    }

    void prepareChartDerivesTheAxes() {
        const ChartScene s = preparedScene();
        // Design twips: the x axis runs 16005 from x 705 at y 3600. Each arrowhead's side anchors
        // lie 100 to either side of its tip and 150 back from it.
        QCOMPARE(s.LineX, QRectF(705, 3600, 16005, 16));
        QCOMPARE(s.lineY, QRectF(705, 240, 15, 3368));
        QCOMPARE(s.Shape2, QPointF(711.5, 3608));
        QCOMPARE(s.Shape3, QPointF(711.5, 240));
        QCOMPARE(s.Shape4, QPointF(611.5, 390));
        QCOMPARE(s.Shape5, QPointF(811.5, 390));
        QCOMPARE(s.Shape6, QPointF(16710, 3607));
        QCOMPARE(s.Shape7, QPointF(16560, 3507));
        QCOMPARE(s.Shape8, QPointF(16560, 3707));
        for (const ChartSeries& series : s.series)
            QCOMPARE(series.markers[0].rect.size(), QSizeF(100, 100));
        QVERIFY(!s.LabelX[0].visible);
        QVERIFY(s.LabelX[0].text.isEmpty());
    }

    void labelLevelsAtDesignSize() {
        ChartScene s = preparedScene();
        // AxisSpan drops 300/3735 of the y axis height: 3368 leaves about 3097.5. The five levels
        // therefore climb from 3600 in quarters of about 774.4, up to 502.5.
        QCOMPARE(ChartScale::AxisSpan(s.lineY.height()), 3368.0 - 3368.0 * 300 / 3735);
        ChartFrame::PlaceScaleLabels(s, ChartScale::LabelsFor(100).captions, 1.0, fixedMeasure);
        const double levels[5] = {3600, 2825.6, 2051.3, 1276.9, 502.5};
        for (int k = 0; k < 5; ++k) {
            const QRectF r = s.LabelY[size_t(k)].rect;
            QVERIFY2(qAbs(r.center().y() - levels[k]) < 0.05,
                     qPrintable(QString::number(r.center().y())));
            // Right edge 100 twips left of the x axis's left end.
            QCOMPARE(r.right(), 705.0 - 100);
        }
        QCOMPARE(s.LabelY[4].text, QStringLiteral("100"));
        // The grid lines stand at the levels of labels 1 to 4 and stop 800
        // short of the x axis's end.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(s.MaskLine[size_t(i)].y1(), s.LabelY[size_t(i + 1)].rect.center().y());
            QCOMPARE(s.MaskLine[size_t(i)].x1(), 705.0);
            QCOMPARE(s.MaskLine[size_t(i)].x2(), 705.0 + 16005 - 800);
        }
        QCOMPARE(ChartFrame::PlotSpan(s), ChartScale::AxisSpan(3368));
    }

    void legendAndGridAfterDoubling() {
        ChartScene s = preparedScene();
        // The record is taken before any scaling; each expected position below is its recorded
        // value times 2.
        const ChartFrame::Records records = ChartFrame::Record(s);
        ChartFrame::ScaleElements(s, records, 2.0, 2.0, fixedMeasure);
        ChartFrame::LayoutChartFrame(s, 2.0, fixedMeasure);
        for (int a = 0; a < ChartAngleCount; ++a) {
            const QRectF m = s.series[size_t(a)].markers[0].rect;
            // Doubled, the marker is 200 square at twice its recorded corner. Its line reaches 600
            // to each side, twice the design 300 seen in designLegend.
            QCOMPARE(m, QRectF(records.legendMarkers[size_t(a)].topLeft() * 2, QSizeF(200, 200)));
            const QLineF line = s.series[size_t(a)].lines[0].line;
            QCOMPARE(line.x1(), m.left() - 600);
            QCOMPARE(line.x2(), m.center().x() + 600);
            QCOMPARE(line.y1(), m.center().y() - 1);
            QCOMPARE(line.y2(), line.y1());
            // The legend text is centred on its marker, its left edge scaled.
            const QRectF text = s.InLabel[size_t(a)].rect;
            QCOMPARE(text.center().y(), m.center().y());
            QCOMPARE(text.left(), records.InLabel[size_t(a)].x() * 2);
        }
        // The x axis ends at 2 × 16710 = 33420, and the grid lines stop 1600 short of it, twice
        // the design 800.
        const double xEnd = s.LineX.left() + s.LineX.width();
        QCOMPARE(xEnd, 2.0 * (705 + 16005));
        for (const QLineF& grid : s.MaskLine)
            QCOMPARE(grid.x2(), xEnd - 1600);
        // Arrowheads from the scaled anchors.
        QCOMPARE(s.Line2, QLineF(QPointF(611.5 * 2, 390 * 2), QPointF(711.5 * 2, 240 * 2)));
        QCOMPARE(s.Line3.p1(), QPointF(811.5 * 2, 390 * 2));
        QCOMPARE(s.Line4, QLineF(QPointF(16560 * 2, 3507 * 2), QPointF(16710 * 2, 3607 * 2)));
        QCOMPARE(s.Line5.p1(), QPointF(16560 * 2, 3707 * 2));
        // Levels from the doubled y axis.
        QCOMPARE(ChartFrame::PlotSpan(s), ChartScale::AxisSpan(2 * 3368.0));
    }

    void designLegend() {
        ChartScene s = preparedScene();
        const QRectF m = s.of(ChartAngle::A60).markers[0].rect;
        // The 60° line spans 300 either side of the marker, from 16000 to 16650. It lies at 949,
        // one twip above the marker's centre of 950.
        QCOMPARE(m, QRectF(16300, 900, 100, 100));
        const QLineF line = s.of(ChartAngle::A60).lines[0].line;
        QCOMPARE(line, QLineF(16000, 949, 16650, 949));
        QCOMPARE(s.InLabel[1].text, QStringLiteral("60°"));
    }
};

QTEST_GUILESS_MAIN(TestChartScale)
#include "tst_chartscale.moc"
