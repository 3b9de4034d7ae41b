// The automatic-measurement interval: the character rule of its box, how the
// text is read, the period and the bounds.
#include "operations/AutoMeasureInterval.h"

#include <QTest>

using namespace AutoMeasureInterval;

class TestAutoMeasureInterval : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void character_data();
    void character();
    void secondsOfText_data();
    void secondsOfText();
    void milliseconds_data();
    void milliseconds();
    void bounds_data();
    void bounds();
};

// Each row gives the box text, whether part of it is selected, the typed character and whether
// acceptsCharacter lets it in. Together the rows pin down the rule: digits go in until one digit
// follows the point, a single point may follow at least one character, backspace always passes,
// and every other character is refused.
void TestAutoMeasureInterval::character_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit into empty") << "" << false << "7" << true;
    QTest::newRow("digit without point") << "12" << false << "3" << true;
    QTest::newRow("digit right after the point") << "1." << false << "2" << true;
    QTest::newRow("second digit after the point") << "1.2" << false << "5" << false;
    // With a selection the typed digit replaces selected text, so the digit already after the
    // point in "1.2" no longer blocks it.
    QTest::newRow("second digit over a selection") << "1.2" << true << "5" << true;
    QTest::newRow("point into empty") << "" << false << "." << false;
    QTest::newRow("first point") << "1" << false << "." << true;
    QTest::newRow("second point") << "1.2" << false << "." << false;
    // A point is still refused over a selection while the text already holds one.
    QTest::newRow("second point over a selection") << "1.2" << true << "." << false;
    QTest::newRow("backspace") << "1.2" << false << QString(Backspace) << true;
    QTest::newRow("backspace in empty") << "" << false << QString(Backspace) << true;
    QTest::newRow("letter") << "1" << false << "a" << false;
    QTest::newRow("minus") << "" << false << "-" << false;
    QTest::newRow("blank") << "1" << false << " " << false;
    QTest::newRow("comma") << "1" << false << "," << false;
    // Only the ASCII digits count; the full-width one and a control character such as this one are
    // refused like letters.
    QTest::newRow("full-width digit") << "1" << false << QString(QChar(0xFF11)) << false;
    QTest::newRow("ctrl-V character") << "1" << false << QString(QChar(0x16)) << false;
}

void TestAutoMeasureInterval::character() {
    QFETCH(QString, text);
    QFETCH(bool, selection);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Only the first character of the typed string is passed, so each row types a single
    // character.
    QCOMPARE(acceptsCharacter(text, selection, typed[0]), accepted);
}

// secondsOf reads the leading number of the text and stops at the first character that cannot
// continue it, so "1.2.3" gives 1.2 and "1.5s" gives 1.5. With no leading number, as for "", "abc"
// or a leading blank, the result is 0.
void TestAutoMeasureInterval::secondsOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    QTest::newRow("design text") << "1" << 1.0;
    QTest::newRow("half") << "0.5" << 0.5;
    QTest::newRow("trailing point") << "2." << 2.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("number then text") << "1.5s" << 1.5;
    QTest::newRow("two points") << "1.2.3" << 1.2;
    QTest::newRow("two decimals") << "1.25" << 1.25;
    QTest::newRow("leading blank") << " 1" << 0.0;
}

void TestAutoMeasureInterval::secondsOfText() {
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(secondsOf(text), seconds);
}

// toMilliseconds rounds a half millisecond to the even neighbour.
void TestAutoMeasureInterval::milliseconds_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("0.5 s") << 0.5 << 500;
    QTest::newRow("1 s") << 1.0 << 1000;
    QTest::newRow("1.2 s") << 1.2 << 1200;
    // Exact binary fractions, so that the half is a true half.
    QTest::newRow("1062.5 ms to the even 1062") << 1.0625 << 1062;
    // 1.1875 s is 1187.5 ms, whose even neighbour is 1188, while 1062.5 ms goes down to 1062.
    QTest::newRow("1187.5 ms to the even 1188") << 1.1875 << 1188;
    QTest::newRow("an hour") << 3600.0 << 3600000;
}

void TestAutoMeasureInterval::milliseconds() {
    QFETCH(double, seconds);
    QFETCH(int, ms);
    QCOMPARE(toMilliseconds(seconds), ms);
}

// check accepts 0.5 to 3600 seconds, both ends included; anything below is TooShort, 0 among them,
// and anything above is TooLong, however large.
void TestAutoMeasureInterval::bounds_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("verdict");
    QTest::newRow("0.4 too short") << 0.4 << int(Verdict::TooShort);
    QTest::newRow("0 too short") << 0.0 << int(Verdict::TooShort);
    QTest::newRow("0.5 lowest") << 0.5 << int(Verdict::Accepted);
    QTest::newRow("3600 highest") << 3600.0 << int(Verdict::Accepted);
    QTest::newRow("3600.1 too long") << 3600.1 << int(Verdict::TooLong);
    QTest::newRow("huge too long") << 1e30 << int(Verdict::TooLong);
}

void TestAutoMeasureInterval::bounds() {
    QFETCH(double, seconds);
    QFETCH(int, verdict);
    QCOMPARE(int(check(seconds)), verdict);
}

QTEST_GUILESS_MAIN(TestAutoMeasureInterval)
#include "tst_automeasureinterval.moc"
