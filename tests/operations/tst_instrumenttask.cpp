// Calibration and zero correction against the instrument simulator, with the
// real timers; the frame timestamps come from the simulator's log.
#include "OperationRig.h"
#include "link/UartFrame.h"
#include "operations/InstrumentTaskCommand.h"
#include "platform/AppTitle.h"
#include "windows/WaitForm.h"

#include <QTest>
#include <QTimer>

using namespace UartFrame;

namespace {
// Maps a data-row value to its task: "calibration" gives Calibration, and any other text,
// including "zero correction", falls to ZeroCorrection. codeOf and hexCode make the same test, so
// all three agree for one row.
const InstrumentTask& taskNamed(const QString& name) {
    return name == QLatin1String("calibration") ? InstrumentTask::Calibration()
                                                : InstrumentTask::ZeroCorrection();
}
quint8 codeOf(const QString& name) {
    return name == QLatin1String("calibration") ? Code::Calibrate : Code::ZeroCorrect;
}
// Gives the code as text for the simulator's --ignore option. It must stay paired with codeOf's
// choice for the same name, or the simulator would hold back frames of the other task.
QString hexCode(const QString& name) {
    return name == QLatin1String("calibration") ? QStringLiteral("C3") : QStringLiteral("C4");
}
} // namespace

class TestInstrumentTask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tasks();
    void cancelAtTheConfirmationSendsNothing();
    void answeredAtTheSecondFrame_data();
    void answeredAtTheSecondFrame();
    void neverAnswered_data();
    void neverAnswered();
    void wrongReplyCodeDoesNotFinish();
    void instrumentGoneDuringTheTask();
    void portNotOpen_data();
    void portNotOpen();

private:
    void addTasks();
};

// Shared rows for the data-driven tests. Each row's "task" string goes through taskNamed, codeOf
// and hexCode.
void TestInstrumentTask::addTasks() {
    QTest::addColumn<QString>("task");
    QTest::newRow("calibration") << QStringLiteral("calibration");
    QTest::newRow("zero correction") << QStringLiteral("zero correction");
}

// Pins the fixed settings of both tasks that the timing tests rely on. neverAnswered takes its gap
// bounds from replyTimeoutMs, and its frame count of four from attempts.
void TestInstrumentTask::tasks() {
    const InstrumentTask& c = InstrumentTask::Calibration();
    QCOMPARE(c.frame(), CmdCalibrate());
    QCOMPARE(c.replyTimeoutMs, 1500);
    QCOMPARE(c.attempts, 4);
    QCOMPARE(c.waitText, QStringLiteral("Correction, please wait..."));
    QCOMPARE(c.doneMessage, QStringLiteral("    Calibration is complete!    "));
    QCOMPARE(c.notDoneMessage, QStringLiteral("    Calibration unfinished!    "));
    const InstrumentTask& z = InstrumentTask::ZeroCorrection();
    QCOMPARE(z.frame(), CmdZeroCorrect());
    QCOMPARE(z.replyTimeoutMs, 1000);
    QCOMPARE(z.attempts, 4);
    // Zero correction has no confirmation. Tests that run it can skip scripting the prompter and
    // see only the result message.
    QVERIFY(z.confirmation.isEmpty());
    QCOMPARE(z.waitText, QStringLiteral("Zero correction, please wait..."));
    QCOMPARE(z.doneMessage, QStringLiteral("    Zero calibration has been completed!    "));
    QCOMPARE(z.notDoneMessage, QStringLiteral("    Zero calibration is not finished!    "));
}

void TestInstrumentTask::cancelAtTheConfirmationSendsNothing() {
    OperationRig rig;
    QVERIFY(rig.connect());
    rig.prompter.script(PromptAnswer::Cancel);
    InstrumentTaskCommand command(InstrumentTask::Calibration(), rig.tools, rig.prompter,
                                  rig.controls);
    QVERIFY(!command.Run());
    // Gives any frame the command might have queued time to reach the simulator before checking
    // that none arrived.
    QTest::qWait(200);

    QCOMPARE(rig.prompter.shown().size(), 1);
    QCOMPARE(rig.prompter.shown()[0].title, PromptTitle());
    QCOMPARE(rig.prompter.shown()[0].text,
             QStringLiteral("Make sure you want to do the operation of correction?"));
    QCOMPARE(rig.prompter.shown()[0].buttons, PromptButtons::OkCancel);
    QVERIFY(rig.sim.received(Code::Calibrate).isEmpty());
    // No enable or disable of the main window is recorded, so the command stopped before it
    // touched the controls.
    QVERIFY(rig.controls.windowEnabledCalls.isEmpty());
    QVERIFY(rig.supervising());
}

void TestInstrumentTask::answeredAtTheSecondFrame_data() {
    addTasks();
}

void TestInstrumentTask::answeredAtTheSecondFrame() {
    QFETCH(QString, task);
    OperationRig rig;
    // By the frame counts these tests expect, ":1" makes the simulator skip the first frame of
    // that code. The second send gets the reply, and exactly two frames arrive.
    QVERIFY(rig.connect({"--ignore", hexCode(task) + ":1"}));
    rig.prompter.script(PromptAnswer::Ok); // the confirmation, if any
    InstrumentTaskCommand command(taskNamed(task), rig.tools, rig.prompter, rig.controls);

    bool waitShown = false;
    QString waitText;
    bool pausedAndDisabled = false;
    // Run() only returns when the task ends, so this probe fires 200 ms in, while the first frame
    // still waits out its reply timeout, and records the busy state. The command is its context
    // object, so the probe is dropped if the command is gone.
    QTimer::singleShot(200, &command, [&] {
        WaitForm* w = command.waitForm();
        waitShown = w && w->isVisible();
        waitText = w ? w->text() : QString();
        pausedAndDisabled =
            !rig.supervising() && !rig.controls.owner.isEnabled() && rig.controls.operationRunning;
    });
    // Five handshake misses are counted before the run. The final check expects 0, so a successful
    // run leaves no misses counted.
    for (int i = 0; i < 5; ++i)
        rig.tools.countHandshakeMiss();
    QVERIFY(command.Run());

    const auto frames = rig.sim.received(codeOf(task));
    QCOMPARE(frames.size(), 2);
    QVERIFY(waitShown);
    QCOMPARE(waitText, taskNamed(task).waitText);
    QVERIFY(pausedAndDisabled);
    QVERIFY(!command.waitForm());
    const auto& shown = rig.prompter.shown().last();
    QCOMPARE(shown.title, QStringLiteral("Gloss - Prompt"));
    QCOMPARE(shown.text, taskNamed(task).doneMessage);
    QCOMPARE(shown.buttons, PromptButtons::Ok);
    // Exactly one disable and then one enable of the window, in that order.
    QCOMPARE(rig.controls.windowEnabledCalls, QList<bool>({false, true}));
    QVERIFY(rig.controls.owner.isEnabled());
    QVERIFY(!rig.controls.operationRunning);
    QVERIFY(rig.supervising());
    QCOMPARE(rig.tools.handshakeMisses(), 0);
    QVERIFY(!rig.tools.isWaitingForReply());
}

void TestInstrumentTask::neverAnswered_data() {
    addTasks();
}

void TestInstrumentTask::neverAnswered() {
    QFETCH(QString, task);
    const InstrumentTask& t = taskNamed(task);
    OperationRig rig;
    // ":100" leaves every one of the task's frames unanswered. All four attempts are used, which
    // gives four frames and three gaps between them.
    QVERIFY(rig.connect({"--ignore", hexCode(task) + ":100"}));
    rig.prompter.script(PromptAnswer::Ok);
    InstrumentTaskCommand command(t, rig.tools, rig.prompter, rig.controls);
    QVERIFY(!command.Run());

    const auto frames = rig.sim.received(codeOf(task));
    QCOMPARE(frames.size(), 4);
    // Each resend waits out the whole reply timeout. For calibration, every gap is at least 1500
    // ms and below 1500 ms plus the scheduling slack.
    for (double gap : rig.sends.gaps(codeOf(task)))
        QVERIFY2(gap >= t.replyTimeoutMs && gap < t.replyTimeoutMs + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gap)));
    // No handshake went out between the task's frames.
    for (const auto& f : rig.sim.received(Code::Handshake))
        QVERIFY(f.timeMs < frames.first().timeMs || f.timeMs > frames.last().timeMs);
    QCOMPARE(rig.prompter.shown().last().title, QStringLiteral("Gloss - Prompt"));
    QCOMPARE(rig.prompter.shown().last().text, t.notDoneMessage);
    QVERIFY(rig.controls.owner.isEnabled());
    QVERIFY(rig.supervising());
    QCOMPARE(rig.tools.handshakeMisses(), 0);
}

void TestInstrumentTask::wrongReplyCodeDoesNotFinish() {
    OperationRig rig;
    // Every zero correction is answered with a record count instead.
    const QString count = build(Code::Count, QByteArray::fromHex("0003")).toHex().toUpper();
    // The --ignore option keeps the simulator's usual reply from coming, and --send-on answers
    // each C4 frame with the count frame built above instead.
    QVERIFY(rig.connect({"--ignore", "C4:100", "--send-on", "C4:" + count}));
    InstrumentTaskCommand command(InstrumentTask::ZeroCorrection(), rig.tools, rig.prompter,
                                  rig.controls);
    QVERIFY(!command.Run());
    // A reply with the wrong code is not taken as an answer, so all four attempts go out.
    QCOMPARE(rig.sim.received(Code::ZeroCorrect).size(), 4);
    QCOMPARE(rig.prompter.texts(), QStringList{InstrumentTask::ZeroCorrection().notDoneMessage});
    QVERIFY(rig.supervising());
    QVERIFY(rig.controls.owner.isEnabled());
}

void TestInstrumentTask::instrumentGoneDuringTheTask() {
    OperationRig rig;
    QVERIFY(rig.connect({"--close-mid", "C4"}));
    InstrumentTaskCommand command(InstrumentTask::ZeroCorrection(), rig.tools, rig.prompter,
                                  rig.controls);
    QVERIFY(!command.Run());
    QCOMPARE(rig.prompter.texts(), QStringList{InstrumentTask::ZeroCorrection().notDoneMessage});
    QVERIFY(rig.supervising());
    QVERIFY(rig.controls.owner.isEnabled());
    QVERIFY(!command.isRunning());
}

void TestInstrumentTask::portNotOpen_data() {
    addTasks();
}

void TestInstrumentTask::portNotOpen() {
    QFETCH(QString, task);
    // The rig is never connected, so the port stays closed.
    OperationRig rig;
    InstrumentTaskCommand command(taskNamed(task), rig.tools, rig.prompter, rig.controls);
    QVERIFY(!command.Run());
    QCOMPARE(rig.prompter.shown().size(), 1);
    QCOMPARE(rig.prompter.shown()[0].title, PromptTitle());
    QCOMPARE(rig.prompter.shown()[0].text, QStringLiteral("Communication port is not open!"));
    QVERIFY(rig.controls.windowEnabledCalls.isEmpty());
    QVERIFY(!rig.tools.handEachTimer().isActive()); // untouched: never started here
}

QTEST_MAIN(TestInstrumentTask)
#include "tst_instrumenttask.moc"
