// The instrument's adapter pulled out and plugged in again: the simulator's
// pseudo-terminal vanishes and a new one appears behind the same name, and
// the link supervision, wired as start-up wires it, reopens the port.
#include "link/ComSetForm.h"
#include "link/LinkStatusTexts.h"
#include "link/LinkSupervision.h"
#include "link/PortListCombo.h"
#include "link/PortSettings.h"
#include "link/ReplugWatch.h"
#include "link/ToolsForm.h"
#include "support/MemoryPortSettings.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedLink.h"
#include "support/VkSimProcess.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace LinkStatusTexts;

namespace {

using Link = StartedLink;

// How long the program may take from the device's return to the handshake
// on the new line.
constexpr double ReopenPromiseMs = 2000;

// When the simulator logged `what` ("UNPLUG", "REPLUG") first.
std::optional<double> loggedAt(const VkSimProcess& sim, const QString& what) {
    for (const auto& f : sim.log())
        if (f.direction == what)
            return f.timeMs;
    return std::nullopt;
}

// Handshakes the simulator received after `ms` on its clock.
QList<double> handshakesAfter(const VkSimProcess& sim, double ms) {
    QList<double> at;
    for (const auto& f : sim.received(UartFrame::Code::Handshake))
        if (f.timeMs > ms)
            at.append(f.timeMs);
    return at;
}

QString closedText(const QString& port) {
    return CurrentPort + port + MessageOpenFailed + ModelLabelSupervision + Unknown;
}

} // namespace

class TestReplug : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vanishedPortIsReopened_data();
    void vanishedPortIsReopened();
    void choiceInThePortDialogIsKept_data();
    void choiceInThePortDialogIsKept();
    void numberedPseudoTerminalIsNotWatched();
};

void TestReplug::vanishedPortIsReopened_data() {
    QTest::addColumn<int>("outMs");
    QTest::addColumn<bool>("outOverTicks");
    // Back before the program's next look for it.
    QTest::newRow("out for a moment") << 150 << false;
    // Out over two handshake ticks, each of which reports the closed port.
    QTest::newRow("out for seconds") << 4000 << true;
}

void TestReplug::vanishedPortIsReopened() {
    QFETCH(int, outMs);
    QFETCH(bool, outOverTicks);
    QTemporaryDir dir;
    const QString port = dir.filePath(QStringLiteral("vk300"));
    VkSimProcess sim;
    QVERIFY(sim.start({"--stdin-control", "--link", port}));
    Link l;
    QVERIFY(l.open(port));
    QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), QStringLiteral("VK300"), 5000);
    QSignalSpy status(&l.link, &LinkSupervision::statusTextChanged);
    QSignalSpy vanished(&l.tools, &ToolsForm::portClosedUnexpectedly);
    QSignalSpy reopened(&l.link.replugWatch(), &ReplugWatch::reopened);

    sim.control("unplug " + QByteArray::number(outMs));
    QTRY_COMPARE_WITH_TIMEOUT(vanished.size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(loggedAt(sim, QStringLiteral("REPLUG")), outMs + 5000);
    QTRY_COMPARE_WITH_TIMEOUT(reopened.size(), 1, 5000);
    QCOMPARE(reopened.first().first().toString(), port);
    QVERIFY(l.tools.isPortOpen());
    QVERIFY(!l.link.replugWatch().isWatching());

    // The handshake on the new line, within the promised time of its return
    // (both times on the simulator's clock).
    const double replugAt = *loggedAt(sim, QStringLiteral("REPLUG"));
    QTRY_VERIFY_WITH_TIMEOUT(!handshakesAfter(sim, replugAt).isEmpty(), 5000);
    const double reopenMs = handshakesAfter(sim, replugAt).first() - replugAt;
    QVERIFY2(reopenMs < ReopenPromiseMs, qPrintable(QString::number(reopenMs)));

    // What the status bar said: the closed port while it was out, then the
    // port opened as at start-up, then the model.
    QStringList texts;
    for (const QList<QVariant>& s : std::as_const(status))
        texts << s.first().toString();
    const QString opened = CurrentPortStartUp + port + MessageOpenedAtStartUp;
    QVERIFY2(texts.contains(opened), qPrintable(texts.join('\n')));
    const qsizetype openedAt = texts.indexOf(opened);
    if (outOverTicks)
        QVERIFY2(texts.mid(0, openedAt).contains(closedText(port)), qPrintable(texts.join('\n')));
    QVERIFY(!texts.mid(openedAt).contains(closedText(port)));
    QTRY_COMPARE_WITH_TIMEOUT(l.link.statusText(),
                              CurrentPort + port + MessageOpenedAtStartUp + ModelLabelReply +
                                  QStringLiteral("VK300"),
                              5000);
    QVERIFY(l.link.linkControlsEnabled());
    QVERIFY(l.prompter.shown().isEmpty());
}

namespace {
enum class DialogChoice { Cancel, AnotherPort, NoPort };
} // namespace
Q_DECLARE_METATYPE(DialogChoice)

void TestReplug::choiceInThePortDialogIsKept_data() {
    QTest::addColumn<DialogChoice>("choice");
    QTest::addColumn<bool>("reopened");
    // Cancel keeps the stored port, and so the wish to have it back.
    QTest::newRow("cancelled") << DialogChoice::Cancel << true;
    QTest::newRow("another port saved") << DialogChoice::AnotherPort << false;
    QTest::newRow("no port saved") << DialogChoice::NoPort << false;
}

void TestReplug::choiceInThePortDialogIsKept() {
    QFETCH(DialogChoice, choice);
    QFETCH(bool, reopened);
    QTemporaryDir dir;
    const QString port = dir.filePath(QStringLiteral("vk300"));
    VkSimProcess sim, other;
    QVERIFY(sim.start({"--stdin-control", "--link", port}));
    QVERIFY(other.start());
    Link l;
    QVERIFY(l.open(port));
    QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), QStringLiteral("VK300"), 5000);
    QSignalSpy vanished(&l.tools, &ToolsForm::portClosedUnexpectedly);

    sim.control("unplug 1500");
    QTRY_COMPARE_WITH_TIMEOUT(vanished.size(), 1, 5000);
    MemoryPortSettings settings;
    settings.portName = choice == DialogChoice::AnotherPort ? other.portPath() : port;
    {
        ComSetForm dialog(l.tools, l.link, settings, nullptr);
        dialog.setSystemPortLister([] { return QStringList{}; });
        dialog.show();
        switch (choice) {
        case DialogChoice::Cancel:
            dialog.ExitCommand->click();
            break;
        case DialogChoice::AnotherPort:
            dialog.Save();
            break;
        case DialogChoice::NoPort:
            dialog.UartPortCombo->setCurrentIndex(-1);
            dialog.Save();
            break;
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(loggedAt(sim, QStringLiteral("REPLUG")), 10000);
    const double replugAt = *loggedAt(sim, QStringLiteral("REPLUG"));

    if (reopened) {
        QTRY_VERIFY_WITH_TIMEOUT(!handshakesAfter(sim, replugAt).isEmpty(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), QStringLiteral("VK300"), 5000);
        return;
    }
    // The watch gives up at its next look; two handshake ticks later the
    // returned device has still heard nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!l.link.replugWatch().isWatching(), 5000);
    QSignalSpy sent(&l.tools, &ToolsForm::frameSent);
    QSignalSpy status(&l.link, &LinkSupervision::statusTextChanged);
    if (choice == DialogChoice::AnotherPort)
        QTRY_VERIFY_WITH_TIMEOUT(sent.size() >= 2, 10000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(status.size() >= 2, 10000); // the closed port, twice
    QVERIFY(handshakesAfter(sim, replugAt).isEmpty());
    QCOMPARE(l.tools.isPortOpen(), choice == DialogChoice::AnotherPort);
    QCOMPARE(l.link.portName(), settings.portName);
}

// Its number is handed to the next program that asks for a pseudo-terminal;
// the program must not write handshakes into someone's terminal window.
void TestReplug::numberedPseudoTerminalIsNotWatched() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--stdin-control"}));
    QVERIFY(sim.portPath().startsWith(QLatin1String("/dev/pts/")));
    Link l;
    QVERIFY(l.open(sim.portPath()));
    QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), QStringLiteral("VK300"), 5000);
    QSignalSpy vanished(&l.tools, &ToolsForm::portClosedUnexpectedly);

    sim.control("close");
    QTRY_COMPARE_WITH_TIMEOUT(vanished.size(), 1, 5000);
    QVERIFY(!l.link.replugWatch().isWatching());
    QTRY_COMPARE_WITH_TIMEOUT(l.link.statusText(), closedText(sim.portPath()), 5000);
}

QTEST_MAIN(TestReplug)
#include "tst_replug.moc"
