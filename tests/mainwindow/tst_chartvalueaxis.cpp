// The value axis of a chart scaled to its readings: its ends, its round
// step, and the captions of its five labels.
#include "mainwindow/ChartPlot.h"
#include "mainwindow/ChartValueAxis.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Copies the test data into the vector that SpanningReadings takes.
std::vector<double> toVector(const QList<double>& list) {
    return std::vector<double>(list.begin(), list.end());
}
} // namespace

class TestChartValueAxis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spanningReadings_data() {
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QStringList>("captions");
        const double none = ChartPlot::NoReading;
        // A single reading of 50 gives an axis from 48 to 52 in steps of 1, a margin of 2 on each
        // side. The other rows widen the ends to round values.
        QTest::newRow("one reading: 2 GU either side")
            << QList<double>{50} << 48.0 << 52.0 << QStringList{"48", "49", "50", "51", "52"};
        QTest::newRow("equal readings: a wider step once the first falls short")
            << QList<double>{72.4, 72.4, 72.4} << 70.0 << 78.0
            << QStringList{"70", "72", "74", "76", "78"};
        // 85.2 to 92.7 need at least 83.2 to 94.7 with that margin of 2. Four steps of 4, from 80
        // to 96, cover that range.
        QTest::newRow("readings in tenths") << QList<double>{85.2, 92.7, 88.0} << 80.0 << 96.0
                                            << QStringList{"80", "84", "88", "92", "96"};
        // A spread of 60 gives a margin of 6, so 114 to 186 must fit. Four steps of 25, from 100
        // to 200, do.
        QTest::newRow("wide spread: the margin is a tenth of it")
            << QList<double>{120, 180} << 100.0 << 200.0
            << QStringList{"100", "125", "150", "175", "200"};
        QTest::newRow("a step of 2.5 shows one decimal")
            << QList<double>{50, 55} << 47.5 << 57.5
            << QStringList{"47.5", "50.0", "52.5", "55.0", "57.5"};
        // 1.0 + 2 needs 3, and 0.5 - 2 would fall below 0, so the axis runs from 0 to 4.
        QTest::newRow("near zero: never below 0")
            << QList<double>{0.5, 1.0} << 0.0 << 4.0 << QStringList{"0", "1", "2", "3", "4"};
        // A step of 0.5 shows one decimal, as 2.5 does; whole steps show none.
        QTest::newRow("all zero") << QList<double>{0, 0} << 0.0 << 2.0
                                  << QStringList{"0.0", "0.5", "1.0", "1.5", "2.0"};
        QTest::newRow("negative readings keep their margin below")
            << QList<double>{-3, 2} << -5.0 << 5.0
            << QStringList{"-5.0", "-2.5", "0.0", "2.5", "5.0"};
        QTest::newRow("no-value marks left out") << QList<double>{none, 50, none} << 48.0 << 52.0
                                                 << QStringList{"48", "49", "50", "51", "52"};
        QTest::newRow("not finite left out")
            << QList<double>{std::numeric_limits<double>::quiet_NaN(), 50,
                             std::numeric_limits<double>::infinity()}
            << 48.0 << 52.0 << QStringList{"48", "49", "50", "51", "52"};
        // A spread of 480 gives a margin of 48, so 1452 to 2028 must fit, covered by steps of 200
        // from 1400 to 2200.
        QTest::newRow("large readings") << QList<double>{1500, 1980} << 1400.0 << 2200.0
                                        << QStringList{"1400", "1600", "1800", "2000", "2200"};
    }
    void spanningReadings() {
        QFETCH(QList<double>, readings);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QStringList, captions);
        const std::optional<ValueAxis> axis = ChartValueAxis::SpanningReadings(toVector(readings));
        QVERIFY(axis);
        QCOMPARE(axis->low, low);
        QCOMPARE(axis->high, high);
        const auto texts = ChartValueAxis::Captions(*axis);
        QCOMPARE(QStringList(texts.begin(), texts.end()), captions);

        // Whatever the readings, each keeps the margin to both ends (only 0
        // limits it below readings that are not negative).
        std::vector<double> shown;
        for (double v : readings)
            if (v != ChartPlot::NoReading && std::isfinite(v))
                shown.push_back(v);
        // Every data row has at least one finite reading, so shown is not empty here.
        const auto [least, largest] = std::minmax_element(shown.begin(), shown.end());
        const double margin = std::max(ChartValueAxis::MarginShare * (*largest - *least),
                                       ChartValueAxis::MinimumMargin);
        QVERIFY(axis->high >= *largest + margin);
        // Below the readings, one that is not negative only needs the margin down to 0, because
        // the axis stops at 0.
        QVERIFY(axis->low <= (*least >= 0 ? std::max(*least - margin, 0.0) : *least - margin));
    }

    void noReadingsGiveNoAxis_data() {
        QTest::addColumn<QList<double>>("readings");
        QTest::newRow("none") << QList<double>{};
        QTest::newRow("only no-value marks")
            << QList<double>{ChartPlot::NoReading, ChartPlot::NoReading};
        QTest::newRow("only values that are not finite")
            << QList<double>{std::numeric_limits<double>::quiet_NaN()};
    }
    // Having nothing to show gives no axis at all, rather than an axis placed around zero.
    void noReadingsGiveNoAxis() {
        QFETCH(QList<double>, readings);
        QVERIFY(!ChartValueAxis::SpanningReadings(toVector(readings)));
    }

    // The full-scale axis reads as the labels of the default chart.
    void fromZeroMatchesTheFullScaleLabels_data() {
        QTest::addColumn<int>("fullScale");
        QTest::newRow("100") << 100;
        QTest::newRow("205") << 205;
        QTest::newRow("1105") << 1105;
    }
    void fromZeroMatchesTheFullScaleLabels() {
        QFETCH(int, fullScale);
        const ChartScale::Labels labels = ChartScale::LabelsFor(fullScale);
        // The axis runs from 0 to the labels' top value and steps like ChartScale's labels: a full
        // scale of 205 gives a top of 204 and a step of 51.
        const ValueAxis axis = ChartValueAxis::FromZero(labels.scaleTop);
        QCOMPARE(axis.low, 0.0);
        QCOMPARE(axis.step(), double(labels.step));
        const auto texts = ChartValueAxis::Captions(axis);
        QCOMPARE(QStringList(texts.begin(), texts.end()),
                 QStringList(labels.captions.begin(), labels.captions.end()));
    }
};

QTEST_GUILESS_MAIN(TestChartValueAxis)
#include "tst_chartvalueaxis.moc"
