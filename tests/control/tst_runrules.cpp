// Every run rule on series crafted around centre 0 and sigma 1: one that
// completes the pattern at a known point, one just short of it, and series
// that break no rule at all.
#include "control/RunRules.h"

#include <QElapsedTimer>
#include <QTest>

#include <ctime>
#include <random>

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
enum class Family { Nelson, Western };

RuleChoice only(Family family, int rule) {
    RuleChoice c;
    if (family == Family::Nelson)
        c.nelson[size_t(rule - 1)] = true;
    else
        c.westernElectric[size_t(rule - 1)] = true;
    return c;
}

RuleChoice everyRule() {
    RuleChoice c;
    c.nelson.fill(true);
    c.westernElectric.fill(true);
    return c;
}

std::vector<int> flagged(const std::vector<PointFlags>& flags) {
    std::vector<int> points;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i].any())
            points.push_back(int(i));
    return points;
}

// `count` points alternately a and b.
std::vector<double> alternate(double a, double b, int count) {
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(i % 2 ? b : a);
    return v;
}

std::vector<double> withFirst(double first, std::vector<double> rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace

class TestRunRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRule_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("rule");
        QTest::addColumn<std::vector<double>>("points");
        QTest::addColumn<std::vector<int>>("expected");
        const int n = int(Family::Nelson), we = int(Family::Western);
        using V = std::vector<double>;
        using I = std::vector<int>;

        QTest::newRow("N1 beyond 3σ") << n << 1 << V{0, 0.5, 3.5, 0, -3.2} << I{2, 4};
        QTest::newRow("N1 on the limit is inside") << n << 1 << V{0, 3.0, -3.0} << I{};
        // A point below the centre, then nine above: the ninth completes.
        QTest::newRow("N2 nine on one side") << n << 2 << withFirst(-0.5, V(9, 0.5)) << I{9};
        QTest::newRow("N2 goes on flagging")
            << n << 2 << withFirst(-0.5, V(11, 0.5)) << I{9, 10, 11};
        QTest::newRow("N2 eight are short") << n << 2 << withFirst(-0.5, V(8, 0.5)) << I{};
        QTest::newRow("N2 a point on the centre breaks the run")
            << n << 2 << V{0.5, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0.5, 0.5} << I{};
        QTest::newRow("N3 six rising") << n << 3 << V{0.9, 0, 0.1, 0.2, 0.3, 0.4, 0.5} << I{6};
        QTest::newRow("N3 six falling") << n << 3 << V{0.5, 0.4, 0.3, 0.2, 0.1, 0} << I{5};
        QTest::newRow("N3 five are short") << n << 3 << V{0.9, 0.1, 0.2, 0.3, 0.4, 0.5} << I{};
        QTest::newRow("N3 a level step breaks the run")
            << n << 3 << V{0, 0.1, 0.2, 0.2, 0.3, 0.4, 0.5} << I{};
        QTest::newRow("N4 fourteen alternating") << n << 4 << alternate(0.1, -0.1, 14) << I{13};
        QTest::newRow("N4 thirteen are short") << n << 4 << alternate(0.1, -0.1, 13) << I{};
        // Two of three beyond 2σ on one side: the second completes it, even
        // with a point between them.
        QTest::newRow("N5 two of three") << n << 5 << V{0, 2.5, 0, 2.5} << I{3};
        QTest::newRow("N5 two in a row at the start") << n << 5 << V{2.5, 2.5} << I{1};
        QTest::newRow("N5 too far apart") << n << 5 << V{2.5, 0, 0, 2.5} << I{};
        QTest::newRow("N5 opposite sides") << n << 5 << V{2.5, -2.5, 0.5, 2.5} << I{};
        QTest::newRow("N5 on 2σ is not beyond") << n << 5 << V{0, 2.0, 2.5} << I{};
        QTest::newRow("N6 four of five") << n << 6 << V{0, 1.5, 1.5, 0, 1.5, 1.5} << I{5};
        QTest::newRow("N6 three of five") << n << 6 << V{1.5, 1.5, 0, 0, 1.5, 1.5} << I{};
        QTest::newRow("N7 fifteen within 1σ")
            << n << 7 << withFirst(2, alternate(0.5, -0.5, 15)) << I{15};
        QTest::newRow("N7 fourteen are short")
            << n << 7 << withFirst(2, alternate(0.5, -0.5, 14)) << I{};
        QTest::newRow("N8 eight beyond 1σ")
            << n << 8 << withFirst(0, alternate(1.5, -1.5, 8)) << I{8};
        QTest::newRow("N8 seven are short")
            << n << 8 << withFirst(0, alternate(1.5, -1.5, 7)) << I{};
        QTest::newRow("WE1 beyond 3σ") << we << 1 << V{0, -3.5, 0} << I{1};
        QTest::newRow("WE1 on the limit") << we << 1 << V{3.0} << I{};
        QTest::newRow("WE2 two of three below") << we << 2 << V{-2.5, 0, -2.1} << I{2};
        QTest::newRow("WE2 one of three") << we << 2 << V{-2.5, 0, 0, -2.1} << I{};
        QTest::newRow("WE3 four of five below") << we << 3 << V{-1.2, -1.2, 0, -1.2, -1.2} << I{4};
        QTest::newRow("WE3 three of five") << we << 3 << V{-1.2, 0, -1.2, 0, -1.2} << I{};
        QTest::newRow("WE4 eight on one side") << we << 4 << withFirst(0.5, V(8, -0.5)) << I{8};
        QTest::newRow("WE4 seven are short") << we << 4 << withFirst(0.5, V(7, -0.5)) << I{};
    }

    void eachRule() {
        QFETCH(int, family);
        QFETCH(int, rule);
        QFETCH(std::vector<double>, points);
        QFETCH(std::vector<int>, expected);
        const auto flags = ApplyRules(points, 0, 1, only(Family(family), rule));
        QCOMPARE(flagged(flags), expected);
        // Only the rule asked for, and under its own number.
        const std::uint8_t bit = std::uint8_t(1u << (rule - 1));
        for (int i : expected) {
            const PointFlags f = flags[size_t(i)];
            QCOMPARE(Family(family) == Family::Nelson ? f.nelson : f.westernElectric, bit);
            QCOMPARE(Family(family) == Family::Nelson ? f.westernElectric : f.nelson,
                     std::uint8_t(0));
        }
    }

    void inControlBreaksNoRule() {
        // Steps up and down, no long run, nothing beyond 2σ.
        const std::vector<double> calm = {0.5,  1.2, -0.3, -1.4, 0.2,  0.8,
                                          -0.9, 0.1, 1.1,  -0.2, -0.7, 0.4};
        QCOMPARE(flagged(ApplyRules(calm, 0, 1, everyRule())), std::vector<int>{});
        // The same shifted and scaled: the rules judge in sigmas from the centre.
        std::vector<double> scaled;
        for (double v : calm)
            scaled.push_back(60 + 2.5 * v);
        QCOMPARE(flagged(ApplyRules(scaled, 60, 2.5, everyRule())), std::vector<int>{});
        // Switched off, a rule flags nothing.
        QCOMPARE(flagged(ApplyRules(std::vector<double>{0, 9, -9}, 0, 1, RuleChoice{})),
                 std::vector<int>{});
    }

    void labelsNameTheRules() {
        auto flags = ApplyRules(std::vector<double>{0, 2.5, 3.5}, 0, 1, everyRule());
        // Point 2: beyond 3σ (N1, WE1), second of two beyond 2σ (N5, WE2),
        // and second of two beyond 1σ is not yet four.
        QCOMPARE(flags[2].text(), QStringLiteral("N1 N5 WE1 WE2"));
        QCOMPARE(RuleChoice::defaults().nelson,
                 (std::array<bool, 8>{true, true, true, false, true, false, false, false}));
    }

    void aMillionReadingsQuickly() {
        std::mt19937 random(31);
        std::normal_distribution<double> normal(60, 2);
        std::vector<double> readings(1'000'000);
        for (double& r : readings)
            r = normal(random);
        // CPU time of this thread, which a loaded machine does not stretch.
        const double start = threadCpuMs();
        const auto flags = ApplyRules(readings, 60, 2, everyRule());
        const double spent = threadCpuMs() - start;
        QCOMPARE(flags.size(), readings.size());
        QVERIFY2(spent < 200, qPrintable(QStringLiteral("%1 ms").arg(spent)));
        // Of a million normal readings about 2,700 lie beyond 3σ.
        const auto beyond =
            std::count_if(flags.begin(), flags.end(), [](PointFlags f) { return f.nelson & 1u; });
        QVERIFY2(beyond > 2000 && beyond < 3400, qPrintable(QString::number(beyond)));
    }
};

QTEST_APPLESS_MAIN(TestRunRules)
#include "tst_runrules.moc"
