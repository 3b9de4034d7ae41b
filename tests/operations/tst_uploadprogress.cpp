// The upload's progress step and the bar's advance.
#include "windows/ProgressStep.h"

#include <QTest>

using namespace UploadProgress;

class TestUploadProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void step_data();
    void step();
    void barStopsAtItsMaximum();
};

void TestUploadProgress::step_data() {
    // The expected values match 20000 divided by the stored count, rounded with ties going to the
    // even number. For example 8000 gives 2.5, which becomes 2, and 26667 gives 0.74999, which
    // becomes 1.
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("one record") << 1 << 20000;
    QTest::newRow("three: 6666.67 rounds up") << 3 << 6667;
    QTest::newRow("seven: 2857.14 rounds down") << 7 << 2857;
    QTest::newRow("8000: 2.5 goes to the even 2") << 8000 << 2;
    QTest::newRow("5714: 3.50007 rounds up") << 5714 << 4;
    QTest::newRow("40000: 0.5 goes to the even 0") << 40000 << 0;
    QTest::newRow("13333: 1.500037 rounds up") << 13333 << 2;
    QTest::newRow("26667: 0.74999 rounds up") << 26667 << 1;
    QTest::newRow("65535: the bar does not move") << 65535 << 0;
    // A count of zero must give a step of 0 rather than fail.
    QTest::newRow("no records") << 0 << 0;
}

void TestUploadProgress::step() {
    QFETCH(int, storedCount);
    QFETCH(int, expected);
    QCOMPARE(ProgressStep(storedCount), expected);
}

void TestUploadProgress::barStopsAtItsMaximum() {
    // Three records and the acknowledgement advance the bar four times.
    const int step = ProgressStep(3);
    int value = 0;
    for (int i = 0; i < 4; ++i)
        value = advance(value, step);
    QCOMPARE(value, Maximum);
    // An advance that would overshoot also stops at Maximum.
    QCOMPARE(advance(19999, 20000), Maximum);
    // A zero step leaves the bar where it is.
    QCOMPARE(advance(100, 0), 100);
}

QTEST_GUILESS_MAIN(TestUploadProgress)
#include "tst_uploadprogress.moc"
