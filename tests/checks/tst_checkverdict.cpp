// How a check comes out: each angle's mean against the certificate within
// the allowed deviation, the angles a model measures, and whether the last
// passing check still vouches for the instrument.
#include "checks/CheckDue.h"
#include "checks/CheckEvaluation.h"

#include <QTest>

namespace {

using Angles = std::array<bool, 3>;
using Values = std::array<std::optional<double>, 3>;
using Passes = std::array<bool, 3>;

// Only the serial number, certified values, allowance and a distant expiry are set; every other
// field keeps its default.
CheckStandard standardWith(Values certified, double allowed) {
    CheckStandard s;
    s.serialNo = QStringLiteral("T-1");
    s.certified = certified;
    s.allowedDeviation = allowed;
    s.expiresOn = QDate(2030, 1, 1);
    return s;
}

} // namespace

// Registers the column types used by the data tables below, so QTest can store and fetch them.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Passes)
Q_DECLARE_METATYPE(QList<CheckReading>)
Q_DECLARE_METATYPE(CheckDueState::Kind)
Q_DECLARE_METATYPE(std::optional<int>)

class TestCheckVerdict : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data();
    void verdict();
    void anglesOfTheModels_data();
    void anglesOfTheModels();
    void due_data();
    void due();
};

// Rows cover the allowance edge on both sides, missing certified values, the angles each model
// measures, gaps in readings and no readings at all.
void TestCheckVerdict::verdict_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Values>("certified");
    QTest::addColumn<double>("allowed");
    QTest::addColumn<QList<CheckReading>>("readings");
    QTest::addColumn<Passes>("passes");
    QTest::addColumn<bool>("passed");

    // The mean at 20° is (30 + 31 + 32) / 3 = 31.0; the same sum gives 71.0 at 60° and 121.0 at
    // 85°.
    const QList<CheckReading> three = {
        {30.0, 70.0, 120.0}, {31.0, 71.0, 121.0}, {32.0, 72.0, 122.0}}; // means 31.0, 71.0, 121.0
    QTest::newRow("every angle on the certificate")
        << "VK300" << Values{31.0, 71.0, 121.0} << 1.0 << three << Passes{true, true, true} << true;
    // The 20° mean of 31.0 is 1.0 above 30.0, and the 60° mean of 71.0 is 1.0 below 72.0; both
    // edges pass.
    QTest::newRow("exactly the allowed deviation, both ways")
        << "VK300" << Values{30.0, 72.0, 121.0} << 1.0 << three << Passes{true, true, true} << true;
    // 121.0 against 119.9 is 1.1 off.
    QTest::newRow("a tenth beyond at 85°") << "VK300" << Values{31.0, 71.0, 119.9} << 1.0 << three
                                           << Passes{true, true, false} << false;
    QTest::newRow("a wider allowance takes it")
        << "VK300" << Values{31.0, 71.0, 119.9} << 1.5 << three << Passes{true, true, true} << true;
    // A measured angle without a certified value fails, and one failing angle fails the whole
    // check.
    QTest::newRow("a certificate without 20° cannot vouch for a VK300's 20°")
        << "VK300" << Values{std::nullopt, 71.0, 121.0} << 1.0 << three << Passes{false, true, true}
        << false;
    // Only 60° is judged: a mean of 71.0 against 71.0. The unmeasured angles report not passed,
    // yet the check passes.
    QTest::newRow("a VK100 is checked at 60° only")
        << "VK100" << Values{std::nullopt, 71.0, std::nullopt} << 1.0
        << QList<CheckReading>{{std::nullopt, 70.5, std::nullopt},
                               {std::nullopt, 71.5, std::nullopt}}
        << Passes{false, true, false} << true;
    // A mean of 61.2 against 60.0 is 1.2 off; the certified 20° and 85° values play no part.
    QTest::newRow("a VK100S outside at 60°")
        << "VK100S" << Values{50.0, 60.0, 70.0} << 1.0
        << QList<CheckReading>{{std::nullopt, 61.2, std::nullopt}} << Passes{false, false, false}
        << false;
    // One reading lacks 60°, so that angle fails even though the reading that has it matches; the
    // other angles pass.
    QTest::newRow("a reading without 60° on a three-angle instrument")
        << "VK300" << Values{31.0, 71.0, 121.0} << 1.0
        << QList<CheckReading>{{31.0, 71.0, 121.0}, {31.0, std::nullopt, 121.0}}
        << Passes{true, false, true} << false;
    // With nothing to average, every angle fails.
    QTest::newRow("no readings at all")
        << "VK300" << Values{31.0, 71.0, 121.0} << 1.0 << QList<CheckReading>{}
        << Passes{false, false, false} << false;
    // 70.3 + 70.4 + 70.5 is not 211.2 in binary: the edge must still hold.
    QTest::newRow("the edge holds for means that are not exact in binary")
        << "VK100" << Values{std::nullopt, 69.4, std::nullopt} << 1.0
        << QList<CheckReading>{{std::nullopt, 70.3, std::nullopt},
                               {std::nullopt, 70.4, std::nullopt},
                               {std::nullopt, 70.5, std::nullopt}}
        << Passes{false, true, false} << true;
}

// The angles come from anglesOf, so each row tests the two together. A per-angle mismatch reports
// the angle's index, 0 to 2.
void TestCheckVerdict::verdict() {
    QFETCH(QString, model);
    QFETCH(Values, certified);
    QFETCH(double, allowed);
    QFETCH(QList<CheckReading>, readings);
    QFETCH(Passes, passes);
    QFETCH(bool, passed);
    const CheckVerdict v = CheckEvaluation::evaluate(standardWith(certified, allowed), readings,
                                                     CheckEvaluation::anglesOf(model));
    for (int angle = 0; angle < 3; ++angle)
        QVERIFY2(v.angles[angle].passed == passes[angle], qPrintable(QString::number(angle)));
    QCOMPARE(v.passed, passed);
}

// Padding around the name is ignored, and a name that is not recognised is judged at all three
// angles.
void TestCheckVerdict::anglesOfTheModels_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Angles>("angles");
    QTest::newRow("VK300") << "VK300" << Angles{true, true, true};
    QTest::newRow("VK100") << "VK100" << Angles{false, true, false};
    QTest::newRow("VK100S") << "VK100S" << Angles{false, true, false};
    QTest::newRow("padded as the handshake names it") << " VK100 " << Angles{false, true, false};
    QTest::newRow("unknown: every angle") << "Unknown" << Angles{true, true, true};
}

void TestCheckVerdict::anglesOfTheModels() {
    QFETCH(QString, model);
    QFETCH(Angles, angles);
    QCOMPARE(CheckEvaluation::anglesOf(model), angles);
}

// Each row sets whether a passed check exists, its age in hours, its certificate's expiry and the
// check interval in hours (empty means off). It also gives the expected kind and whether any text
// is shown.
void TestCheckVerdict::due_data() {
    QTest::addColumn<bool>("hasCheck");
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<QDate>("expires");
    QTest::addColumn<std::optional<int>>("interval");
    QTest::addColumn<CheckDueState::Kind>("kind");
    QTest::addColumn<bool>("saysSomething");

    const QDate later(2030, 1, 1);
    using K = CheckDueState::Kind;
    QTest::newRow("never checked")
        << false << 0 << later << std::optional<int>(24) << K::NeverPassed << true;
    QTest::newRow("checked an hour ago")
        << true << 1 << later << std::optional<int>(24) << K::Valid << true;
    // The check is 25 hours old against a 24-hour interval.
    QTest::newRow("interval passed")
        << true << 25 << later << std::optional<int>(24) << K::IntervalPassed << true;
    // With no interval, age alone never makes a check due, and a valid state then shows no text.
    QTest::newRow("interval off: an old check still holds")
        << true << 24 * 400 << later << std::optional<int>() << K::Valid << false;
    // A station that never passed stays NeverPassed with the interval off, but nothing is shown.
    QTest::newRow("interval off: no reminder when never checked")
        << false << 0 << later << std::optional<int>() << K::NeverPassed << false;
    // The expiry is the day before the fixed now, so the certificate is out.
    QTest::newRow("certificate expired yesterday")
        << true << 1 << QDate(2026, 3, 9) << std::optional<int>(24) << K::CertificateExpired
        << true;
    // An expiry on the same day as now still holds: the expiry day itself counts as valid.
    QTest::newRow("certificate expiring today still holds")
        << true << 1 << QDate(2026, 3, 10) << std::optional<int>(24) << K::Valid << true;
    // An expired certificate is reported whatever the interval.
    QTest::newRow("an expired certificate is said even with the interval off")
        << true << 1 << QDate(2026, 3, 1) << std::optional<int>() << K::CertificateExpired << true;
}

void TestCheckVerdict::due() {
    QFETCH(bool, hasCheck);
    QFETCH(int, hoursAgo);
    QFETCH(QDate, expires);
    QFETCH(std::optional<int>, interval);
    QFETCH(CheckDueState::Kind, kind);
    QFETCH(bool, saysSomething);
    // A fixed local now makes the expiry rows independent of when the test runs; stateAt receives
    // it in UTC.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
    std::optional<InstrumentCheck> last;
    if (hasCheck) {
        InstrumentCheck c;
        c.uuid = QStringLiteral("c1");
        c.passed = true;
        // The check time is hoursAgo hours before now, counted in seconds: 25 hours is 90,000
        // seconds.
        c.checkedAtUtc = now.toUTC().addSecs(-qint64(hoursAgo) * 3600);
        c.standard.serialNo = QStringLiteral("T-9");
        c.standard.expiresOn = expires;
        last = c;
    }
    const CheckDueState state = CheckDue::stateAt(last, now.toUTC(), interval);
    QCOMPARE(state.kind, kind);
    QCOMPARE(!state.text().isEmpty(), saysSomething);
    // Only a Valid state names the check that vouches for it.
    QCOMPARE(state.validCheckUuid(),
             kind == CheckDueState::Kind::Valid ? QStringLiteral("c1") : QString());
    // An expired certificate's text names the standard's serial number.
    if (kind == CheckDueState::Kind::CertificateExpired)
        QVERIFY(state.text().contains(QLatin1String("T-9")));
}

QTEST_GUILESS_MAIN(TestCheckVerdict)
#include "tst_checkverdict.moc"
