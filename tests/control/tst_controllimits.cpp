// Limits and capability of small data sets, worked out by hand in each
// row's comment.
#include "control/ControlLimits.h"
#include "control/ProcessCapability.h"
#include "control/Subgroups.h"

#include <QTest>

#include <cmath>

// These declarations let QTest data columns and QFETCH carry ChartKind and std::vector<double>.
Q_DECLARE_METATYPE(ChartKind)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {
// Half a unit in the third decimal, which accepts figures built from table constants rounded to
// three decimals.
bool near(double a, double b) {
    return std::abs(a - b) <= 0.0005;
}

// Four decimals, or "-" for an absent value, so both a number and its absence compare as strings.
// For example, 0.90240 becomes "0.9024".
QString text(const std::optional<double>& v) {
    return v ? QString::number(*v, 'f', 4) : QStringLiteral("-");
}
} // namespace

class TestControlLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // from and to are a half-open range of chart points used as the baseline, and to = -1 means
    // through the last point. In the rows below, 0 to 3 covers readings 0 to 2, and 2 to 5 covers
    // readings 2 to 4.
    void limits_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("points");
        // centre, UCL, LCL; spread centre, UCL, LCL; within sigma
        QTest::addColumn<std::vector<double>>("expected");
        QTest::addColumn<QString>("estimator");

        // One set of readings shared by the individuals rows.
        const std::vector<double> five = {10, 12, 11, 15, 12};
        // X̄ = 60/5 = 12; MR 2, 1, 4, 3: MR̄ = 2.5, σ̂ = 2.5/1.128 = 2.21631;
        // X: 12 ± 6.64894; MR: UCL 3.267 · 2.5 = 8.1675, LCL 0.
        QTest::newRow("individuals")
            << five << ChartKind::IndividualsMovingRange << 0 << 0 << -1 << 5
            << std::vector<double>{12, 18.64894, 5.35106, 2.5, 8.1675, 0, 2.21631}
            << QStringLiteral("MR̄/1.128");
        // Baseline: readings 0-2 only. X̄ = 11; MR 2, 1 (the range from
        // reading 2 to 3 reaches outside): MR̄ = 1.5, σ̂ = 1.32979.
        QTest::newRow("individuals, baseline of three")
            << five << ChartKind::IndividualsMovingRange << 0 << 0 << 3 << 5
            << std::vector<double>{11, 14.98936, 7.01064, 1.5, 4.9005, 0, 1.32979}
            << QStringLiteral("MR̄/1.128");
        // Baseline 2-4: X̄ = 38/3 = 12.66667; MR 4, 3: MR̄ = 3.5, σ̂ = 3.10284.
        QTest::newRow("individuals, baseline at the end")
            << five << ChartKind::IndividualsMovingRange << 0 << 2 << 5 << 5
            << std::vector<double>{12.66667, 21.97518, 3.35816, 3.5, 11.4345, 0, 3.10284}
            << QStringLiteral("MR̄/1.128");
        // Subgroups of 3: (1 2 3) (2 4 6) (3 3 3), the 9 left over. Means 2, 4,
        // 3: X̿ = 3; ranges 2, 4, 0: R̄ = 2. X: 3 ± 1.023 · 2 = 5.046 / 0.954;
        // R: 2.574 · 2 = 5.148, 0; σ̂ = 2/1.693 = 1.18133.
        QTest::newRow("means and ranges, n = 3")
            << std::vector<double>{1, 2, 3, 2, 4, 6, 3, 3, 3, 9} << ChartKind::MeanRange << 3 << 0
            << -1 << 3 << std::vector<double>{3, 5.046, 0.954, 2, 5.148, 0, 1.18133}
            << QStringLiteral("R̄/d2 (d2 = 1.693)");
        // Subgroups of 7: n where D3 > 0. (0..6) and (1..7): means 3 and 4,
        // ranges 6 and 6: X̿ = 3.5, R̄ = 6. X: 3.5 ± 0.419 · 6 = 6.014 / 0.986;
        // R: 1.924 · 6 = 11.544, 0.076 · 6 = 0.456; σ̂ = 6/2.704 = 2.21893.
        QTest::newRow("means and ranges, n = 7")
            << std::vector<double>{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7} << ChartKind::MeanRange
            << 7 << 0 << -1 << 2
            << std::vector<double>{3.5, 6.014, 0.986, 6, 11.544, 0.456, 2.21893}
            << QStringLiteral("R̄/d2 (d2 = 2.704)");
        // Pairs (1 3) (2 2) (4 6): means 2, 2, 5: X̿ = 3; SDs √2, 0, √2:
        // S̄ = 0.94281. X: 3 ± 2.659 · 0.94281 = 5.50693 / 0.49307;
        // S: 3.267 · 0.94281 = 3.08016, 0; σ̂ = 0.94281/0.7979 = 1.18161.
        QTest::newRow("means and deviations, n = 2")
            << std::vector<double>{1, 3, 2, 2, 4, 6} << ChartKind::MeanDeviation << 2 << 0 << -1
            << 3 << std::vector<double>{3, 5.50693, 0.49307, 0.94281, 3.08016, 0, 1.18161}
            << QStringLiteral("S̄/c4 (c4 = 0.7979)");
        // n = 6, where B3 > 0: (1..6) mean 3.5, s = 1.87083; (2 2 2 2 2 8)
        // mean 3, s = 2.44949. X̿ = 3.25, S̄ = 2.16016. X: 3.25 ± 1.287 · S̄
        // = 6.03013 / 0.46987; S: 1.970 S̄ = 4.25552, 0.030 S̄ = 0.06480;
        // σ̂ = S̄/0.9515 = 2.27026.
        QTest::newRow("means and deviations, n = 6")
            << std::vector<double>{1, 2, 3, 4, 5, 6, 2, 2, 2, 2, 2, 8} << ChartKind::MeanDeviation
            << 6 << 0 << -1 << 2
            << std::vector<double>{3.25, 6.03013, 0.46987, 2.16016, 4.25552, 0.06480, 2.27026}
            << QStringLiteral("S̄/c4 (c4 = 0.9515)");
    }

    void limits() {
        QFETCH(std::vector<double>, values);
        QFETCH(ChartKind, kind);
        QFETCH(int, size);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, points);
        QFETCH(std::vector<double>, expected);
        QFETCH(QString, estimator);

        // A trailing, incomplete subgroup yields no point, so ten readings in threes give three
        // points.
        const ChartPoints p = ChartPoints::of(values, kind, size);
        QCOMPARE(int(p.x.size()), points);
        const auto limits = ControlLimits::of(p, from, to);
        // The limits are empty when there are too few points, as tooFewForLimits shows.
        QVERIFY(limits);
        const LimitLines x = limits->x();
        const LimitLines s = limits->spread();
        const std::vector<double> got = {
            x.centre, x.upper, x.lower, s.centre, s.upper, s.lower, limits->sigmaWithin()};
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(near(got[i], expected[i]),
                     qPrintable(QStringLiteral("figure %1: %2, expected %3")
                                    .arg(i)
                                    .arg(got[i], 0, 'f', 5)
                                    .arg(expected[i], 0, 'f', 5)));
        // pointSigma is the sigma of a plotted point. For n = 3, (5.046 − 3) / 3 = 0.682, which
        // equals 1.18133 / √3.
        QVERIFY(near(limits->pointSigma(), (x.upper - x.centre) / 3));
        // The estimator text names how sigma within was found, constant included.
        QCOMPARE(limits->estimator(), estimator);
    }

    // One reading has no moving range, no reading has nothing, and four readings cannot fill a
    // subgroup of five.
    void tooFewForLimits_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<int>("size");
        QTest::newRow("one reading")
            << std::vector<double>{5} << ChartKind::IndividualsMovingRange << 0;
        QTest::newRow("no reading")
            << std::vector<double>{} << ChartKind::IndividualsMovingRange << 0;
        QTest::newRow("no full subgroup")
            << std::vector<double>{1, 2, 3, 4} << ChartKind::MeanRange << 5;
    }
    void tooFewForLimits() {
        QFETCH(std::vector<double>, values);
        QFETCH(ChartKind, kind);
        QFETCH(int, size);
        QVERIFY(!ControlLimits::of(ChartPoints::of(values, kind, size)));
    }

    void subgroupsByDocument() {
        // Documents A, B, C interleaved as two stations read them; pairs of
        // each document's first two readings; C has one reading and is left
        // out, A's third is not used.
        const std::vector<QString> keys = {"A", "A", "B", "A", "B", "C"};
        const std::vector<double> values = {10, 14, 20, 99, 24, 50};
        // Each key contributes its first two readings, and groups follow the order in which keys
        // first appear. A gives 0 and 1, with 3 unused; B gives 2 and 4; C, with one reading,
        // gives no group.
        const auto groups = GroupsByKey(keys, 2);
        QCOMPARE(groups, (std::vector<std::vector<int>>{{0, 1}, {2, 4}}));
        // Means 12 and 22, ranges 4 and 4: X̿ = 17, R̄ = 4, X: 17 ± 1.880 · 4.
        const ChartPoints p = ChartPoints::ofGroups(values, groups, ChartKind::MeanRange, 2);
        QCOMPARE(p.x, (std::vector<double>{12, 22}));
        // firstReading is the index of each group's first reading.
        QCOMPARE(p.firstReading, (std::vector<int>{0, 2}));
        // With no baseline arguments, every point is used.
        const auto limits = ControlLimits::of(p);
        QVERIFY(limits);
        // 17 + 1.880 · 4 = 24.52.
        QVERIFY(near(limits->x().upper, 24.52));
        // D4 for pairs is 3.267, so 3.267 · 4 = 13.068.
        QVERIFY(near(limits->spread().upper, 13.068));
    }

    void movingRangeSigma() {
        const std::vector<double> five = {10, 12, 11, 15, 12};
        QVERIFY(near(*MovingRangeSigma(five), 2.21631));
        // A single reading has no moving range, so there is no sigma.
        QVERIFY(!MovingRangeSigma(std::vector<double>{4}));
    }

    // Cp and Cpk use sigma within from moving ranges, while Pp and Ppk use the overall s with an n
    // − 1 denominator.
    void capability_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<bool>("hasSpec");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        // Cp, Cpk, Pp, Ppk, s (overall)
        QTest::addColumn<QStringList>("expected");

        const std::vector<double> five = {10, 12, 11, 15, 12};
        // Mean 12; squares 4 + 0 + 1 + 9 + 0 = 14, s = √(14/4) = 1.87083;
        // σ̂ = 2.21631. Limits 6-18: Cp = 12 / 13.29787 = 0.90240 = Cpk;
        // Pp = 12 / 11.22497 = 1.06904 = Ppk.
        QTest::newRow("centred") << five << true << 6.0 << 18.0
                                 << QStringList{"0.9024", "0.9024", "1.0690", "1.0690", "1.8708"};
        // Limits 8-20: Cpk = min(8, 4) / 6.64894 = 0.60160; Ppk = 4 / 5.61249
        // = 0.71270.
        QTest::newRow("off centre")
            << five << true << 8.0 << 20.0
            << QStringList{"0.9024", "0.6016", "1.0690", "0.7127", "1.8708"};
        // Without tolerance limits there are no indices, but the overall s is still reported.
        QTest::newRow("no tolerance limits")
            << five << false << 0.0 << 0.0 << QStringList{"-", "-", "-", "-", "1.8708"};
        // No spread: no index at all rather than a huge one.
        QTest::newRow("equal readings") << std::vector<double>{5, 5, 5} << true << 4.0 << 6.0
                                        << QStringList{"-", "-", "-", "-", "0.0000"};
        // With one reading, n − 1 is zero, so even the overall s is absent.
        QTest::newRow("one reading")
            << std::vector<double>{5} << true << 4.0 << 6.0 << QStringList{"-", "-", "-", "-", "-"};
    }

    void capability() {
        QFETCH(std::vector<double>, values);
        QFETCH(bool, hasSpec);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QStringList, expected);
        // Sigma within comes from MovingRangeSigma and is empty for a single reading.
        const auto c = ProcessCapability::of(
            values, MovingRangeSigma(values), QStringLiteral("MR̄/1.128"),
            hasSpec ? std::optional<ToleranceLimits>(ToleranceLimits{lower, upper}) : std::nullopt);
        // n counts every reading, including the single-reading case.
        QCOMPARE(c.n, int(values.size()));
        QCOMPARE(
            (QStringList{text(c.cp), text(c.cpk), text(c.pp), text(c.ppk), text(c.sigmaOverall)}),
            expected);
        QCOMPARE(c.estimator, QStringLiteral("MR̄/1.128"));
    }
};

// No application object is created, since these tests only compute.
QTEST_APPLESS_MAIN(TestControlLimits)
#include "tst_controllimits.moc"
