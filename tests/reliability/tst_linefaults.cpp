// Line faults end to end against the instrument simulator, with the real
// timers: the instrument disappearing in the middle of an upload and of an
// automatic measurement, coming back, a burst of garbage, and a storm of
// measurement replies nobody asked for.
#include "operations/OperationRig.h"
#include "reliability/EventLoopProbe.h"
#include "reliability/TableReadings.h"

#include "link/ComSetForm.h"
#include "link/LinkStatusTexts.h"
#include "link/PortListCombo.h"
#include "link/PortSettings.h"
#include "link/UartFrame.h"
#include "operations/DataUploadCommand.h"
#include "operations/MeasureCommand.h"
#include "operations/MeasureForm.h"
#include "operations/OperationPrompts.h"
#include "operations/UploadMessages.h"
#include "platform/SerialPortNames.h"
#include "support/MemoryPortSettings.h"
#include "table/MeasureGridView.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

using namespace LinkStatusTexts;
using namespace UartFrame;

namespace {

// The longest the window may stay deaf while the line misbehaves, by the
// program's own doing (time spent waiting for a processor on a loaded PC
// left out). A stall this long is felt; the program's own work per burst
// is far below it.
constexpr qint64 LongestAcceptableStallMs = 250;

QString stallText(const EventLoopProbe& probe) {
    return QStringLiteral("own stall %1 ms, %2 ms with the waits for a processor")
        .arg(probe.longestOwnStallMs())
        .arg(probe.longestStallMs());
}

// A rig whose link runs as after start-up with the port `portName` open.
struct LineRig {
    OperationRig rig;
    EventLoopProbe probe;
    int delivered = 0;

    LineRig() {
        QObject::connect(&rig.tools, &ToolsForm::recordReceived, &rig.tools,
                         [this] { ++delivered; });
    }

    bool connect(const QStringList& options, const QString& portName = {}) {
        if (!rig.sim.start(options))
            return false;
        const QString name = portName.isEmpty() ? rig.sim.portPath() : portName;
        if (!rig.tools.OpenPort(name, QStringLiteral("19200")))
            return false;
        rig.link.portOpened(name, QStringLiteral("19200"));
        rig.tools.SendFrame(CmdHandshake());
        rig.tools.ResumeSupervision();
        probe.start();
        return true;
    }

    // What the first handshake tick after a vanished instrument shows.
    QString closedPortStatus() const {
        return CurrentPort + rig.link.portName() + MessageOpenFailed + ModelLabelSupervision +
               Unknown;
    }

    // The readings the simulator wrote as measurement replies, in order.
    QList<QByteArray> measurementsSent() const {
        QList<QByteArray> replies;
        for (const auto& f : rig.sim.log())
            if (f.direction == QLatin1String("TX") && f.bytes.size() == 11 &&
                quint8(f.bytes[2]) == Code::MeasureReply)
                replies.append(f.bytes.mid(4, 6));
        return replies;
    }
};

// Runs a real event loop until `done` holds or `timeoutMs` have passed.
// QTest::qWait would not do here: it sleeps 10 ms between its rounds of
// events, so a 2 ms timer could tick no faster than that.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(100);
    loop.exec();
    return done();
}

QString tempLinkPath() {
    return QDir::temp().filePath(
        QStringLiteral("tavrin-vk-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

} // namespace

class TestLineFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void instrumentGoneMidUpload();
    void instrumentGoneMidAutomaticMeasurement_data();
    void instrumentGoneMidAutomaticMeasurement();
    void instrumentComesBackThroughThePortDialog();
    void garbageBurst_data();
    void garbageBurst();
    void replyStorm();
};

void TestLineFaults::instrumentGoneMidUpload() {
    LineRig line;
    OperationRig& rig = line.rig;
    QVERIFY(line.connect({"--records", "40", "--stdin-control"}));
    DataUploadCommand upload(
        {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls});
    // The cable is pulled once ten records are in.
    QObject::connect(&rig.tools, &ToolsForm::recordReceived, &upload, [&] {
        if (line.delivered == 10)
            rig.sim.control("close");
    });
    QElapsedTimer clock;
    clock.start();
    upload.Upload();

    // A clear outcome within the four attempts for the record that never came.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.prompter.texts(), QStringList{UploadMessages::Failed});
    QVERIFY(!rig.tools.isPortOpen());
    // Every record that reached the program stays in the table (the
    // request for record 11 may overtake the pulled cable).
    QVERIFY2(line.delivered == 10 || line.delivered == 11,
             qPrintable(QString::number(line.delivered)));
    QCOMPARE(rig.dataRows(), line.delivered);
    QCOMPARE(rig.table.text(10, MeasureColumns::Name), QStringLiteral("S010"));
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
    // The next handshake tick reports the closed port.
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.statusText(), line.closedPortStatus(), 2500);
    QCOMPARE(rig.link.InstrumentModel(), Unknown);
    QVERIFY2(line.probe.longestOwnStallMs() < LongestAcceptableStallMs,
             qPrintable(stallText(line.probe)));
}

void TestLineFaults::instrumentGoneMidAutomaticMeasurement_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("pullAfterFourRows");
    QTest::newRow("cable pulled after the fourth row") << QStringList{"--stdin-control"} << true;
    // The line hangs up right behind the third reply, within its quiet gap.
    QTest::newRow("hang-up right behind a reply") << QStringList{"--close-after", "3"} << false;
}

void TestLineFaults::instrumentGoneMidAutomaticMeasurement() {
    QFETCH(QStringList, options);
    QFETCH(bool, pullAfterFourRows);
    LineRig line;
    OperationRig& rig = line.rig;
    QVERIFY(line.connect(options));
    // The handshake sent at the start has been answered before measuring starts.
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.InstrumentModel(), QStringLiteral("VK300"), 1000);
    MeasureCommand command(
        {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls});
    command.Menu_Measure();
    QPointer<MeasureForm> form = command.measureForm();
    QVERIFY(form);
    form->Text1->setText(QStringLiteral("0.5"));
    if (pullAfterFourRows) {
        QObject::connect(&rig.tools, &ToolsForm::recordReceived, form, [&] {
            if (line.delivered == 4)
                rig.sim.control("close");
        });
    }
    form->Command2Click();
    QVERIFY(form->AutoMeasuring());

    // The next tick finds the port gone: the run stops and says why.
    QTRY_VERIFY_WITH_TIMEOUT(!form->AutoMeasuring(), 4000);
    QCOMPARE(rig.prompter.texts(), QStringList{OperationPrompts::PortNotOpen});
    // Every reading the instrument sent before it went is in the table.
    QCOMPARE(line.delivered, line.measurementsSent().size());
    QCOMPARE(line.delivered, pullAfterFourRows ? 4 : 2);
    QCOMPARE(rig.dataRows(), line.delivered);
    QVERIFY(rig.document.isModified());
    QVERIFY(!rig.tools.autoMeasureTimer().isActive());
    QCOMPARE(form->Command2->text(), QStringLiteral("Start"));
    QVERIFY(form->Command1->isEnabled());
    QVERIFY(rig.supervising());
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.statusText(), line.closedPortStatus(), 2500);

    // The dialog still answers: a single measurement says the port is closed.
    rig.prompter.clear();
    form->Command1Click();
    QCOMPARE(rig.prompter.texts(), QStringList{OperationPrompts::PortNotOpen});
    QCOMPARE(rig.dataRows(), line.delivered);
    form->close();
    QVERIFY(rig.controls.allRestored());
    QVERIFY2(line.probe.longestOwnStallMs() < LongestAcceptableStallMs,
             qPrintable(stallText(line.probe)));
}

void TestLineFaults::instrumentComesBackThroughThePortDialog() {
    const QString linkPath = tempLinkPath();
    LineRig line;
    OperationRig& rig = line.rig;
    QVERIFY(line.connect({"--stdin-control", "--link", linkPath}, linkPath));
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.InstrumentModel(), QStringLiteral("VK300"), 1000);

    rig.sim.control("close");
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.statusText(), line.closedPortStatus(), 2500);
    QVERIFY(!rig.tools.isPortOpen());
    QVERIFY(!QFileInfo::exists(linkPath));

    // The instrument is plugged in again: the same path leads to it.
    // Starting the simulator blocks this test until the process is up; that
    // wait is the test's own, not the program's.
    VkSimProcess back;
    line.probe.stop();
    QVERIFY(back.start({"--model", "VK100", "--link", linkPath}));
    line.probe.resume();
    QVERIFY(QFileInfo::exists(linkPath));

    // "Communication Port Setting(C)", then Save with the stored port.
    MemoryPortSettings settings;
    settings.portName = linkPath;
    rig.link.rememberAndClosePort();
    QVERIFY(!rig.link.portWasOpen());
    ComSetForm dialog(rig.tools, rig.link, settings, nullptr);
    dialog.setSystemPortLister([] { return QStringList{}; });
    dialog.show();
    QCOMPARE(dialog.UartPortCombo->currentText(), linkPath);
    dialog.Save();
    QVERIFY(!dialog.isVisible());
    QVERIFY(rig.tools.isPortOpen());
    QCOMPARE(rig.link.statusText(), CurrentSetting + linkPath + MessagePortIsOpen);
    QVERIFY(rig.link.linkControlsEnabled());

    // The handshake 100 ms later names the instrument that came back.
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.InstrumentModel(), QStringLiteral("VK100"), 1500);
    QCOMPARE(rig.link.statusText(),
             CurrentPort + linkPath + MessagePortIsOpen + ModelLabelReply + "VK100");
    QVERIFY(!back.received(Code::Handshake).isEmpty());

    // And it measures again; the rows from before stay.
    const int before = rig.dataRows();
    QCOMPARE(rig.tools.RequestReply(CmdMeasure(), AwaitedReply::Measurement, 1500, 4).end,
             RequestEnd::Answered);
    QCOMPARE(rig.dataRows(), before + 1);
    QVERIFY(rig.supervising());
    QVERIFY2(line.probe.longestOwnStallMs() < LongestAcceptableStallMs,
             qPrintable(stallText(line.probe)));
}

void TestLineFaults::garbageBurst_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("durationMs");
    QTest::newRow("10 KB at once") << QStringList{"--garbage", "10240@300"} << 300;
    // 10,240 bytes at 19200 baud take 5.3 s without a pause long enough to
    // end a burst.
    QTest::newRow("10 KB at line speed")
        << QStringList{"--garbage", "10240@300", "--pace"} << 300 + 5400;
}

void TestLineFaults::garbageBurst() {
    QFETCH(QStringList, options);
    QFETCH(int, durationMs);
    LineRig line;
    OperationRig& rig = line.rig;
    QVERIFY(line.connect(options));
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.InstrumentModel(), QStringLiteral("VK300"), 1000);
    QTest::qWait(durationMs + 300);

    // Nothing was taken from the garbage, and nothing is waiting for it.
    QCOMPARE(line.delivered, 0);
    QCOMPARE(rig.dataRows(), 0);
    const ReplyFlags& f = rig.tools.flags();
    QVERIFY(!f.AckReceived && !f.RecordArrived && !f.CountArrived && !f.OperationDone &&
            !f.ConfigArrived && !f.ConfigWritten && !f.MeasureArrived);
    QCOMPARE(rig.tools.receivedLength(), 0);
    QVERIFY(rig.tools.isPortOpen());

    // The line is usable at once: a measurement, and the model on the next handshake.
    QCOMPARE(rig.tools.RequestReply(CmdMeasure(), AwaitedReply::Measurement, 1500, 4).end,
             RequestEnd::Answered);
    QCOMPARE(rig.dataRows(), 1);
    const int handshakes = rig.sim.received(Code::Handshake).size();
    rig.link.setInstrumentModel(Unknown);
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.InstrumentModel(), QStringLiteral("VK300"), 2500);
    QVERIFY(rig.sim.received(Code::Handshake).size() > handshakes);
    QVERIFY2(line.probe.longestOwnStallMs() < LongestAcceptableStallMs,
             qPrintable(stallText(line.probe)));
}

void TestLineFaults::replyStorm() {
    // Ten seconds of measurement replies, each after a quiet gap just longer
    // than the one that ends a burst, while a grid shows the table filling
    // as the main window does. Repainting the grid holds the event loop up
    // longer than that gap on a busy machine; the replies must still be told
    // apart by the moments they arrived.
    constexpr int GapMs = 25;
    constexpr int Count = 10000 / GapMs;
    LineRig line;
    OperationRig& rig = line.rig;
    MeasureGridView grid(rig.table);
    grid.resize(900, 500);
    grid.show();
    runUntil([] { return false; }, 300);
    QVERIFY(
        rig.sim.start({"--unsolicited-measure", QStringLiteral("%1:%2").arg(Count).arg(GapMs)}));
    // Nothing else on the line: no handshake, as while measuring automatically.
    QVERIFY(rig.tools.OpenPort(rig.sim.portPath(), QStringLiteral("19200")));
    // Replies written before the port opened are discarded by the opening; a
    // byte the simulator drops marks in its log when the port was open.
    rig.tools.SendFrame(QByteArray(1, '\0'));
    line.probe.start();

    // Only a clock is looked at meanwhile: reading the simulator's log while
    // the replies come would itself hold the event loop up.
    QElapsedTimer clock;
    clock.start();
    runUntil([&] { return clock.elapsed() > Count * GapMs + 300; }, Count * GapMs + 5000);
    QVERIFY(runUntil([&] { return line.measurementsSent().size() == Count; }, 5000));
    runUntil([] { return false; }, 100); // the quiet gap after the last one

    double portOpenMs = -1;
    QList<double> sentAt;
    QList<QByteArray> sent;
    for (const auto& f : rig.sim.log()) {
        if (f.direction == QLatin1String("RX?") && portOpenMs < 0)
            portOpenMs = f.timeMs;
        if (f.direction == QLatin1String("TX") && f.bytes.size() == 11 &&
            quint8(f.bytes[2]) == Code::MeasureReply) {
            sentAt.append(f.timeMs);
            sent.append(f.bytes.mid(4, 6));
        }
    }
    QVERIFY(portOpenMs >= 0);
    QCOMPARE(sent.size(), Count);
    QCOMPARE(line.delivered, rig.dataRows());

    // Every reply sent after the port was open is a row, in order.
    QStringList missing;
    int r = 1;
    for (int i = 0; i < Count; ++i) {
        if (r <= rig.dataRows() && rowReadings(rig.table, r) == sent[i])
            ++r;
        else if (sentAt[i] > portOpenMs)
            missing.append(QStringLiteral("%1 ms").arg(sentAt[i], 0, 'f', 0));
    }
    QVERIFY2(r == rig.dataRows() + 1, "a row that the instrument never sent");
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("lost the replies sent at %1 (the port was open at %2 ms; "
                                       "the longest event-loop stall was %3 ms)")
                            .arg(missing.join(QStringLiteral(", ")))
                            .arg(portOpenMs, 0, 'f', 0)
                            .arg(line.probe.longestStallMs())));
    QVERIFY(rig.document.isModified());
    QVERIFY2(line.probe.longestOwnStallMs() < LongestAcceptableStallMs,
             qPrintable(stallText(line.probe)));
}

QTEST_MAIN(TestLineFaults)
#include "tst_linefaults.moc"
