// The serial transport against the instrument simulator over a real
// pseudo-terminal, with the real timers.
#include "link/GlossValue.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace UartFrame;

// Registers these enums with Qt's meta-type system, so they can serve as QTest data columns read
// back by QFETCH.
Q_DECLARE_METATYPE(RequestEnd)
Q_DECLARE_METATYPE(AwaitedReply)
Q_DECLARE_METATYPE(ReadingOrigin)

class TestTransport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void burstInTwoChunksIsOneReply();
    void twoFramesInOneBurstAreBothTaken();
    void unaskedReadingBesideAReplyIsKept();
    void everyReplyIsTakenWhileTheProgramIsBusy_data();
    void everyReplyIsTakenWhileTheProgramIsBusy();
    void lateReplyEndsTheSecondWait();
    void modelReplyDoesNotEndARecordWait();
    void deviceClosingMidBurstLeavesReceiveSideIdle();
    void lineGarbageIsIgnored_data();
    void lineGarbageIsIgnored();
    void occupiedPortIsReportedOnce();
    void ackDuringCountWaitDoesNotHang();
    void requestOutcome_data();
    void requestOutcome();
    void outcomeCarriesTheReply_data();
    void outcomeCarriesTheReply();
    void configurationOutcomeCarriesWhatWasWritten();

private:
    // The replies the simulator sent after the marker byte that
    // markOpenPort() wrote.
    static int repliesSentAfterMark(const VkSimProcess& sim);
    // Writes a byte the simulator ignores, so that its log shows when the
    // port was open.
    static void markOpenPort(ToolsForm& tools) { tools.SendFrame(QByteArray(1, '\0')); }
    // Starts vksim and opens its port in `tools`.
    bool connectTo(VkSimProcess& sim, ToolsForm& tools, const QStringList& options);
};

// Fails if either the simulator does not start or its port will not open at 19200. The callers'
// QVERIFY then stops the test before any request is sent.
bool TestTransport::connectTo(VkSimProcess& sim, ToolsForm& tools, const QStringList& options) {
    if (!sim.start(options))
        return false;
    return tools.OpenPort(sim.portPath(), QStringLiteral("19200"));
}

// Walks the simulator's log in order, counting TX entries only after the first "RX?" entry. For
// example, the log TX, TX, RX?, TX, TX gives 2. With no "RX?" entry it returns -1, which fails
// every threshold the busy test checks.
int TestTransport::repliesSentAfterMark(const VkSimProcess& sim) {
    bool marked = false;
    int sent = 0;
    for (const auto& f : sim.log()) {
        if (f.direction == QLatin1String("RX?"))
            marked = true;
        else if (marked && f.direction == QLatin1String("TX"))
            ++sent;
    }
    return marked ? sent : -1;
}

// The simulator writes its count reply in two pieces; the receiver must join them into one frame.
void TestTransport::burstInTwoChunksIsOneReply() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {"--records", "12", "--split", "C2:1"}));

    // The arguments after the frame are the reply awaited, the wait per attempt in ms, and the
    // number of attempts.
    QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, 1000, 4).end,
             RequestEnd::Answered);
    QCOMPARE(tools.flags().StoredCount, 12);
    // Exactly one ReadCount frame arrived, so the joined reply ended the first wait and no retry
    // followed.
    QCOMPARE(sim.received(Code::ReadCount).size(), 1); // answered the first time
    // Nothing is left in the receive buffer once the reply is taken.
    QCOMPARE(tools.receivedLength(), 0);
}

void TestTransport::twoFramesInOneBurstAreBothTaken() {
    // The instrument answers twice in one write: the first answer ends the
    // wait, nothing is asked again.
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {"--double", "C4:1"}));

    QCOMPARE(tools.RequestReply(CmdZeroCorrect(), AwaitedReply::Done, 1000, 4).end,
             RequestEnd::Answered);
    // A second copy of the answer must not make the link send the request again.
    QCOMPARE(sim.received(Code::ZeroCorrect).size(), 1);
}

void TestTransport::unaskedReadingBesideAReplyIsKept() {
    // A reading taken at the instrument's key comes within the gap after
    // the count the program asked for: one burst, two replies, both acted on.
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {"--stdin-control"}));
    QList<Readings> readings;
    connect(&tools, &ToolsForm::recordReceived, this,
            [&](const TakenReading& r) { readings.append(r.tenths); });

    // Both frames are joined into one hex string, so the simulator writes them as a single burst.
    // No request is pending, so both replies arrive unasked.
    sim.control("send " + (build(Code::Count, QByteArray::fromHex("000C")) +
                           build(Code::MeasureReply, QByteArray::fromHex("01F403E8FFFF")))
                              .toHex());
    QTRY_VERIFY_WITH_TIMEOUT(tools.flags().MeasureArrived, 2000);
    // The count was set from the same burst before the reading, although the program never asked
    // for it.
    QVERIFY(tools.flags().CountArrived);
    QCOMPARE(tools.flags().StoredCount, 12);
    // The reading is emitted exactly once, with the no-value marker kept for its empty third slot.
    QCOMPARE(readings, QList<Readings>({Readings{500, 1000, GlossValue::NoValue}}));
}

void TestTransport::everyReplyIsTakenWhileTheProgramIsBusy_data() {
    // leastAfterOpen is how many replies must have been sent after the port opened for the run to
    // prove anything.
    QTest::addColumn<int>("replies");
    QTest::addColumn<int>("windowBusyMs");
    QTest::addColumn<int>("filingMs");
    QTest::addColumn<int>("leastAfterOpen");
    // Replies 30 ms apart while the window's event loop is held up for
    // 300 ms at a time (a slow repaint, a busy machine): each is still a
    // burst of its own, because the gap is measured where the bytes arrive,
    // not where they are looked at.
    QTest::newRow("window busy 300 ms at a time") << 30 << 300 << 0 << 20;
    // Filing a reading takes longer than the gap to the next reply (a long
    // table, a slow machine): what arrives meanwhile is taken once it is
    // done, nothing thrown away. Twelve of them, so that enough come after
    // the port is open even where opening it is slow (a sanitized build).
    QTest::newRow("filing a reading takes 70 ms") << 12 << 0 << 70 << 4;
}

void TestTransport::everyReplyIsTakenWhileTheProgramIsBusy() {
    QFETCH(int, replies);
    QFETCH(int, windowBusyMs);
    QFETCH(int, filingMs);
    QFETCH(int, leastAfterOpen);
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    // The option asks the simulator for `replies` unasked readings, 30 ms apart.
    QVERIFY(connectTo(sim, tools, {"--unsolicited-measure", QStringLiteral("%1:30").arg(replies)}));
    int fresh = 0;
    // The slot runs inside the signal's emission, so sleeping here blocks the receiving code for
    // filingMs on each reading.
    connect(&tools, &ToolsForm::recordReceived, this, [&](const TakenReading& r) {
        fresh += r.isFresh() ? 1 : 0;
        QThread::msleep(filingMs);
    });
    // The mark is written only after the slot is connected. Replies logged before it may predate
    // the open port, so they are not counted.
    markOpenPort(tools);
    // The event loop is held up three times for windowBusyMs, with 20 ms of event processing after
    // each. For the first row that is 3 × 300 ms of blocking. When windowBusyMs is 0 the loop is
    // skipped.
    for (int i = 0; windowBusyMs > 0 && i < 3; ++i) {
        QThread::msleep(windowBusyMs);
        QTest::qWait(20);
    }
    QTRY_COMPARE_WITH_TIMEOUT(int(sim.log().size()), replies + 1, 10000); // with the mark
    QTest::qWait(200); // the quiet gap after the last reply

    const int sentAfterOpen = repliesSentAfterMark(sim);
    QVERIFY2(sentAfterOpen >= leastAfterOpen, qPrintable(QString::number(sentAfterOpen)));
    // Replies sent before the mark may also have been taken, so fresh may exceed sentAfterOpen but
    // must never fall below it.
    QVERIFY2(fresh >= sentAfterOpen,
             qPrintable(QStringLiteral("%1 of %2 replies taken").arg(fresh).arg(sentAfterOpen)));
}

void TestTransport::lateReplyEndsTheSecondWait() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    // The simulator answers ZeroCorrect 1200 ms late. The first wait ends at 1000 ms and the frame
    // is sent again. The late reply then lands about 200 ms into the second wait, which gives the
    // 1150–1900 ms bounds and two frames received.
    QVERIFY(connectTo(sim, tools, {"--delay-for", "C4:1200"}));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tools.RequestReply(CmdZeroCorrect(), AwaitedReply::Done, 1000, 4).end,
             RequestEnd::Answered);
    const qint64 elapsed = clock.elapsed();
    // The first reply arrives 1.2 s after the first frame, during the second wait.
    QVERIFY2(elapsed >= 1150 && elapsed < 1900, qPrintable(QString::number(elapsed)));
    QCOMPARE(sim.received(Code::ZeroCorrect).size(), 2);
}

// The simulator ignores the first ReadRecord and sends a model frame in its place. A model frame
// must not end a wait for a record, so the first attempt runs its full 1000 ms and the retry gets
// the record.
void TestTransport::modelReplyDoesNotEndARecordWait() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    const QByteArray model = build(Code::Model, QByteArrayLiteral("VK300")).toHex();
    QVERIFY(connectTo(sim, tools,
                      {"--ignore", "C1:1", "--send-on", "C1:" + QString::fromLatin1(model)}));
    QSignalSpy models(&tools, &ToolsForm::modelReceived);
    QSignalSpy records(&tools, &ToolsForm::recordReceived);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tools.SendWithRetries(CmdReadRecord(1), AwaitedReply::Record, 1000, 4).end,
             RequestEnd::Answered);
    QVERIFY2(clock.elapsed() >= 1000, "the model reply ended the wait");
    QCOMPARE(sim.received(Code::ReadRecord).size(), 2);
    QVERIFY(models.size() >= 1);
    QCOMPARE(records.size(), 1);
    // The record answering the upload request is tagged Uploaded, unlike a reading taken at the
    // instrument.
    QCOMPARE(records.at(0).at(0).value<TakenReading>().origin, ReadingOrigin::Uploaded);
}

void TestTransport::deviceClosingMidBurstLeavesReceiveSideIdle() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    // The simulator closes its side part way through its count reply.
    QVERIFY(connectTo(sim, tools, {"--close-mid", "C2"}));

    QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, 300, 2).end,
             RequestEnd::PortClosed);
    // After PortClosed the receiver must leave collection mode, drop the partial bytes and set no
    // flag. No prompt may reach the user either.
    QTRY_VERIFY_WITH_TIMEOUT(!tools.isCollecting(), 1000);
    QCOMPARE(tools.receivedLength(), 0);
    QVERIFY(!tools.flags().CountArrived);
    QVERIFY(prompter.shown().isEmpty());
}

void TestTransport::lineGarbageIsIgnored_data() {
    QTest::addColumn<QByteArray>("burst");
    QTest::newRow("wrong checksum") << QByteArray::fromHex("55AAA207000C4C");
    QTest::newRow("wrong length byte") << QByteArray::fromHex("55AAA208000C4A");
    QTest::newRow("unknown code") << build(0xB0);
    QTest::newRow("count too short") << build(Code::Count, QByteArray(1, '\0'));
    // 600 bytes is over the 255-byte limit on a burst, so the whole burst is dropped.
    QTest::newRow("more than 255 bytes") << QByteArray(600, '\x55');
    // A valid frame followed by a stray byte is refused as a whole, so its count is never taken.
    QTest::newRow("a frame and a stray byte") << build(Code::Count, QByteArray(2, '\1')) + "\x55";
    QTest::newRow("a frame and a spoilt one")
        << build(Code::Count, QByteArray(2, '\1')) + QByteArray::fromHex("55AAA207000C4C");
}

void TestTransport::lineGarbageIsIgnored() {
    QFETCH(QByteArray, burst);
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {"--stdin-control"}));
    // Seven misses are recorded first so that the reset to zero is visible.
    for (int i = 0; i < 7; ++i)
        tools.countHandshakeMiss();

    sim.control("send " + burst.toHex());
    QTRY_COMPARE_WITH_TIMEOUT(tools.handshakeMisses(), 0, 2000); // any burst proves the line alive
    QTRY_VERIFY_WITH_TIMEOUT(!tools.isCollecting(), 1000);
    const ReplyFlags& f = tools.flags();
    QVERIFY(!f.CountArrived && !f.AckReceived && !f.RecordArrived && !f.OperationDone);

    // The receive side is ready for the next burst.
    QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, 1000, 1).end,
             RequestEnd::Answered);
    QVERIFY(prompter.shown().isEmpty());
}

// Both forms share one prompter, so the single prompt counted below is the failing open's alone;
// the successful open showed nothing.
void TestTransport::occupiedPortIsReportedOnce() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(sim.start());

    ToolsForm other(prompter); // the port's current holder
    QVERIFY(other.OpenPort(sim.portPath(), QStringLiteral("19200")));

    QVERIFY(!tools.OpenPort(sim.portPath(), QStringLiteral("19200")));
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Tavrin - Prompt"));
    QCOMPARE(prompter.shown().at(0).text,
             QStringLiteral("Invalid communications port or communications port occupied"));
}

void TestTransport::ackDuringCountWaitDoesNotHang() {
    // An acknowledgement stops the reply timer without answering a count
    // request; the wait must still end by its own deadline.
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    // With the silent model the count is never answered. The ack sent at 100 ms must set
    // AckReceived but must not end the 500 ms wait early as an answer, nor make it hang.
    QVERIFY(connectTo(sim, tools, {"--model", "silent", "--stdin-control"}));
    QTimer::singleShot(100, [&] { sim.control("send " + build(Code::Ack).toHex()); });

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, 500, 1).end,
             RequestEnd::TimedOut);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(tools.flags().AckReceived);
}

void TestTransport::requestOutcome_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("cancelAfterMs"); // -1: never
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<RequestEnd>("outcome");
    QTest::addColumn<int>("requestsSent");
    // requestsSent counts the frames the simulator received. Three unanswered attempts send 3; a
    // cancel or a closed port after the first frame sends 1; a port that was never open sends
    // none.
    QTest::newRow("answered") << QStringList{} << -1 << true << RequestEnd::Answered << 1;
    QTest::newRow("never answered")
        << QStringList{"--model", "silent"} << -1 << true << RequestEnd::TimedOut << 3;
    QTest::newRow("cancelled during the first wait")
        << QStringList{"--model", "silent"} << 100 << true << RequestEnd::Cancelled << 1;
    QTest::newRow("port gone during the wait")
        << QStringList{"--close-mid", "C2"} << -1 << true << RequestEnd::PortClosed << 1;
    QTest::newRow("port not open") << QStringList{} << -1 << false << RequestEnd::PortClosed << 0;
}

void TestTransport::requestOutcome() {
    QFETCH(QStringList, options);
    QFETCH(int, cancelAfterMs);
    QFETCH(bool, portOpen);
    QFETCH(RequestEnd, outcome);
    QFETCH(int, requestsSent);
    constexpr int TimeoutMs = 300;
    constexpr int Attempts = 3;
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(sim.start(options));
    if (portOpen)
        QVERIFY(tools.OpenPort(sim.portPath(), QStringLiteral("19200")));
    if (cancelAfterMs >= 0)
        QTimer::singleShot(cancelAfterMs, &tools, [&] { tools.cancel(); });

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, TimeoutMs, Attempts).end,
             outcome);
    // A cancel must end the request before the first attempt's 300 ms deadline, not at it.
    if (outcome == RequestEnd::Cancelled)
        QVERIFY2(clock.elapsed() < TimeoutMs, qPrintable(QString::number(clock.elapsed())));
    // Whatever the outcome, no wait is left pending once RequestReply returns.
    QVERIFY(!tools.isWaitingForReply());
    QTest::qWait(TimeoutMs); // no attempt follows a cancel
    QCOMPARE(sim.received(Code::ReadCount).size(), requestsSent);
    // A cancel with no request in progress changes nothing for the next one.
    tools.cancel();
    // Only when the link answered is a further request checked, since the other rows have no reply
    // to give.
    if (outcome == RequestEnd::Answered)
        QCOMPARE(tools.RequestReply(CmdReadCount(), AwaitedReply::Count, TimeoutMs, 1).end,
                 RequestEnd::Answered);
}

void TestTransport::outcomeCarriesTheReply_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<AwaitedReply>("awaited");
    // "none", "count", "reading" or "end"
    QTest::addColumn<QString>("carried");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("tenths"); // of a reading
    QTest::addColumn<ReadingOrigin>("origin");
    // `none` leaves tenths unchecked; the measurement row uses it because its values are not known
    // in advance.
    const QList<int> none;
    QTest::newRow("count") << CmdReadCount() << AwaitedReply::Count << "count" << 2 << none
                           << ReadingOrigin::Uploaded;
    QTest::newRow("first record") << CmdReadRecord(1) << AwaitedReply::Record << "reading" << 0
                                  << QList<int>{320, GlossValue::NoValue, 1000}
                                  << ReadingOrigin::Uploaded;
    QTest::newRow("second record")
        << CmdReadRecord(2) << AwaitedReply::Record << "reading" << 0
        << QList<int>{GlossValue::NoValue, 904, 960} << ReadingOrigin::Uploaded;
    // The records file holds two lines, so asking for the third gives the end-of-records reply
    // instead of a reading.
    QTest::newRow("past the last record") << CmdReadRecord(3) << AwaitedReply::Record << "end" << 0
                                          << none << ReadingOrigin::Uploaded;
    QTest::newRow("measurement") << CmdMeasure() << AwaitedReply::Measurement << "reading" << 0
                                 << none << ReadingOrigin::Measured;
    QTest::newRow("zero correction")
        << CmdZeroCorrect() << AwaitedReply::Done << "none" << 0 << none << ReadingOrigin::Measured;
}

void TestTransport::outcomeCarriesTheReply() {
    // The operations read what they asked for from the outcome, not from
    // the link's flags: each reply kind arrives as its own value.
    QFETCH(QByteArray, frame);
    QFETCH(AwaitedReply, awaited);
    QFETCH(QString, carried);
    QFETCH(int, count);
    QFETCH(QList<int>, tenths);
    QFETCH(ReadingOrigin, origin);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile records(dir.filePath(QStringLiteral("records.txt")));
    QVERIFY(records.open(QIODevice::WriteOnly));
    // Two records of three angles each, with "-" for an empty angle. The count is therefore 2, and
    // 32.0 becomes 320 tenths in the first-record row.
    records.write("32.0 - 100.0\n- 90.4 96.0\n");
    records.close();

    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {"--records-file", records.fileName()}));
    const RequestOutcome outcome = tools.RequestReply(frame, awaited, 1000, 4);
    QCOMPARE(outcome.end, RequestEnd::Answered);

    // Exactly one of these four checks holds for each row; replyAs returns null for any kind the
    // reply does not hold.
    QCOMPARE(outcome.replyAs<RecordCount>() != nullptr, carried == "count");
    QCOMPARE(outcome.replyAs<TakenReading>() != nullptr, carried == "reading");
    QCOMPARE(outcome.replyAs<EndOfRecords>() != nullptr, carried == "end");
    QCOMPARE(std::holds_alternative<std::monostate>(outcome.reply), carried == "none");
    if (const RecordCount* stored = outcome.replyAs<RecordCount>())
        QCOMPARE(stored->count, count);
    if (const TakenReading* reading = outcome.replyAs<TakenReading>()) {
        QCOMPARE(reading->origin, origin);
        // Every reading carries the time it arrived.
        QVERIFY(reading->arrived.isValid());
        if (!tenths.isEmpty()) {
            for (int angle = 0; angle < 3; ++angle)
                QCOMPARE(int(reading->tenths[size_t(angle)]), tenths[angle]);
        }
    }
}

// Writes a configuration through the simulator and reads it back. Each field must survive both
// trips. standardSampleOn is true because the write used SwitchOn.
void TestTransport::configurationOutcomeCarriesWhatWasWritten() {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    VkSimProcess sim;
    QVERIFY(connectTo(sim, tools, {}));
    InstrumentConfig written;
    written.standardValue = {85.5, 92.1, 97.0};
    written.toleranceSign = {InstrumentConfig::SignPlus, InstrumentConfig::SignMinus,
                             InstrumentConfig::SignPlusMinus};
    written.tolerance = {1.5, 2.0, 0.5};
    QVERIFY(tools
                .RequestReply(CmdWriteConfig(written, InstrumentConfig::SwitchOn),
                              AwaitedReply::ConfigWritten, 1000, 4)
                .answered());
    const RequestOutcome read = tools.RequestReply(CmdReadConfig(), AwaitedReply::Config, 1000, 4);
    const InstrumentConfig* config = read.replyAs<InstrumentConfig>();
    QVERIFY(config);
    QCOMPARE(config->standardValue, written.standardValue);
    QCOMPARE(config->toleranceSign, written.toleranceSign);
    QCOMPARE(config->tolerance, written.tolerance);
    QVERIFY(config->standardSampleOn);
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
