// Link supervision and the port dialog against the simulator, real timers.
#include "link/ComSetForm.h"
#include "link/LinkStatusTexts.h"
#include "link/LinkSupervision.h"
#include "link/PortListCombo.h"
#include "link/PortSettings.h"
#include "link/ToolsForm.h"
#include "support/MemoryPortSettings.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedLink.h"
#include "support/VkSimProcess.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace LinkStatusTexts;

namespace {

using Link = StartedLink;

} // namespace

// Each slot starts its own simulator processes and a fresh StartedLink, and runs on real timers,
// so timings are measured in wall-clock or simulator time and checked against windows with some
// slack rather than exact values.
class TestSupervision : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handshakeEvery1800msNamesTheModel();
    void silentInstrumentTurnsUnknownAfter21Ticks();
    void unpluggingIsReportedByTheNextTick();
    void dialogSaveWithAPortThatOpens();
    void dialogSaveWithAPortThatDoesNotOpen();
    void dialogSaveEmptyStoresNullAndReopensOldPort();
    void dialogCancelReopensAndResumesHandshake();
    void dialogClosingWithNoPortShowsChineseUnknown();
    void dropDownListsOnlyPortsThatOpen();
    void storedPortStaysListed_data();
    void storedPortStaysListed();
    void typedPortIsSavedAsAChosenOne_data();
    void typedPortIsSavedAsAChosenOne();
    void typedPortThatDoesNotOpenIsRefused_data();
    void typedPortThatDoesNotOpenIsRefused();
};

// The simulator is asked to answer as a VK300. The status line must name that model within one
// second of opening, which shows that a handshake went out at once and was answered.
void TestSupervision::handshakeEvery1800msNamesTheModel() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300"}));
    Link l;
    QVERIFY(l.open(sim.portPath()));

    const QString expected = CurrentPort + sim.portPath() + MessageOpenedAtStartUp +
                             ModelLabelReply + QStringLiteral("VK300");
    QTRY_COMPARE_WITH_TIMEOUT(l.link.statusText(), expected, 1000);
    QCOMPARE(l.link.InstrumentModel(), QStringLiteral("VK300"));
    // A 3900 ms wait covers handshakes at 0, 1.8 s and 3.6 s but ends before a fourth would be due
    // at 5.4 s, so exactly three are expected.
    QTest::qWait(3900);
    const auto handshakes = sim.received(UartFrame::Code::Handshake);
    QCOMPARE(handshakes.size(), 3); // at once, after 1.8 s and after 3.6 s
    for (int i = 1; i < handshakes.size(); ++i) {
        const double gap = handshakes[i].timeMs - handshakes[i - 1].timeMs;
        // Gaps are taken from the simulator's receive times. The 1750 to 1900 ms window around
        // 1800 ms allows for timer jitter on a loaded machine.
        QVERIFY2(gap > 1750 && gap < 1900, qPrintable(QString::number(gap)));
    }
    // An instrument that answers should keep the miss counter below 10.
    QVERIFY(l.tools.handshakeMisses() < 10);
}

// Against a simulator that never replies, the model falls back to Unknown. The status text is
// rewritten again at the same pace for as long as the silence lasts.
void TestSupervision::silentInstrumentTurnsUnknownAfter21Ticks() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "silent"}));
    Link l;
    QVERIFY(l.open(sim.portPath()));
    // Setting a known model first means that falling back to Unknown is a visible change of the
    // status text.
    l.link.setInstrumentModel(QStringLiteral("VK300"));
    QSignalSpy status(&l.link, &LinkSupervision::statusTextChanged);

    QElapsedTimer clock;
    clock.start();
    // The 6000 ms timeout leaves room above the 4900 ms upper bound, so a late emission fails on
    // the window check with its measured time instead of on the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, 6000);
    const qint64 first = clock.elapsed();
    QVERIFY2(first > 4300 && first < 4900, qPrintable(QString::number(first)));
    QCOMPARE(l.link.InstrumentModel(), Unknown);
    QCOMPARE(status.at(0).at(0).toString(), CurrentPort + sim.portPath() + MessageOpenedAtStartUp +
                                                ModelLabelSupervision + Unknown);
    // Rewritten every 21 ticks while the instrument stays silent.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 6000);
    // The second interval is measured from the first emission and must fall in the same 4.3 to 4.9
    // s window, so the rewrite repeats on the same period.
    const qint64 second = clock.elapsed() - first;
    QVERIFY2(second > 4300 && second < 4900, qPrintable(QString::number(second)));
}

// The simulator's "close" command makes the pseudo-terminal disappear. Within 2.5 s the next tick
// must report the failed open, leave the port closed, stop the hand-over timer and drop the model
// to Unknown.
void TestSupervision::unpluggingIsReportedByTheNextTick() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--stdin-control"}));
    Link l;
    QVERIFY(l.open(sim.portPath()));
    QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), QStringLiteral("VK300"), 1000);

    sim.control("close");
    const QString closed =
        CurrentPort + sim.portPath() + MessageOpenFailed + ModelLabelSupervision + Unknown;
    QTRY_COMPARE_WITH_TIMEOUT(l.link.statusText(), closed, 2500);
    QVERIFY(!l.tools.isPortOpen());
    QVERIFY(!l.tools.handOtherOverTimerTimer().isActive());
    QCOMPARE(l.link.InstrumentModel(), Unknown);
}

// Opening the dialog fills it from the stored settings. The baud field shows the stored rate but
// cannot be edited, and the periodic handshake timer is not running before Save.
void TestSupervision::dialogSaveWithAPortThatOpens() {
    VkSimProcess sim;
    QVERIFY(sim.start());
    Link l;
    MemoryPortSettings settings;
    settings.portName = sim.portPath();
    settings.baudRate = QStringLiteral("9600");
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    // An empty system list keeps the combo independent of the host's real ports, so only the
    // stored port is offered.
    dialog.setSystemPortLister([] { return QStringList{}; });
    dialog.show();
    QCOMPARE(dialog.UartPortCombo->currentText(), sim.portPath());
    QCOMPARE(dialog.Text1->text(), QStringLiteral("9600"));
    QVERIFY(!dialog.Text1->isEnabled());
    QVERIFY(!l.tools.handEachTimer().isActive());

    // A successful Save opens the port, accepts the dialog and stores the settings exactly once.
    // It also restarts the handshake timer with the after-dialog interval rather than the regular
    // period.
    dialog.Save();
    QVERIFY(l.tools.isPortOpen());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.writes, 1);
    QCOMPARE(settings.portName, sim.portPath());
    QCOMPARE(l.link.statusText(), CurrentSetting + sim.portPath() + MessagePortIsOpen);
    QVERIFY(l.link.linkControlsEnabled());
    QCOMPARE(l.tools.handEachTimer().interval(), LinkSupervision::HandshakeAfterDialogMs);
    QVERIFY(l.tools.handEachTimer().isActive());
}

// A stored name that cannot be opened is refused. The dialog stays open, nothing is written, the
// status shows PortRefused, and the link controls are switched off by a single signal carrying
// false.
void TestSupervision::dialogSaveWithAPortThatDoesNotOpen() {
    Link l;
    MemoryPortSettings settings;
    settings.portName = QStringLiteral("/dev/tavrin-no-such-port");
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.show();
    // The spy is created after show(), so it counts only what Save emits.
    QSignalSpy controls(&l.link, &LinkSupervision::linkControlsEnabledChanged);

    dialog.Save();
    QVERIFY(dialog.isVisible());
    QCOMPARE(settings.writes, 0);
    QCOMPARE(l.link.statusText(), PortRefused);
    QCOMPARE(controls.size(), 1);
    QCOMPARE(controls.first().first().toBool(), false);
    // The refusal left the dialog open, so it is closed here.
    dialog.reject();
}

// Saving with no selection stores the literal text "NULL" as the port name. Even so, the port that
// was open before the dialog is reopened, and the remembered-open flag is cleared.
void TestSupervision::dialogSaveEmptyStoresNullAndReopensOldPort() {
    VkSimProcess sim;
    QVERIFY(sim.start());
    Link l;
    QVERIFY(l.open(sim.portPath()));
    MemoryPortSettings settings;
    settings.portName = sim.portPath();
    // This closes the port and remembers that it was open, which is the state the dialog expects
    // to start from.
    l.link.rememberAndClosePort();
    QVERIFY(!l.tools.isPortOpen());
    QVERIFY(l.link.portWasOpen());

    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.show();
    dialog.UartPortCombo->setCurrentIndex(-1);
    dialog.Save();
    QCOMPARE(settings.portName, QStringLiteral("NULL"));
    QVERIFY(l.tools.isPortOpen()); // the port open before is reopened even so
    QVERIFY(!l.link.portWasOpen());
}

// Cancel stores nothing but reopens the remembered port. The handshake resumes on the regular
// period.
void TestSupervision::dialogCancelReopensAndResumesHandshake() {
    VkSimProcess sim;
    QVERIFY(sim.start());
    Link l;
    QVERIFY(l.open(sim.portPath()));
    MemoryPortSettings settings;
    l.link.rememberAndClosePort();

    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.show();
    // The spy is attached before the click, so it catches the first handshake written after the
    // reopen.
    QSignalSpy sent(&l.tools, &ToolsForm::frameSent);
    dialog.ExitCommand->click();
    QVERIFY(l.tools.isPortOpen());
    QCOMPARE(settings.writes, 0);
    // The handshake goes out 100 ms after closing (later on a busy
    // machine), then every 1.8 s; checked where the program sends it.
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty() || !l.tools.isPortOpen(), 1500);
    // The reopened line stays open even when Qt, woken by input that the
    // reader had already taken, reads nothing and calls it a read error.
    QVERIFY(l.tools.isPortOpen());
    // The first frame written after the reopen must be the handshake command itself.
    QCOMPARE(sent.first().first().toByteArray(), UartFrame::CmdHandshake());
    QCOMPARE(l.tools.handEachTimer().interval(), LinkSupervision::HandshakePeriodMs);
}

// This records a refused open of the name "NULL" at 19200, so the dialog opens on a link with no
// usable port. Closing it shows the Chinese unknown text and leaves the controls off until the
// first tick replaces it with Unknown.
void TestSupervision::dialogClosingWithNoPortShowsChineseUnknown() {
    Link l;
    MemoryPortSettings settings;
    l.link.portRefused(QStringLiteral("NULL"), QStringLiteral("19200"));
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.show();
    dialog.reject();
    QCOMPARE(l.link.InstrumentModel(), UnknownChinese);
    QCOMPARE(l.link.statusText(), CurrentSetting + QStringLiteral("NULL") + MessageOpenFailure +
                                      ModelLabelReply + UnknownChinese);
    QVERIFY(!l.link.linkControlsEnabled());
    // The first handshake tick, 100 ms later, reports the closed port.
    QTRY_COMPARE_WITH_TIMEOUT(l.link.InstrumentModel(), Unknown, 500);
}

// Scanning keeps only the listed ports that open, so the missing name is dropped. The stored port
// is then appended after them even though the system list does not report it, and the stored port
// stays selected.
void TestSupervision::dropDownListsOnlyPortsThatOpen() {
    VkSimProcess first, second;
    QVERIFY(first.start());
    QVERIFY(second.start());
    Link l;
    MemoryPortSettings settings;
    settings.portName = second.portPath();
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.setSystemPortLister([&] {
        return QStringList{first.portPath(), QStringLiteral("ttyTavrinMissing")};
    });
    dialog.show();
    dialog.ScanPorts();
    QCOMPARE(dialog.UartPortCombo->count(), 2);
    QCOMPARE(dialog.UartPortCombo->itemText(0), first.portPath());
    QCOMPARE(dialog.UartPortCombo->itemText(1), second.portPath());
    QCOMPARE(dialog.UartPortCombo->currentText(), second.portPath()); // selection kept
    dialog.reject();
}

namespace {
// Replaces what the port list shows by `text`, typed key by key.
void typeIntoPortList(ComSetForm& dialog, const QString& text) {
    // Only an editable combo has a line edit. A failed check here returns from this helper only,
    // but the test is already marked as failed.
    QLineEdit* edit = dialog.UartPortCombo->lineEdit();
    QVERIFY(edit);
    // Selecting all and deleting clears the current text, so the typed keys replace it instead of
    // being appended.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
} // namespace

// Each row names what the user does after picking the other port. In every row the stored port
// must still be listed after the rescan.
void TestSupervision::storedPortStaysListed_data() {
    QTest::addColumn<QString>("then"); // what the user does after choosing the other port
    QTest::newRow("drops the list again") << QStringLiteral("scan");
    QTest::newRow("stored port gone meanwhile, drops the list") << QStringLiteral("gone");
    QTest::newRow("saves, which fails, then drops the list") << QStringLiteral("refused");
    QTest::newRow("types a path, then drops the list") << QStringLiteral("typed");
}

// The stored port (a pseudo-terminal, never reported by the system) is
// offered again however often the list is dropped down, whatever is chosen,
// even while it cannot be opened: the user can always go back to it.
void TestSupervision::storedPortStaysListed() {
    QFETCH(QString, then);
    VkSimProcess stored, other;
    QVERIFY(stored.start());
    QVERIFY(other.start());
    Link l;
    MemoryPortSettings settings;
    settings.portName = stored.portPath();
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.setSystemPortLister([&] {
        return QStringList{other.portPath(), QStringLiteral("/dev/tavrin-no-such-port")};
    });
    dialog.show();
    dialog.ScanPorts();
    PortListCombo& list = *dialog.UartPortCombo;
    // Items carry the port path as their data, so findData locates an entry by path.
    list.setCurrentIndex(list.findData(other.portPath()));
    QCOMPARE(dialog.selectedPortName(), other.portPath());
    QString selected = other.portPath();
    if (then == QLatin1String("refused")) {
        // Stopping the chosen simulator before Save makes its port refuse to open, which leaves
        // the dialog open.
        other.stop();
        dialog.Save();
        QVERIFY(dialog.isVisible());
        QCOMPARE(l.link.statusText(), PortRefused);
    } else if (then == QLatin1String("gone")) {
        stored.stop();
    } else if (then == QLatin1String("typed")) {
        selected = QStringLiteral("/dev/tavrin-typed-port");
        typeIntoPortList(dialog, selected);
    }
    // The first rescan checks that both the stored port and the current choice survive. The second
    // checks that the stored port also survives repeated scans.
    dialog.ScanPorts();
    QVERIFY2(list.findData(stored.portPath()) >= 0, qPrintable(stored.portPath()));
    QCOMPARE(dialog.selectedPortName(), selected); // the choice is kept too
    dialog.ScanPorts();
    QVERIFY(list.findData(stored.portPath()) >= 0);
    // No row stores anything, including the refused Save.
    QCOMPARE(settings.writes, 0);
    dialog.reject();
}

// %1 is replaced by the simulator's path. The blanks row expects the surrounding spaces to be
// trimmed before the port is opened and stored.
void TestSupervision::typedPortIsSavedAsAChosenOne_data() {
    QTest::addColumn<QString>("around"); // %1: the simulator's path
    QTest::addColumn<bool>("enter");     // Enter in the list instead of "Save"
    QTest::newRow("typed, Save") << QStringLiteral("%1") << false;
    QTest::newRow("typed, Enter") << QStringLiteral("%1") << true;
    QTest::newRow("blanks around, Save") << QStringLiteral("  %1 ") << false;
}

// A path typed into the list is opened and stored as a picked entry is.
void TestSupervision::typedPortIsSavedAsAChosenOne() {
    QFETCH(QString, around);
    QFETCH(bool, enter);
    VkSimProcess sim;
    QVERIFY(sim.start());
    Link l;
    MemoryPortSettings settings; // no port stored
    settings.baudRate = QStringLiteral("19200");
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.setSystemPortLister([] { return QStringList{}; });
    dialog.show();
    // With no stored port and an empty system list, the combo starts empty, so the port comes only
    // from typing.
    QCOMPARE(dialog.UartPortCombo->count(), 0);
    typeIntoPortList(dialog, around.arg(sim.portPath()));
    // Return in the line edit must behave like the Save button, accepting and closing the dialog.
    if (enter)
        QTest::keyClick(dialog.UartPortCombo->lineEdit(), Qt::Key_Return);
    else
        dialog.SaveCommand->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(settings.writes, 1);
    QCOMPARE(settings.portName, sim.portPath());
    QVERIFY(l.tools.isPortOpen());
    QCOMPARE(l.link.statusText(), CurrentSetting + sim.portPath() + MessagePortIsOpen);
    QVERIFY(l.link.linkControlsEnabled());

    // The next time the dialog opens it shows the typed port as the stored one.
    ComSetForm again(l.tools, l.link, settings, nullptr);
    again.setSystemPortLister([] { return QStringList{}; });
    again.show();
    QCOMPARE(again.selectedPortName(), sim.portPath());
    again.reject();
}

// Each row's name must fail to open. This includes text that is not a device name at all, which is
// refused like any other name.
void TestSupervision::typedPortThatDoesNotOpenIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("no such device") << QStringLiteral("/dev/ttyUSB-tavrin-missing");
    QTest::newRow("no such pseudo-terminal") << QStringLiteral("/dev/pts/987654");
    QTest::newRow("bare name, no such device") << QStringLiteral("ttyTavrinMissing");
    QTest::newRow("not a port name") << QStringLiteral("port 3; rm -rf ~");
}

// The same refusal as for a picked port that does not open: the status line
// says so, the link controls are off, the dialog stays open, nothing stored.
void TestSupervision::typedPortThatDoesNotOpenIsRefused() {
    QFETCH(QString, typed);
    VkSimProcess sim;
    QVERIFY(sim.start());
    Link l;
    MemoryPortSettings settings;
    settings.portName = sim.portPath();
    ComSetForm dialog(l.tools, l.link, settings, nullptr);
    dialog.setSystemPortLister([] { return QStringList{}; });
    dialog.show();
    // The spy is created after show(), so the single expected emission comes from the refused
    // Save.
    QSignalSpy controls(&l.link, &LinkSupervision::linkControlsEnabledChanged);
    typeIntoPortList(dialog, typed);
    QCOMPARE(dialog.selectedPortName(), typed);
    dialog.SaveCommand->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(settings.writes, 0);
    // The previously stored port is left unchanged by the refusal.
    QCOMPARE(settings.portName, sim.portPath());
    QVERIFY(!l.tools.isPortOpen());
    QCOMPARE(l.link.statusText(), PortRefused);
    QCOMPARE(controls.size(), 1);
    QCOMPARE(controls.first().first().toBool(), false);
    // The user may still go back to the stored port.
    dialog.ScanPorts();
    QVERIFY(dialog.UartPortCombo->findData(sim.portPath()) >= 0);
    dialog.reject();
}

// QTEST_MAIN creates the application object that the dialogs, widgets and timers in these tests
// need.
QTEST_MAIN(TestSupervision)
#include "tst_supervision.moc"
