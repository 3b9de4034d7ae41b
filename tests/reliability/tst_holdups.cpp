// The program held up while a reply is on its way, as a busy PC holds it up:
// the simulator, sending byte by byte like a UART, stops this very process
// (SIGSTOP) just before a chosen byte of a chosen reply and continues it
// (SIGCONT) a while later. The bytes sent meanwhile wait in the port; the
// reading must still be taken, and only once.
#include "operations/OperationRig.h"
#include "reliability/TableReadings.h"

#include "link/ReceiveTiming.h"
#include "link/UartFrame.h"
#include "operations/DataUploadCommand.h"
#include "operations/UploadMessages.h"

#include <QCoreApplication>
#include <QTest>

using namespace UartFrame;

namespace {

enum class Reading { Uploaded, Requested, Unasked };

constexpr int ReplyLength = 11; // a record or measurement reply
constexpr int UploadedRecords = 3;
constexpr int UnaskedCount = 3;

// The readings of the replies with `code` the simulator sent after `fromMs`
// (on its log's clock), in order.
QList<QByteArray> sentReadings(const QList<VkSimProcess::LoggedFrame>& log, quint8 code,
                               double fromMs = -1) {
    QList<QByteArray> readings;
    for (const auto& f : log)
        if (f.direction == QLatin1String("TX") && f.timeMs > fromMs &&
            f.bytes.size() == ReplyLength && quint8(f.bytes[2]) == code)
            readings.append(f.bytes.mid(4, 6));
    return readings;
}

// Close together, the first ones may go before the port is open: more of
// them, so that the held one comes after it.
int unaskedCount(int gapMs) {
    return gapMs < 100 ? 3 * UnaskedCount : UnaskedCount;
}

std::optional<double> firstTime(const QList<VkSimProcess::LoggedFrame>& log, const char* dir) {
    for (const auto& f : log)
        if (f.direction == QLatin1String(dir))
            return f.timeMs;
    return std::nullopt;
}

// The simulator stands for an instrument, which the PC's load never holds up
// inside a reply; it runs at a real-time priority where it may. A stop takes
// this process only as each thread next runs, and on a loaded machine that
// can be tens of milliseconds, while the reading thread still watches the
// line. Where the line paused inside a reply for longer than the quiet gap
// either way, the program rightly refused the pieces, and the run shows
// nothing about its own hold-ups.
std::optional<QString> simulatorSplitAReply(const VkSimProcess& sim) {
    const double pauseMs = sim.longestLatePauseMs();
    if (pauseMs * 1e6 < double(ReceiveTiming::QuietGapNs))
        return std::nullopt;
    return QStringLiteral("the line paused for up to %1 ms inside a reply before this process "
                          "was stopped (simulator at a real-time priority: %2)")
        .arg(pauseMs, 0, 'f', 1)
        .arg(sim.runsRealTime() ? "yes" : "no");
}

} // namespace

Q_DECLARE_METATYPE(Reading)

class TestHoldUps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingTakenOnceThroughAHoldUp_data();
    void readingTakenOnceThroughAHoldUp();

private:
    // One run; `splitBy` says why the run shows nothing when the simulator
    // split the held reply itself.
    void holdUp(Reading reading, int holdMs, int atByte, int unaskedGapMs,
                std::optional<QString>& splitBy);
};

void TestHoldUps::readingTakenOnceThroughAHoldUp_data() {
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<int>("atByte");
    QTest::addColumn<int>("unaskedGapMs");
    const struct {
        Reading reading;
        const char* name;
    } readings[] = {{Reading::Uploaded, "uploaded record"},
                    {Reading::Requested, "requested measurement"},
                    {Reading::Unasked, "unasked measurement"}};
    const struct {
        int byte;
        const char* name;
    } bytes[] = {{0, "first"}, {ReplyLength / 2, "middle"}, {ReplyLength - 1, "last"}};
    for (const auto& r : readings)
        for (int holdMs : {30, 100})
            for (const auto& b : bytes)
                QTest::addRow("%s, %d ms at the %s byte", r.name, holdMs, b.name)
                    << r.reading << holdMs << b.byte << 300;
    // Unasked readings 25 ms apart, three of them sent while this process
    // is stopped: each is a burst of its own all the same.
    QTest::addRow("unasked measurements 25 ms apart, 100 ms from the first byte")
        << Reading::Unasked << 100 << 0 << 25;
}

void TestHoldUps::readingTakenOnceThroughAHoldUp() {
    QFETCH(Reading, reading);
    QFETCH(int, holdMs);
    QFETCH(int, atByte);
    QFETCH(int, unaskedGapMs);

    constexpr int Runs = 5;
    for (int run = 1;; ++run) {
        std::optional<QString> splitBy;
        holdUp(reading, holdMs, atByte, unaskedGapMs, splitBy);
        if (QTest::currentTestFailed() || !splitBy)
            return;
        if (run == Runs)
            QSKIP(qPrintable(QStringLiteral("%1 runs in a row: %2").arg(Runs).arg(*splitBy)));
        qInfo("run %d again: %s", run, qPrintable(*splitBy));
    }
}

void TestHoldUps::holdUp(Reading reading, int holdMs, int atByte, int unaskedGapMs,
                         std::optional<QString>& splitBy) {
    // The second reply of its kind is held, so that one before it has shown
    // the line working and one after it (where there is one) shows it still does.
    const quint8 code = reading == Reading::Uploaded ? Code::Record : Code::MeasureReply;
    const int nth = reading == Reading::Requested ? 1 : (unaskedGapMs < 100 ? 2 * UnaskedCount : 2);
    QStringList options{"--pace-bytes", "--hold-pid",
                        QString::number(QCoreApplication::applicationPid()), "--hold-at",
                        QStringLiteral("%1:%2:%3:%4")
                            .arg(code, 2, 16, QLatin1Char('0'))
                            .arg(nth)
                            .arg(atByte)
                            .arg(holdMs)};
    if (reading == Reading::Uploaded)
        options << "--records" << QString::number(UploadedRecords);
    if (reading == Reading::Unasked)
        options << "--unsolicited-measure"
                << QStringLiteral("%1:%2").arg(unaskedCount(unaskedGapMs)).arg(unaskedGapMs);

    OperationRig rig;
    rig.sim.preferRealTime();
    QVERIFY(rig.sim.start(options));
    QVERIFY(rig.tools.OpenPort(rig.sim.portPath(), QStringLiteral("19200")));
    // A byte the simulator drops marks in its log when the port was open.
    rig.tools.SendFrame(QByteArray(1, '\0'));

    QList<QByteArray> expected;
    switch (reading) {
    case Reading::Uploaded: {
        DataUploadCommand upload(
            {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls});
        upload.Upload();
        if ((splitBy = simulatorSplitAReply(rig.sim)))
            return;
        QCOMPARE(rig.prompter.texts(), QStringList{UploadMessages::Succeeded});
        // Each record was asked for once: none was lost and asked for again.
        QList<int> requested;
        for (const auto& f : rig.sim.received(Code::ReadRecord))
            requested.append(quint8(f.bytes[4]) * 256 + quint8(f.bytes[5]));
        QCOMPARE(requested, (QList<int>{1, 2, 3, 4}));
        QTest::qWait(100); // nothing more comes of it
        expected = sentReadings(rig.sim.log(), code);
        QCOMPARE(expected.size(), UploadedRecords);
        break;
    }
    case Reading::Requested:
        QCOMPARE(rig.tools.RequestReply(CmdMeasure(), AwaitedReply::Measurement, 1500, 4).end,
                 RequestEnd::Answered);
        if ((splitBy = simulatorSplitAReply(rig.sim)))
            return;
        QCOMPARE(rig.sim.received(Code::Measure).size(), 1);
        QTest::qWait(100);
        expected = sentReadings(rig.sim.log(), code);
        QCOMPARE(expected.size(), 1);
        break;
    case Reading::Unasked: {
        const int count = unaskedCount(unaskedGapMs);
        QTRY_COMPARE_WITH_TIMEOUT(sentReadings(rig.sim.log(), code).size(), count,
                                  count * unaskedGapMs + 5000);
        if ((splitBy = simulatorSplitAReply(rig.sim)))
            return;
        const auto log = rig.sim.log();
        const std::optional<double> openMs = firstTime(log, "RX?");
        QVERIFY(openMs);
        // Each reading sent after the port was open is taken; one sent
        // while it was being opened may be too.
        const auto all = sentReadings(log, code);
        const auto sentAfterOpen = sentReadings(log, code, *openMs);
        QVERIFY2(sentAfterOpen.size() >= count - nth + 1,
                 "the held reply went before the port was open");
        // On a busy machine the program takes the last one in its own time;
        // a little longer shows one taken twice.
        QTRY_VERIFY_WITH_TIMEOUT(rig.dataRows() >= sentAfterOpen.size(), 5000);
        QTest::qWait(100);
        const qsizetype rows = rig.dataRows();
        QVERIFY2(rows >= sentAfterOpen.size() && rows <= all.size(),
                 qPrintable(QStringLiteral("%1 rows for %2 readings").arg(rows).arg(all.size())));
        expected = all.mid(all.size() - rows);
        break;
    }
    }

    const auto log = rig.sim.log();
    const std::optional<double> stoppedMs = firstTime(log, "STOP");
    const std::optional<double> continuedMs = firstTime(log, "CONT");
    QVERIFY2(stoppedMs && continuedMs, "the simulator did not hold this process up");
    QVERIFY2(*continuedMs - *stoppedMs >= holdMs - 1,
             qPrintable(QStringLiteral("held up for %1 ms").arg(*continuedMs - *stoppedMs)));
    QCOMPARE(tableReadings(rig.table), expected);
}

QTEST_MAIN(TestHoldUps)
#include "tst_holdups.moc"
