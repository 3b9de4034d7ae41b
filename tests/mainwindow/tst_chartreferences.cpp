// The standard sample's line and tolerance band in a chart scaled to its
// readings: where they lie on the value axis, cut to it, or hidden.
#include "PreparedChartScene.h"
#include "mainwindow/ChartFrame.h"
#include "mainwindow/ChartReferences.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// How far up the axis a y lies: 0 on the centre line of the x axis, 1 where
// the top of the axis is drawn (the plotting scale's S above it).
double fractionUp(const ChartScene& s, double y) {
    const double zero = s.LineX.top() + s.LineX.height() / 2;
    return (zero - y) / (s.LineX.top() - s.MaskLine[3].y1());
}

constexpr double None = std::numeric_limits<double>::quiet_NaN();
} // namespace

class TestChartReferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placed_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("standard"); // None: the standard has no reading there
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<bool>("lineShown");
        QTest::addColumn<double>("lineAt");
        QTest::addColumn<bool>("bandShown");
        QTest::addColumn<double>("bandFrom");
        QTest::addColumn<double>("bandTo");
        // The axis runs from 40 to 60 throughout.
        QTest::newRow("20°, in the middle")
            << 0 << 50.0 << 2.0 << true << 0.5 << true << 0.4 << 0.6;
        QTest::newRow("60°, band cut at the top")
            << 1 << 59.0 << 2.0 << true << 0.95 << true << 0.85 << 1.0;
        QTest::newRow("85°, band cut at the bottom")
            << 2 << 41.0 << 3.0 << true << 0.05 << true << 0.0 << 0.2;
        QTest::newRow("line above the axis, its band reaching in")
            << 1 << 61.0 << 2.0 << false << 0.0 << true << 0.95 << 1.0;
        QTest::newRow("line and band below the axis")
            << 0 << 30.0 << 5.0 << false << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("band just touching the axis's end")
            << 0 << 62.0 << 2.0 << false << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("on the axis's low end, no tolerance")
            << 2 << 40.0 << 0.0 << true << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("negative tolerance: no band")
            << 1 << 50.0 << -1.0 << true << 0.5 << false << 0.0 << 0.0;
        QTest::newRow("no reading at that angle")
            << 1 << None << 2.0 << false << 0.0 << false << 0.0 << 0.0;
    }
    void placed() {
        QFETCH(int, angle);
        QFETCH(double, standard);
        QFETCH(double, tolerance);
        QFETCH(bool, lineShown);
        QFETCH(double, lineAt);
        QFETCH(bool, bandShown);
        QFETCH(double, bandFrom);
        QFETCH(double, bandTo);

        ChartScene s = preparedScene();
        ChartReferences::StandardReadings readings{};
        if (!std::isnan(standard))
            readings[size_t(angle)] = standard;
        ChartReferences::Place(s, readings, tolerance, ValueAxis{40, 60});

        const ChartReference& ref = s.references[size_t(angle)];
        QCOMPARE(ref.lineVisible, lineShown);
        if (lineShown) {
            QVERIFY(qAbs(fractionUp(s, ref.line.y1()) - lineAt) < 1e-9);
            QCOMPARE(ref.line.y2(), ref.line.y1());
            // Across the plotting area, as wide as the grid lines.
            QCOMPARE(ref.line.x1(), s.MaskLine[0].x1());
            QCOMPARE(ref.line.x2(), s.MaskLine[0].x2());
        }
        QCOMPARE(ref.bandVisible, bandShown);
        if (bandShown) {
            QVERIFY2(qAbs(fractionUp(s, ref.band.bottom()) - bandFrom) < 1e-9,
                     qPrintable(QString::number(fractionUp(s, ref.band.bottom()))));
            QVERIFY2(qAbs(fractionUp(s, ref.band.top()) - bandTo) < 1e-9,
                     qPrintable(QString::number(fractionUp(s, ref.band.top()))));
            QCOMPARE(ref.band.left(), s.MaskLine[0].x1());
            QCOMPARE(ref.band.right(), s.MaskLine[0].x2());
        }
        // The other angles have no standard reading here.
        for (int a = 0; a < ChartAngleCount; ++a)
            if (a != angle)
                QVERIFY(!s.references[size_t(a)].lineVisible &&
                        !s.references[size_t(a)].bandVisible);
    }

    void hideHidesEverything() {
        ChartScene s = preparedScene();
        ChartReferences::Place(s, {50.0, 45.0, 55.0}, 2.0, ValueAxis{40, 60});
        for (const ChartReference& ref : s.references)
            QVERIFY(ref.lineVisible && ref.bandVisible);
        ChartReferences::Hide(s);
        for (const ChartReference& ref : s.references)
            QVERIFY(!ref.lineVisible && !ref.bandVisible);
    }
};

QTEST_GUILESS_MAIN(TestChartReferences)
#include "tst_chartreferences.moc"
