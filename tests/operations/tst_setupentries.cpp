// The checks and frames of the instrument setup dialogs, without widgets.
#include "link/GlossValue.h"
#include "operations/AdjustmentFactors.h"
#include "operations/ConfigEntries.h"
#include "operations/NumericText.h"
#include "operations/StandardValueEntries.h"

#include <QTest>

#include <cmath>

namespace {
// Turns spaced hex text into bytes. The spaces are removed first so that the rows can be written
// byte by byte.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
} // namespace

// Checks the key filters, range checks and frame building behind the setup dialogs as plain
// functions.
class TestSetupEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneDecimalKeys_data();
    void oneDecimalKeys();
    void coefficientKeys_data();
    void coefficientKeys();

    void standardChecks_data();
    void standardChecks();
    void standardFrameTakes60First();

    void configFromReply();
    void configEnabling_data();
    void configEnabling();
    void configWriteFrames_data();
    void configWriteFrames();
    void configRefusals_data();
    void configRefusals();

    void factorFrames_data();
    void factorFrames();
    void coefficientValidity_data();
    void coefficientValidity();
    void factorCaptions();
};

void TestSetupEntries::oneDecimalKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<bool>("accepted");
    // text is the box content, selection says whether part of it is selected, and accepted says
    // whether the typed key goes in. A digit after "99.5" is refused only when nothing is
    // selected, since a selection would be replaced.
    QTest::newRow("digit into empty") << "" << false << QChar('7') << true;
    QTest::newRow("digit after 99.5, nothing selected") << "99.5" << false << QChar('1') << false;
    QTest::newRow("digit after 99.5, text selected") << "99.5" << true << QChar('1') << true;
    QTest::newRow("digit after 99.") << "99." << false << QChar('1') << true;
    QTest::newRow("point into empty") << "" << false << QChar('.') << false;
    QTest::newRow("point after 99") << "99" << false << QChar('.') << true;
    // A point is refused when the text already holds one, even with a selection.
    QTest::newRow("second point") << "9.5" << true << QChar('.') << false;
    QTest::newRow("backspace") << "99.5" << false << QChar('\b') << true;
    QTest::newRow("letter") << "99" << false << QChar('a') << false;
    QTest::newRow("minus") << "" << false << QChar('-') << false;
    QTest::newRow("Enter") << "99" << false << QChar('\r') << false;
}

void TestSetupEntries::oneDecimalKeys() {
    QFETCH(QString, text);
    QFETCH(bool, selection);
    QFETCH(QChar, typed);
    QFETCH(bool, accepted);
    QCOMPARE(NumericText::acceptsOneDecimalKey(typed, text, selection), accepted);
}

void TestSetupEntries::coefficientKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<bool>("accepted");
    // acceptsDecimalKey has no one-decimal limit and takes a point into an empty box, unlike the
    // one-decimal check above.
    QTest::newRow("digit after two decimals") << "1.25" << QChar('5') << true;
    QTest::newRow("point into empty") << "" << QChar('.') << true;
    QTest::newRow("second point") << "1.2" << QChar('.') << false;
    QTest::newRow("backspace") << "1.2" << QChar('\b') << true;
    QTest::newRow("letter") << "1" << QChar('e') << false;
}

void TestSetupEntries::coefficientKeys() {
    QFETCH(QString, text);
    QFETCH(QChar, typed);
    QFETCH(bool, accepted);
    QCOMPARE(NumericText::acceptsDecimalKey(typed, text), accepted);
}

void TestSetupEntries::standardChecks_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message"); // empty: may be sent
    // focus is the index of the angle box to focus on refusal: 0, 1 or 2, or -1 when none is
    // named.
    QTest::addColumn<int>("focus");
    // An empty message means the values may be sent.
    const QString ok;
    QTest::newRow("VK300 in range") << "VK300" << QStringList{"95", "109", "100.5"} << ok << -1;
    // For the first model, 110 is refused at 20° and 85°, while 95 and 109 pass in the first row,
    // so the upper end is exclusive there.
    QTest::newRow("VK300 20° = 110, although its caption reads 95--110")
        << "VK300" << QStringList{"110", "100", "100"} << "  Invalid 20 Angle values!  " << 0;
    QTest::newRow("VK300 60° below")
        << "VK300" << QStringList{"100", "94.9", "100"} << "  Invalid 60 Angle values!  " << 1;
    QTest::newRow("VK300 85° = 110")
        << "VK300" << QStringList{"100", "100", "110"} << "  Invalid 85 Angle values!  " << 2;
    // With 60° and 85° both out of range, the 60° message wins, since 20° is fine.
    QTest::newRow("VK300 first bad angle wins")
        << "VK300" << QStringList{"100", "1", "1"} << "  Invalid 60 Angle values!  " << 1;
    QTest::newRow("VK300 empty box")
        << "VK300" << QStringList{"", "100", "100"} << "  Invalid 20 Angle values!  " << 0;
    // Text with a number in front is refused as a whole rather than read as its leading number.
    QTest::newRow("VK300 pasted text with a number in front")
        << "VK300" << QStringList{"100abc", "100", "100"} << "  Invalid 20 Angle values!  " << 0;
    // For this model the 20° and 85° values are not range-checked, only checked for fitting the
    // stored field.
    QTest::newRow("VK100 20° and 85° are not range-checked")
        << "VK100" << QStringList{"120", "100", "50"} << ok << -1;
    QTest::newRow("VK100S 60° out of range")
        << "VK100S" << QStringList{"100", "110", "100"} << "  Invalid standard values.  " << 1;
    QTest::newRow("VK100 stored 20° beyond the field")
        << "VK100" << QStringList{"6553.6", "100", "100"} << "  Invalid stored 20 Angle value!  "
        << -1;
    QTest::newRow("VK100 stored 85° negative")
        << "VK100" << QStringList{"100", "100", "-1"} << "  Invalid stored 85 Angle value!  " << -1;
    // 6553.5 still fits the stored field, 6553.6 does not, and negatives are refused. These
    // refusals name no box to focus.
    QTest::newRow("VK100 stored 20° at the field's top")
        << "VK100" << QStringList{"6553.5", "100", "0"} << ok << -1;
    QTest::newRow("VK100 empty 20° goes out as 0")
        << "VK100" << QStringList{"", "100", "100"} << ok << -1;
    // Only the listed models are accepted. Any other name, "Unknown" included, gets the model
    // message.
    QTest::newRow("Unknown") << "Unknown" << QStringList{"100", "100", "100"}
                             << "  Invalid instrument model!  " << -1;
    QTest::newRow("another model")
        << "VK200" << QStringList{"100", "100", "100"} << "  Invalid instrument model!  " << -1;
}

void TestSetupEntries::standardChecks() {
    QFETCH(QString, model);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // check takes the three angle texts in 20°, 60°, 85° order. It returns a refusal that tests
    // false when the values may be sent.
    const auto refusal = StandardValueEntries::check(model, {texts[0], texts[1], texts[2]});
    if (message.isEmpty()) {
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->focusAngle, focus);
}

void TestSetupEntries::standardFrameTakes60First() {
    const auto values = StandardValueEntries::valuesOf({"95", "109", "100.5"});
    // valuesOf reads the texts in 20°, 60°, 85° order. Per the test's name, the frame from index 4
    // on puts the 60° value first.
    QCOMPARE(StandardValueEntries::frame(values).mid(4, 6), hex("04 42 03 B6 03 ED"));
}

void TestSetupEntries::configFromReply() {
    InstrumentConfig c;
    // NoValueReal marks an absent value, which comes out as an empty box.
    c.standardValue = {45.6, 92.3, GlossValue::NoValueReal};
    c.toleranceSign = {0xA1, 0xA3, 0x00};
    c.tolerance = {2.0, GlossValue::NoValueReal, 6553.4};
    c.standardSampleOn = true;
    const ConfigEntries::Texts t = ConfigEntries::fromConfig(c);
    QCOMPARE(t.standard[0], QStringLiteral("45.6"));
    QCOMPARE(t.standard[1], QStringLiteral("92.3"));
    QCOMPARE(t.standard[2], QString()); // no value: an empty box
    // Sign code 0xA1 maps to index 0 and 0xA3 to index 2.
    QCOMPARE(t.signIndex[0], 0);
    QCOMPARE(t.signIndex[1], 2);
    QCOMPARE(t.signIndex[2], ConfigEntries::NoSign); // unknown code: no sign shown
    // 2.0 is shown as "2", with no trailing zero, and 6553.4 is kept whole.
    QCOMPARE(t.tolerance[0], QStringLiteral("2"));
    QCOMPARE(t.tolerance[1], QString());
    QCOMPARE(t.tolerance[2], QStringLiteral("6553.4"));
    QVERIFY(t.standardSampleOpen);

    // unknown() fills every box with "Unknown", sets each sign index to 2 and leaves the standard
    // sample closed.
    const ConfigEntries::Texts u = ConfigEntries::unknown();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(u.standard[i], QStringLiteral("Unknown"));
        QCOMPARE(u.tolerance[i], QStringLiteral("Unknown"));
        QCOMPARE(u.signIndex[i], 2);
    }
    QVERIFY(!u.standardSampleOpen);
}

void TestSetupEntries::configEnabling_data() {
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QStringList>("tolerance");
    QTest::addColumn<QList<bool>>("angles");
    QTest::addColumn<bool>("download");
    // Per these rows, an angle is enabled once its standard box holds a value rather than being
    // empty or "Unknown". Download was on only in the rows where each enabled angle also had a
    // tolerance.
    QTest::newRow("all Unknown") << QStringList{"Unknown", "Unknown", "Unknown"}
                                 << QStringList{"Unknown", "Unknown", "Unknown"}
                                 << QList<bool>{false, false, false} << false;
    QTest::newRow("85° empty") << QStringList{"45.6", "92.3", ""} << QStringList{"2", "2", "2"}
                               << QList<bool>{true, true, false} << true;
    QTest::newRow("standard without tolerance")
        << QStringList{"45.6", "", ""} << QStringList{"Unknown", "1", "1"}
        << QList<bool>{true, false, false} << false;
    QTest::newRow("tolerance without standard")
        << QStringList{"", "", ""} << QStringList{"1", "1", "1"} << QList<bool>{false, false, false}
        << false;
    QTest::newRow("one angle complete")
        << QStringList{"Unknown", "", "50"} << QStringList{"Unknown", "", "1"}
        << QList<bool>{false, false, true} << true;
}

void TestSetupEntries::configEnabling() {
    QFETCH(QStringList, standard);
    QFETCH(QStringList, tolerance);
    QFETCH(QList<bool>, angles);
    QFETCH(bool, download);
    ConfigEntries::Texts t;
    for (int i = 0; i < 3; ++i) {
        t.standard[i] = standard[i];
        t.tolerance[i] = tolerance[i];
    }
    const ConfigEntries::Enabling e = ConfigEntries::enablingFor(t);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(e.angle[i], angles[i]);
    QCOMPARE(e.download, download);
}

void TestSetupEntries::configWriteFrames_data() {
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QList<int>>("signs");
    QTest::addColumn<QStringList>("tolerance");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QByteArray>("payload"); // bytes 4-19
    // The rows cover an open and a closed standard sample, "Unknown" and empty boxes, and the
    // largest value. Per the row names, halves round to even, and an unknown sign on an angle
    // without a standard value goes out as ±.
    QTest::newRow("1234.5, -, 2.0, others empty, open")
        << QStringList{"1234.5", "", ""} << QList<int>{1, 2, 2}
        << QStringList{"2.0", "Unknown", "Unknown"} << true
        << hex("30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02");
    QTest::newRow("Unknown tolerance next to a typed standard value")
        << QStringList{"Unknown", "50", "Unknown"} << QList<int>{2, 0, 2}
        << QStringList{"Unknown", "Unknown", "Unknown"} << false
        << hex("FF FF 01 F4 FF FF A3 FF FF A1 FF FF A3 FF FF 01");
    QTest::newRow("largest value, halves to even")
        << QStringList{"6553.4", "0", "0.05"} << QList<int>{0, 1, 2}
        << QStringList{"0.15", "1e1", "6553.45"} << true
        << hex("FF FE 00 00 00 00 A1 00 02 A2 00 64 A3 FF FE 02");
    QTest::newRow("unknown sign on an angle without standard value goes out as ±")
        << QStringList{"", "50", ""} << QList<int>{-1, 0, -1} << QStringList{"", "1", ""} << false
        << hex("FF FF 01 F4 FF FF A3 FF FF A1 00 0A A3 FF FF 01");
}

void TestSetupEntries::configWriteFrames() {
    QFETCH(QStringList, standard);
    QFETCH(QList<int>, signs);
    QFETCH(QStringList, tolerance);
    QFETCH(bool, open);
    QFETCH(QByteArray, payload);
    ConfigEntries::Texts t;
    for (int i = 0; i < 3; ++i) {
        t.standard[i] = standard[i];
        t.signIndex[i] = signs[i];
        t.tolerance[i] = tolerance[i];
    }
    t.standardSampleOpen = open;
    // buildWrite returns either the frame or a Refusal. A valid entry must give the frame.
    const auto built = ConfigEntries::buildWrite(t);
    QVERIFY(std::holds_alternative<QByteArray>(built));
    const QByteArray frame = std::get<QByteArray>(built);
    // Twenty-one bytes: the 4-byte header checked next, the 16 payload bytes, and one final byte
    // this test does not check.
    QCOMPARE(frame.size(), 21);
    QCOMPARE(frame.left(4), hex("55 AA C6 15"));
    QCOMPARE(frame.mid(4, 16), payload);
}

void TestSetupEntries::configRefusals_data() {
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QList<int>>("signs");
    QTest::addColumn<QStringList>("tolerance");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("angle");
    // 6553.4 is the top of the accepted range. Per the first row's name, 6553.5 is refused because
    // it is the no-value marker.
    const QString range = QStringLiteral("Value out of range (0 - 6553.4), please re-enter!");
    const QString invalid = QStringLiteral("Invalid value, please re-enter!");
    const int standardField = int(ConfigEntries::Field::Standard);
    const int signField = int(ConfigEntries::Field::Sign);
    const int toleranceField = int(ConfigEntries::Field::Tolerance);
    QTest::newRow("6553.5 is the no-value marker")
        << QStringList{"6553.5", "", ""} << QList<int>{0, 0, 0} << QStringList{"1", "", ""} << range
        << standardField << 0;
    // Each refusal names the box to focus: the field, and the angle by index.
    QTest::newRow("six digits") << QStringList{"", "999999", ""} << QList<int>{0, 0, 0}
                                << QStringList{"", "", ""} << range << standardField << 1;
    QTest::newRow("tolerance beyond the field")
        << QStringList{"50", "", ""} << QList<int>{0, 0, 0} << QStringList{"", "", "7000"} << range
        << toleranceField << 2;
    QTest::newRow("pasted negative") << QStringList{"-5", "", ""} << QList<int>{0, 0, 0}
                                     << QStringList{"1", "", ""} << range << standardField << 0;
    QTest::newRow("huge exponent") << QStringList{"1e999", "", ""} << QList<int>{0, 0, 0}
                                   << QStringList{"1", "", ""} << range << standardField << 0;
    // Text that is not a number gets the invalid message. Numbers outside the range, including a
    // pasted negative and a huge exponent, get the range message.
    QTest::newRow("pasted text") << QStringList{"50", "", ""} << QList<int>{0, 0, 0}
                                 << QStringList{"2x", "", ""} << invalid << toleranceField << 0;
    // The 60° angle has values but no sign, so it is refused. As the write-frame rows show, an
    // unused angle may go without a sign.
    QTest::newRow("angle in use without sign")
        << QStringList{"45.6", "92.3", ""} << QList<int>{0, -1, -1} << QStringList{"1", "1", ""}
        << QStringLiteral("Please choose the tolerance sign of 60°!") << signField << 1;
}

void TestSetupEntries::configRefusals() {
    QFETCH(QStringList, standard);
    QFETCH(QList<int>, signs);
    QFETCH(QStringList, tolerance);
    QFETCH(QString, message);
    QFETCH(int, field);
    QFETCH(int, angle);
    ConfigEntries::Texts t;
    for (int i = 0; i < 3; ++i) {
        t.standard[i] = standard[i];
        t.signIndex[i] = signs[i];
        t.tolerance[i] = tolerance[i];
    }
    const auto built = ConfigEntries::buildWrite(t);
    // get_if yields null when buildWrite produced a frame, and the check then fails.
    const auto* refusal = std::get_if<ConfigEntries::Refusal>(&built);
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(int(refusal->field), field);
    QCOMPARE(refusal->angle, angle);
}

void TestSetupEntries::factorFrames_data() {
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QByteArray>("frame");
    // Each row gives the factor number, the angle index, the coefficient text and the whole
    // expected frame.
    QTest::newRow("factor 7, 2.5 at 85°") << 7 << 2 << "2.5" << hex("55 AA E8 07 A3 19 55");
    QTest::newRow("factor 0, 20 at 20°") << 0 << 0 << "20" << hex("55 AA E1 07 A1 C8 AF");
    QTest::newRow("factor 12, 0 at 60°") << 12 << 1 << "0" << hex("55 AA ED 07 A2 00 6A");
    // Per the row name, an angle of -1 builds the same frame as 60°.
    QTest::newRow("no angle chosen counts as 60°") << 3 << -1 << "5" << hex("55 AA E4 07 A2 32 41");
    QTest::newRow("halves to even") << 1 << 1 << "0.25" << hex("55 AA E2 07 A2 02 73");
}

void TestSetupEntries::factorFrames() {
    QFETCH(int, factor);
    QFETCH(int, angle);
    QFETCH(QString, coefficient);
    QFETCH(QByteArray, frame);
    // Both sides go through toHex(' '), so a failure prints readable spaced hex.
    QCOMPARE(AdjustmentFactors::writeFrame(factor, angle, coefficient).toHex(' '),
             frame.toHex(' '));
}

void TestSetupEntries::coefficientValidity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // 0 and 20 pass, while 20.5 and 20.04 fail. So does any text that is not a plain non-negative
    // number: empty, a lone point, letters, trailing letters or a minus sign.
    QTest::newRow("0") << "0" << true;
    QTest::newRow("20") << "20" << true;
    QTest::newRow("20.5") << "20.5" << false;
    QTest::newRow("20.04") << "20.04" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("point alone") << "." << false;
    QTest::newRow("pasted letters") << "abc" << false;
    QTest::newRow("number then letters") << "5a" << false;
    QTest::newRow("negative") << "-1" << false;
}

void TestSetupEntries::coefficientValidity() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(AdjustmentFactors::isValidCoefficient(text), valid);
}

void TestSetupEntries::factorCaptions() {
    // The caption formats differ. Factor 0 has no leading zero and has a space before the bracket,
    // factor 7 is padded to two digits with no space, and factor 12 has the space again.
    QCOMPARE(AdjustmentFactors::caption(0), QStringLiteral("因子0 （参考值：18--21）"));
    QCOMPARE(AdjustmentFactors::caption(7), QStringLiteral("因子07（参考值：142--146）"));
    QCOMPARE(AdjustmentFactors::caption(12), QStringLiteral("因子12 （参考值：>149）"));
    // Each factor's command code is 0xE1 plus its index, for every one of the Count factors.
    for (int i = 0; i < AdjustmentFactors::Count; ++i)
        QCOMPARE(AdjustmentFactors::commandCode(i), quint8(0xE1 + i));
}

// Runs without a widget application, since these checks build no widgets.
QTEST_GUILESS_MAIN(TestSetupEntries)
#include "tst_setupentries.moc"
