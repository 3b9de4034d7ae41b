// The tables' constants against the formulas that define them: c4 by its
// gamma function form, d2 and d3 (the mean and the standard deviation of the
// range of n standard normal readings) by numerical integration; A2, A3,
// D3, D4, B3 and B4 follow from those.
#include "control/ControlConstants.h"

#include <QTest>

#include <cmath>

namespace {
double normalCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Integration bounds and steps wide and fine enough for four decimals.
constexpr double Reach = 8.0;
constexpr int Steps = 4000;

// d2 = ∫ (1 − Φ(x)^n − (1 − Φ(x))^n) dx, the mean range.
double meanRange(int n) {
    const double h = 2 * Reach / Steps;
    double sum = 0;
    for (int i = 0; i <= Steps; ++i) {
        const double x = -Reach + i * h;
        const double f = 1 - std::pow(normalCdf(x), n) - std::pow(1 - normalCdf(x), n);
        sum += (i == 0 || i == Steps ? 0.5 : 1.0) * f;
    }
    return sum * h;
}

// E[R²] = 2 ∫∫_{x<y} (1 − Φ(y)^n − (1 − Φ(x))^n + (Φ(y) − Φ(x))^n) dx dy;
// d3 = sqrt(E[R²] − d2²).
double rangeDeviation(int n, double d2) {
    constexpr int GridSteps = 700;
    const double h = 2 * Reach / GridSteps;
    std::vector<double> cdf(GridSteps + 1);
    for (int i = 0; i <= GridSteps; ++i)
        cdf[size_t(i)] = normalCdf(-Reach + i * h);
    double sum = 0;
    for (int i = 0; i <= GridSteps; ++i)
        for (int j = i; j <= GridSteps; ++j) {
            const double fx = cdf[size_t(i)], fy = cdf[size_t(j)];
            const double g = 1 - std::pow(fy, n) - std::pow(1 - fx, n) + std::pow(fy - fx, n);
            // The diagonal is half inside the triangle x < y.
            sum += (i == j ? 0.5 : 1.0) * g;
        }
    const double secondMoment = 2 * sum * h * h;
    return std::sqrt(secondMoment - d2 * d2);
}

double c4Formula(int n) {
    return std::sqrt(2.0 / (n - 1)) * std::exp(std::lgamma(n / 2.0) - std::lgamma((n - 1) / 2.0));
}
} // namespace

class TestControlConstants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchTheirDefinitions_data() {
        QTest::addColumn<int>("n");
        for (int n = SubgroupSizes::Smallest; n <= SubgroupSizes::Largest; ++n)
            QTest::addRow("n = %d", n) << n;
    }

    void matchTheirDefinitions() {
        QFETCH(int, n);
        const auto c = ConstantsFor(n);
        QVERIFY(c);
        QCOMPARE(c->n, n);
        // The tables round c4 to four decimals and the rest to three.
        const double c4 = c4Formula(n);
        QVERIFY2(std::abs(c->c4 - c4) <= 0.00005, qPrintable(QString::number(c4, 'f', 6)));
        const double d2 = meanRange(n);
        QVERIFY2(std::abs(c->d2 - d2) <= 0.0005, qPrintable(QString::number(d2, 'f', 6)));
        const double d3 = rangeDeviation(n, d2);
        const double root = std::sqrt(double(n));
        const auto near = [](double table, double exact) {
            return std::abs(table - exact) <= 0.0005 + 1e-12;
        };
        QVERIFY2(near(c->a2, 3 / (d2 * root)), "A2 = 3 / (d2 √n)");
        QVERIFY2(near(c->a3, 3 / (c4 * root)), "A3 = 3 / (c4 √n)");
        // The tables work D3 and D4 out from d3 and d2 already rounded to
        // three decimals, which moves the third decimal by up to one.
        const auto nearRounded = [](double table, double exact) {
            return std::abs(table - exact) <= 0.001 + 1e-12;
        };
        QVERIFY2(nearRounded(c->d3Factor, std::max(0.0, 1 - 3 * d3 / d2)),
                 qPrintable(QStringLiteral("D3 = max(0, 1 − 3 d3/d2), d3 = %1").arg(d3)));
        QVERIFY2(nearRounded(c->d4Factor, 1 + 3 * d3 / d2),
                 qPrintable(QStringLiteral("D4 = 1 + 3 d3/d2, d3 = %1").arg(d3)));
        const double sRatio = std::sqrt(1 - c4 * c4) / c4;
        QVERIFY2(near(c->b3, std::max(0.0, 1 - 3 * sRatio)), "B3 = max(0, 1 − 3 √(1 − c4²)/c4)");
        QVERIFY2(near(c->b4, 1 + 3 * sRatio), "B4 = 1 + 3 √(1 − c4²)/c4");
    }

    void noLineOutsideTwoToTen_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("1") << 1;
        QTest::newRow("11") << 11;
        QTest::newRow("0") << 0;
    }
    void noLineOutsideTwoToTen() {
        QFETCH(int, n);
        QVERIFY(!ConstantsFor(n));
    }
};

QTEST_APPLESS_MAIN(TestControlConstants)
#include "tst_controlconstants.moc"
