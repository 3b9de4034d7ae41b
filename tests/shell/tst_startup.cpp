// Start-up and shut-down of the whole program in a scratch program folder.
#include "documents/SettingsStore.h"
#include "link/LinkStatusTexts.h"
#include "mainwindow/MainForm.h"
#include "shell/StartUp.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace LinkStatusTexts;

namespace {

// A program folder with a settings store whose ComSet row 1 holds `port`.
bool prepareFolder(const QTemporaryDir& dir, const QString& port) {
    // Opens or creates the settings store in the scratch folder and commits the port into ComSet
    // row 1. Returns false if opening, writing or committing fails.
    const ProgramPaths paths(dir.path());
    QString error;
    auto store = SettingsStore::open(paths.settingsDatabase(), &error);
    return store && store->writeText(SettingsStore::ComSet, 1, port) && store->commit();
}

// The machine identity used by most tests; its serial and name differ from the factory entry
// written in factoryMenuOnlyForExactIdentity.
MachineIdentity noFactory() {
    return {QStringLiteral("SERIAL-1"), QStringLiteral("office-pc")};
}

// All five link controls must be enabled. linkControlsDisabled requires all five disabled, so a
// mixed state fails both checks.
bool linkControlsEnabled(MainForm& form) {
    return form.Menu_Measure->isEnabled() && form.Menu_DataToPc->isEnabled() &&
           form.Menu_ValueWrite->isEnabled() && form.Menu_Correction->isEnabled() &&
           form.DataToPCCommand->isEnabled();
}
bool linkControlsDisabled(MainForm& form) {
    return !form.Menu_Measure->isEnabled() && !form.Menu_DataToPc->isEnabled() &&
           !form.Menu_ValueWrite->isEnabled() && !form.Menu_Correction->isEnabled() &&
           !form.DataToPCCommand->isEnabled();
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unusablePortOffersTheDialog_data();
    void unusablePortOffersTheDialog();
    void workingPortHandshakesAtOnce();
    void portWaitsForTheFirstPaint();
    void secondCopyEndsWithMessage();
    void unusableStoreEndsTheProgram();
    void factoryMenuOnlyForExactIdentity_data();
    void factoryMenuOnlyForExactIdentity();
    void shutDownStopsTheLink();
};

void TestStartUp::unusablePortOffersTheDialog_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("status");
    // The status text is the joined LinkStatusTexts parts. Ports that fail to open get CurrentPort
    // and MessageOpenFailed; only COM999 is expected with the start-up port label and
    // MessageSettingsUnreadable.
    QTest::newRow("NULL") << "NULL"
                          << CurrentPort + "NULL" + MessageOpenFailed + ModelLabelStartUp + Unknown;
    QTest::newRow("empty cell") << ""
                                << CurrentPort + "" + MessageOpenFailed + ModelLabelStartUp +
                                       Unknown;
    QTest::newRow("missing device")
        << "/dev/tavrin-gone"
        << CurrentPort + "/dev/tavrin-gone" + MessageOpenFailed + ModelLabelStartUp + Unknown;
    // Text that looks like a shell command is stored and shown exactly as written, newline
    // included.
    QTest::newRow("garbage") << "x;rm -rf /\n"
                             << CurrentPort + "x;rm -rf /\n" + MessageOpenFailed +
                                    ModelLabelStartUp + Unknown;
    QTest::newRow("COM999") << "COM999"
                            << CurrentPortStartUp + "COM999" + MessageSettingsUnreadable +
                                   ModelLabelStartUp + Unknown;
}

void TestStartUp::unusablePortOffersTheDialog() {
    QFETCH(QString, port);
    QFETCH(QString, status);
    QTemporaryDir dir;
    QVERIFY(prepareFolder(dir, port));
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    // One scripted No answers the question of whether to set the port again.
    prompter.script(PromptAnswer::No);
    TavrinApplication app(ProgramPaths(dir.path()), prompter, dialogs, noFactory);
    QVERIFY(app.startUp());

    QCOMPARE(app.mainForm().StatusBar1->text(), status);
    QVERIFY(linkControlsDisabled(app.mainForm()));
    QVERIFY(!app.tools().isPortOpen());
    // Right after startUp no question has been asked; it must appear within 1500 ms.
    QVERIFY(prompter.shown().isEmpty()); // the question comes 500 ms later
    QTRY_COMPARE_WITH_TIMEOUT(prompter.shown().size(), 1, 1500);
    QCOMPARE(prompter.shown().at(0).text,
             QStringLiteral("\nOpen communication port fails, whether to re-set the "
                            "communication port?\n\n"));
    QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Tavrin - Prompt"));
    QCOMPARE(prompter.shown().at(0).buttons, PromptButtons::YesNo);
    // After No the program runs on; the handshake tick keeps reporting the closed port.
    QTRY_COMPARE_WITH_TIMEOUT(
        app.mainForm().StatusBar1->text(),
        CurrentPort + port + MessageOpenFailed + ModelLabelSupervision + Unknown, 2500);
}

void TestStartUp::workingPortHandshakesAtOnce() {
    VkSimProcess sim;
    // The simulator reports model VK300, and its port path is what the store hands the program.
    QVERIFY(sim.start({"--model", "VK300"}));
    QTemporaryDir dir;
    QVERIFY(prepareFolder(dir, sim.portPath()));
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication app(ProgramPaths(dir.path()), prompter, dialogs, noFactory);
    QVERIFY(app.startUp());

    QVERIFY(app.tools().isPortOpen());
    QVERIFY(linkControlsEnabled(app.mainForm()));
    // Right after startUp the start-up texts are shown. Within 1000 ms the first reply turns them
    // into the reply label and the model name.
    QCOMPARE(app.mainForm().StatusBar1->text(),
             CurrentPortStartUp + sim.portPath() + MessageOpenedAtStartUp);
    QTRY_COMPARE_WITH_TIMEOUT(
        app.mainForm().StatusBar1->text(),
        CurrentPort + sim.portPath() + MessageOpenedAtStartUp + ModelLabelReply + "VK300", 1000);
    // Exactly one handshake frame has been sent, and from then on the handshake timer runs every
    // 1800 ms.
    QCOMPARE(sim.received(UartFrame::Code::Handshake).size(), 1);
    QCOMPARE(app.tools().handEachTimer().interval(), 1800);
    QVERIFY(prompter.shown().isEmpty());
}

// The program itself: the window is painted first, then the port opens and
// the first handshake goes out, with the same texts as at once.
void TestStartUp::portWaitsForTheFirstPaint() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300"}));
    QTemporaryDir dir;
    QVERIFY(prepareFolder(dir, sim.portPath()));
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication app(ProgramPaths(dir.path()), prompter, dialogs, noFactory);
    // AfterFirstPaint delays opening the port until the main window has been painted.
    QVERIFY(app.startUp(TavrinApplication::LinkStart::AfterFirstPaint));

    QVERIFY(!app.tools().isPortOpen());
    // Running the event loop without showing the window leaves the port closed, so painting, not
    // the loop, starts the link.
    QCoreApplication::processEvents(); // nothing painted yet: still closed
    QVERIFY(!app.tools().isPortOpen());
    app.mainForm().show();
    QTRY_VERIFY_WITH_TIMEOUT(app.tools().isPortOpen(), 5000);
    QVERIFY(linkControlsEnabled(app.mainForm()));
    QTRY_COMPARE_WITH_TIMEOUT(
        app.mainForm().StatusBar1->text(),
        CurrentPort + sim.portPath() + MessageOpenedAtStartUp + ModelLabelReply + "VK300", 5000);
    QCOMPARE(sim.received(UartFrame::Code::Handshake).size(), 1);
    QCOMPARE(app.tools().handEachTimer().interval(), 1800);
    QVERIFY(prompter.shown().isEmpty());
}

void TestStartUp::secondCopyEndsWithMessage() {
    QTemporaryDir dir;
    // The port NULL never opens a device, and the first copy's default No keeps it running past
    // the port question.
    QVERIFY(prepareFolder(dir, "NULL"));
    ScriptedPrompter firstPrompter, secondPrompter;
    ScriptedFileDialogs dialogs;
    firstPrompter.setDefaultAnswer(PromptAnswer::No);
    TavrinApplication first(ProgramPaths(dir.path()), firstPrompter, dialogs, noFactory);
    QVERIFY(first.startUp());

    TavrinApplication second(ProgramPaths(dir.path()), secondPrompter, dialogs, noFactory);
    QSignalSpy quit(&second, &TavrinApplication::quitRequested);
    QVERIFY(second.startUp());
    // The second copy never opens the store and keeps its window hidden. It asks for quit within
    // 1000 ms after its one message.
    QVERIFY(second.settings() == nullptr); // never opened the store
    QVERIFY(!second.mainForm().isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(quit.size(), 1, 1000);
    QCOMPARE(secondPrompter.texts(), QStringList{QStringLiteral("Software has been running")});
    // The second copy's exit leaves the first copy's handshake timer running and its store open.
    QVERIFY(first.tools().handEachTimer().isActive()); // the first copy keeps running
    QVERIFY(first.settings() != nullptr);
}

void TestStartUp::unusableStoreEndsTheProgram() {
    QTemporaryDir dir;
    const ProgramPaths paths(dir.path());
    // A file that is not a settings database stands where the store should be.
    QVERIFY(QDir().mkpath(paths.dataFolder()));
    QFile file(paths.settingsDatabase());
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray foreign("this is not a settings database\n");
    file.write(foreign);
    file.close();

    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication app(paths, prompter, dialogs, noFactory);
    // startUp fails with one prompt naming the database path, and the file's content is checked
    // afterwards to be unchanged.
    QVERIFY(!app.startUp());
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.shown().at(0).text.contains(paths.settingsDatabase()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), foreign);
}

void TestStartUp::factoryMenuOnlyForExactIdentity_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("visible");
    // Both fields are compared case-sensitively: only the exact pair shows the menu.
    QTest::newRow("exact") << "WD-123"
                           << "factory-pc" << true;
    QTest::newRow("computer name case differs") << "WD-123"
                                                << "FACTORY-PC" << false;
    QTest::newRow("serial case differs") << "wd-123"
                                         << "factory-pc" << false;
    QTest::newRow("other machine") << "WD-999"
                                   << "factory-pc" << false;
}

void TestStartUp::factoryMenuOnlyForExactIdentity() {
    QFETCH(QString, serial);
    QFETCH(QString, computer);
    QFETCH(bool, visible);
    QTemporaryDir dir;
    QVERIFY(prepareFolder(dir, "NULL"));
    QFile ini(ProgramPaths(dir.path()).installSettings());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // One FactoryMachines entry in QSettings array form: size=1, and keys prefixed with the entry
    // number 1.
    ini.write("[FactoryMachines]\nsize=1\n1\\DriveSerial=WD-123\n1\\ComputerName=factory-pc\n");
    ini.close();

    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    prompter.setDefaultAnswer(PromptAnswer::No);
    TavrinApplication app(ProgramPaths(dir.path()), prompter, dialogs, [&] {
        return MachineIdentity{serial, computer};
    });
    QVERIFY(app.startUp());
    QCOMPARE(app.mainForm().Menu_InterCor->menuAction()->isVisible(), visible);
    // The right-click menu stays hidden in every row, factory machine or not.
    QVERIFY(!app.mainForm().Menu_MouseRightClick->menuAction()->isVisible());
}

void TestStartUp::shutDownStopsTheLink() {
    VkSimProcess sim;
    // The simulator starts without a --model argument.
    QVERIFY(sim.start());
    QTemporaryDir dir;
    QVERIFY(prepareFolder(dir, sim.portPath()));
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication app(ProgramPaths(dir.path()), prompter, dialogs, noFactory);
    QVERIFY(app.startUp());
    app.mainForm().show();
    QVERIFY(app.tools().isPortOpen());

    // close returns true: the window accepts closing. Afterwards the port is closed and both link
    // timers are stopped. Since nothing was measured, no question is asked.
    QVERIFY(app.mainForm().close());
    QVERIFY(!app.tools().isPortOpen());
    QVERIFY(!app.tools().handEachTimer().isActive());
    QVERIFY(!app.tools().handOtherOverTimerTimer().isActive());
    QVERIFY(prompter.shown().isEmpty()); // nothing measured: nothing asked
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
