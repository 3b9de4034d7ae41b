// Every command of the main window, started from each of its menu entries,
// tool bar buttons and command buttons, in the program as main() builds it:
// the real windows and dialogs, the simulator on a pseudo-terminal, the
// spreadsheet helper with LibreOffice. Each row is one way to start one
// command and checks what the command visibly did.
#include "analysis/StatisticsForm.h"
#include "archive/StationIdentity.h"
#include "checks/CheckInstrumentForm.h"
#include "checks/CheckStandardsForm.h"
#include "checks/ChecksForm.h"
#include "checks/InstrumentChecks.h"
#include "controlchart/ControlChartForm.h"
#include "documents/DocumentState.h"
#include "documents/LanguagePreference.h"
#include "documents/PrintInfoForm.h"
#include "documents/SettingsStore.h"
#include "documents/UserPreferences.h"
#include "history/HistoryForm.h"
#include "history/HistoryReadingsModel.h"
#include "link/ComSetForm.h"
#include "link/UartFrame.h"
#include "mainwindow/ChartView.h"
#include "mainwindow/MainForm.h"
#include "operations/DataAdjustWriteForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/MeasureCommand.h"
#include "operations/MeasureForm.h"
#include "operations/SysConfigDownloadForm.h"
#include "operations/UploadMessages.h"
#include "operations/WriteCorrectionDataForm.h"
#include "reports/CsvExport.h"
#include "reports/CsvExportForm.h"
#include "reports/PrintedReport.h"
#include "reports/ReportMessages.h"
#include "reports/SpreadsheetExport.h"
#include "shell/AboutForm.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindowCommands.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"
#include "table/MeasureColumns.h"
#include "table/RenameForm.h"
#include "table/TolSetForm.h"
#include "workbook/WorkbookClient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace MeasureColumns;

namespace {

// FactorySerial and FactoryComputer are written into install.ini as its one factory machine and
// are also what the identity callback hands to TavrinApplication, so the program finds the machine
// it runs on in that list.
const QString FactorySerial = QStringLiteral("FACTORY-SERIAL-7");
const QString FactoryComputer = QStringLiteral("factory-pc");
// The simulator is started with this many stored records and fillFromFile writes this many rows.
// Most cases compare row counts with it, for example 12 after an upload, 11 after deleting one
// row, 10 after deleting the two ticked rows.
constexpr int Records = 12;
// 180000 ms is three minutes: how long a report or export that goes through LibreOffice may take
// before its finished signal counts as missing.
constexpr int OfficeMs = 180000;

// Only the default program folder is looked at, not install.ini. Report and export cases branch on
// it: with LibreOffice they check the real file, without it they check the message that it is
// needed.
bool officeInstalled() {
    return QFileInfo(WorkbookClient::DefaultOfficeFolder + QStringLiteral("/soffice.bin")).exists();
}

// Without LibreOffice a report command only says that it is needed.
void expectOfficeNeeded(const std::function<void()>& run, const ScriptedPrompter& prompter) {
    // The command runs in full before its prompts are read. The joined texts are searched for the
    // phrase, so the message may be longer than the phrase.
    run();
    QVERIFY(prompter.texts().join(' ').contains("LibreOffice Calc is needed"));
}

// One program in a folder of its own, on a factory machine, with the
// simulator as its instrument.
struct Rig {
    // The simulated instrument. Its pseudo-terminal path becomes the stored port unless portClosed
    // is set.
    VkSimProcess sim;
    // Holds the program folder with data, Template, install.ini and the settings database. It is
    // removed when the rig goes out of scope.
    QTemporaryDir dir;
    // Answers and records every message box of the program. Cases read texts(), shown() and the
    // titles in it.
    ScriptedPrompter prompter;
    // Stands in for the file and print dialogs. choose() and choosePrintToFile() set what the next
    // dialog returns.
    ScriptedFileDialogs dialogs;
    // Built in start() only after the folder and settings exist. Members are destroyed in reverse
    // order, so this is destroyed before the dialogs, prompter, folder and simulator declared
    // above it. Being a unique_ptr, it can be reset and rebuilt, as scaleToReadings does.
    std::unique_ptr<TavrinApplication> app;

    // A closed port: the stored port is one that does not exist. No office:
    // install.ini points at a folder without LibreOffice.
    bool portClosed = false;
    // Both flags are read by start(), so they must be set before it is called. Otherwise they have
    // no effect.
    bool noOffice = false;

    // Returns false at the first step that fails, and callers wrap it in QVERIFY. The simulator
    // comes first because its port path goes into the settings store, and the store is written
    // before the application is built because start-up reads it.
    bool start() {
        // The model name VK300 is what waitForModel later waits for the link to report.
        if (!sim.start({"--model", "VK300", "--records", QString::number(Records)}))
            return false;
        // The source tree named by TAVRIN_SOURCE_DIR supplies the user manual and the two
        // spreadsheet templates. They are copied into data and Template under the temporary
        // folder, the layout the program looks for.
        const QString source = qEnvironmentVariable("TAVRIN_SOURCE_DIR");
        QDir folder(dir.path());
        folder.mkpath(QStringLiteral("data"));
        folder.mkpath(QStringLiteral("Template"));
        for (const char* file : {"data/UserManual.html", "Template/Output.xls", "Template/BOM.xls"})
            QFile::copy(source + QLatin1Char('/') + QLatin1String(file),
                        folder.filePath(QLatin1String(file)));
#ifdef TAVRIN_SHEET
        // When the build defines TAVRIN_SHEET, the spreadsheet helper is linked into the program
        // folder under the name tavrin-sheet, beside the templates.
        QFile::link(QStringLiteral(TAVRIN_SHEET), folder.filePath(QStringLiteral("tavrin-sheet")));
#endif
        // install.ini is written in the QSettings ini array form: size=1 and the keys of entry 1,
        // with the entry's number before a backslash.
        QFile ini(folder.filePath(QStringLiteral("data/install.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write(QStringLiteral("[FactoryMachines]\nsize=1\n1\\DriveSerial=%1\n"
                                 "1\\ComputerName=%2\n")
                      .arg(FactorySerial, FactoryComputer)
                      .toUtf8());
        // The [Office] section points the program at a no-office subfolder that is never created,
        // so it finds no LibreOffice there even when the default folder has one.
        if (noOffice)
            ini.write(QStringLiteral("[Office]\nProgramFolder=%1\n")
                          .arg(folder.filePath(QStringLiteral("no-office")))
                          .toUtf8());
        ini.close();
        {
            // The inner scope ends the store's lifetime before TavrinApplication opens the same
            // settings database. Record 1 of ComSet gets the port and record 1 of Tolerance gets
            // 2, the tolerance the chart band in scaleToReadings is drawn with.
            QString error;
            auto store = SettingsStore::open(ProgramPaths(dir.path()).settingsDatabase(), &error);
            const QString port = portClosed ? QStringLiteral("/dev/pts/424242") : sim.portPath();
            if (!store || !store->writeText(SettingsStore::ComSet, 1, port) ||
                !store->writeText(SettingsStore::Tolerance, 1, QStringLiteral("2")))
                return false;
        }
        // The callback returns the same serial and computer name as install.ini, so start-up sees
        // a factory machine.
        app = std::make_unique<TavrinApplication>(ProgramPaths(dir.path()), prompter, dialogs, [] {
            return MachineIdentity{FactorySerial, FactoryComputer};
        });
        // A start-up that fails makes start() return false before the window is shown.
        if (!app->startUp())
            return false;
        // The window must be exposed before tool bar buttons are clicked with QTest::mouseClick,
        // which sends the click to the button widget itself.
        form().show();
        return QTest::qWaitForWindowExposed(&form());
    }

    MainForm& form() {
        return app->mainForm();
    }
    MeasureTable& table() {
        return app->table();
    }
    // Data rows start at row 1, so one less than the first blank row is their count. With 12 rows
    // filled, the first blank row is 13 and this returns 12. An empty table returns 0.
    int dataRows() {
        return table().firstBlankRow() - 1;
    }

    // Rows in the table without the instrument: a file written beforehand.
    bool fillFromFile() {
        // A new row is appended whenever row r does not exist yet, since rows() counts from row 0.
        // Every row gets the same readings, 50, 90 and 95. The document is then marked Untitled
        // and modified, as after reading a file.
        MeasureTable& t = table();
        for (int r = 1; r <= Records; ++r) {
            if (r >= t.rows())
                t.appendRow();
            t.setText(r, No, QString::number(r));
            t.setText(r, Name, QStringLiteral("P%1").arg(r));
            t.setText(r, Value20, QStringLiteral("50.0"));
            t.setText(r, Value60, QStringLiteral("90.0"));
            t.setText(r, Value85, QStringLiteral("95.0"));
            t.setText(r, Sort, QStringLiteral("Sample"));
        }
        app->document().setKind(DocumentState::Kind::Untitled);
        app->document().setModified(true);
        // Row 3 is the current row in both fillFromFile and upload, so cases that act on the
        // current row always find data there.
        table().setCurrentCell(3, Name);
        return dataRows() == Records;
    }

    // The instrument's stored records in the table, row 3 the current row.
    bool upload() {
        // The link must have identified the instrument before Upload() can read it. Upload() is
        // called directly rather than through a control, and its messages are then cleared so they
        // cannot satisfy a case's own message checks.
        if (!waitForModel())
            return false;
        app->upload().Upload();
        prompter.clear();
        table().setCurrentCell(3, Name);
        return dataRows() == Records;
    }

    bool waitForModel() {
        // Polls for up to 5000 ms until the link reports the model the simulator was started with.
        return QTest::qWaitFor([&] { return app->link().InstrumentModel() == "VK300"; }, 5000);
    }

    // Runs `answer` on the modal dialog of type T as soon as it is shown
    // and `ready`. A dialog that talks to the instrument on opening waits
    // for the reply in an event loop of its own, and this poll may fire
    // inside it: `ready` is checked without waiting, so that the dialog's
    // wait can end before the answer is given.
    template <typename T>
    std::shared_ptr<bool> whenModal(std::function<void(T&)> answer,
                                    std::function<bool(T&)> ready = {}) {
        // The flag is shared with the timer's lambda and set before the answer runs. A case checks
        // it after run() to prove the dialog was seen at all.
        auto answered = std::make_shared<bool>(false);
        // The timer is parented to the application, not to the rig or the dialog, so it keeps
        // polling across dialogs that open and close. It deletes itself only once it has found its
        // dialog.
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, ready, answered] {
            // Only the active modal widget is looked at. A modal dialog of another type is passed
            // over, and polling goes on.
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog && (!ready || ready(*dialog))) {
                // The timer is stopped before the answer runs, because an answer that clicks
                // buttons or waits with QTRY spins the event loop and would otherwise re-enter
                // this lambda.
                poll->stop();
                poll->deleteLater();
                *answered = true;
                // The answer may close and delete the dialog, so the QPointer tells whether it
                // still exists before it is checked and rejected.
                QPointer<T> open(dialog);
                answer(*dialog);
                // A check that failed inside the dialog must not leave it
                // open: the command would wait for it until the time-out.
                if (open && open->isVisible() && QTest::currentTestFailed())
                    open->reject();
            }
        });
        poll->start();
        return answered;
    }

    // A path inside the temporary program folder.
    QString path(const QString& name) const {
        return dir.filePath(name);
    }
};

// How one row starts its command: a menu entry, a tool bar key or a button.
struct Start {
    // A Menu name is the action's object name, a Toolbar name is the key after "Toolbar1_", and a
    // Button name is the widget's object name.
    enum Kind { Menu, Toolbar, Button } kind;
    QString name;
};

// A failed QVERIFY here returns only from press, so its callers check QTest::currentTestFailed()
// afterwards.
void press(Rig& rig, const Start& start) {
    MainForm& form = rig.form();
    switch (start.kind) {
    case Start::Menu: {
        // Menu entries are triggered as actions, not clicked in an open menu. So a closed menu
        // does not stop them, but a disabled entry does.
        auto* entry = form.findChild<QAction*>(start.name);
        QVERIFY2(entry, qPrintable(start.name));
        // The command timer enables the file commands within a tick.
        QTRY_VERIFY2_WITH_TIMEOUT(entry->isEnabled(), qPrintable(start.name + " is disabled"),
                                  2000);
        entry->trigger();
        break;
    }
    case Start::Toolbar: {
        // The tool bar action is found by its prefixed name, and the tool button that shows it is
        // clicked, as a user would click it.
        QAction* action = form.findChild<QAction*>(QStringLiteral("Toolbar1_") + start.name);
        QVERIFY2(action, qPrintable(start.name));
        QWidget* button = form.Toolbar1->widgetForAction(action);
        QVERIFY2(button, qPrintable(start.name));
        // The button is waited for because whether it is shown can change after start-up. The
        // click is only given once it is visible.
        QTRY_VERIFY2_WITH_TIMEOUT(button->isVisible(), qPrintable(start.name + " is not shown"),
                                  2000);
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    // Buttons are checked once, without waiting. A case whose button is enabled later, such as
    // selectAll, waits for it before calling run.
    case Start::Button: {
        auto* button = form.findChild<QAbstractButton*>(start.name);
        QVERIFY2(button, qPrintable(start.name));
        // A disabled button fails the row rather than being clicked to no effect.
        QVERIFY2(button->isEnabled(), qPrintable(start.name + " is disabled"));
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    }
}

// What a command needs beforehand, how its dialogs are answered, and what
// must be seen afterwards. `run` presses the control.
struct CommandCase {
    // When set, command() uploads the simulator's records before the case runs, leaving Records
    // rows in the table with row 3 current.
    bool needsRows = false;
    // The case calls run to press the control. Some cases call it several times, for example to
    // toggle a setting or to reopen a window.
    std::function<void(Rig&, const std::function<void()>& run)> exercise;
};

// The titles of the main menus that can be opened now: by the menu bar,
// or by the menu itself, which is what the accessibility interface and
// the Alt keys reach.
QStringList enabledMenus(Rig& rig) {
    // There are six menus, so a count of 6 after an operation means every menu is open again.
    QStringList enabled;
    for (QMenu* menu : {rig.form().Menu_File, rig.form().Menu_Set, rig.form().Menu_Operate,
                        rig.form().Menu_Analysis, rig.form().Menu_Help, rig.form().Menu_InterCor})
        if (menu->menuAction()->isEnabled() || menu->isEnabled())
            enabled << menu->title();
    return enabled;
}

// What can still be started from the main window while an operation
// runs: the menus that open, the tool bar, and "Open File(O)" triggered
// past its closed menu, as its shortcut or an accessible action does.
QStringList startableDuringOperation(Rig& rig) {
    // An empty list means nothing could be started. Menu_Open counts as startable if triggering it
    // led to any new prompt or file dialog, or changed the window title.
    QStringList startable = enabledMenus(rig);
    if (rig.form().Toolbar1->isEnabled())
        startable << QStringLiteral("tool bar");
    const auto asked = rig.prompter.shown().size() + rig.dialogs.shown().size();
    const QString title = rig.form().windowTitle();
    rig.form().Menu_Open->trigger();
    if (rig.prompter.shown().size() + rig.dialogs.shown().size() != asked ||
        rig.form().windowTitle() != title)
        startable << rig.form().Menu_Open->objectName();
    return startable;
}

// The message must equal one prompter text exactly, spacing included. On failure all texts are
// printed, separated by " | ".
void expectMessage(Rig& rig, const QString& text) {
    QVERIFY2(rig.prompter.texts().contains(text),
             qPrintable(rig.prompter.texts().join(QStringLiteral(" | "))));
}

// The report commands: a PDF through LibreOffice, or the message that it
// is missing.
void printToFile(Rig& rig, const std::function<void()>& run, int expectedRows) {
    // The print dialog is scripted to print to this PDF before the command runs, both with and
    // without LibreOffice.
    const QString pdf = rig.path(QStringLiteral("report.pdf"));
    rig.dialogs.choosePrintToFile(pdf);
    if (!officeInstalled())
        return expectOfficeNeeded(run, rig.prompter);
    // The spy is created before run, so an emission during run is recorded too.
    QSignalSpy done(&rig.app->printedReport(), &PrintedReport::finished);
    run();
    // The report is asynchronous: right after the control is pressed it is still running and the
    // main window is disabled.
    QVERIFY(rig.app->printedReport().isRunning());
    QVERIFY(!rig.form().isEnabled()); // nothing else starts meanwhile
    QVERIFY(done.wait(OfficeMs));
    // The first argument of the first emission tells whether the report succeeded. On failure the
    // prompts are printed to show why.
    QVERIFY2(done.first().first().toBool(), qPrintable(rig.prompter.texts().join(' ')));
    // A PDF over 1000 bytes is taken as a written report, not an empty file.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(rig.form().isEnabled());
    QCOMPARE(rig.dataRows(), expectedRows); // the table is untouched
}

// Keyed by the command names used in Rows. A fresh map is built for each test, so no state in one
// case's lambdas carries over to the next.
std::map<QString, CommandCase> commandCases() {
    std::map<QString, CommandCase> c;
    // Uploads itself even though needsRows is false, so that it can first write a file with the
    // program's own save and then reopen it into a cleared table.
    c["open"] = {false, [](Rig& rig, auto run) {
                     // A file written by the program itself, then opened.
                     QVERIFY(rig.upload());
                     const QString file = rig.path(QStringLiteral("source"));
                     rig.dialogs.choose(file);
                     // Saved under the chosen name with ".vk" added, which is why the open dialog
                     // is then given file plus ".vk".
                     QVERIFY(rig.app->dataFiles().SaveDataFile(true));
                     ClearTable(rig.table());
                     rig.dialogs.choose(file + ".vk");
                     run();
                     // All twelve rows come back from the file, and the title names the opened
                     // file.
                     QCOMPARE(rig.dataRows(), Records);
                     QCOMPARE(rig.form().windowTitle(), "Tavrin - " + file + ".vk");
                 }};
    c["save"] = {true, [](Rig& rig, auto run) {
                     // The dialog is given a name without an extension, and the check reads the
                     // file with ".vk" added.
                     const QString file = rig.path(QStringLiteral("saved"));
                     rig.dialogs.choose(file);
                     run();
                     QFile written(file + ".vk");
                     QVERIFY(written.open(QIODevice::ReadOnly));
                     // The last row's name, in Latin-1, must be somewhere in the written bytes.
                     QVERIFY(
                         written.readAll().contains(rig.table().text(Records, Name).toLatin1()));
                     QVERIFY(!rig.app->document().isModified());
                     QCOMPARE(rig.form().windowTitle(), "Tavrin - " + file + ".vk");
                 }};
    // Save As is answered and checked the same way as Save, through a copy of the same case.
    c["saveAs"] = c["save"];
    c["printAll"] = {true, [](Rig& rig, auto run) { printToFile(rig, run, Records); }};
    c["printSelected"] = {true, [](Rig& rig, auto run) {
                              // Row 2 is ticked so the selected-rows report has a selection to
                              // print.
                              rig.table().setCheck(2, Sel, CellCheck::Ticked);
                              printToFile(rig, run, Records);
                          }};
    c["exit"] = {false, [](Rig& rig, auto run) {
                     // The model is waited for so that the port is open before exit. The case then
                     // checks that exit closed it.
                     QVERIFY(rig.waitForModel());
                     run();
                     // command() skips its final enabled check for exit, since the window is gone.
                     QVERIFY(!rig.form().isVisible());
                     QVERIFY(!rig.app->tools().isPortOpen());
                 }};
    c["tolerance"] = {true, [](Rig& rig, auto run) {
                          // The dialog is answered by typing 3.5 and saving. The new tolerance
                          // must then be both stored and shown on the main window's Label1.
                          auto answered = rig.whenModal<TolSetForm>([](TolSetForm& d) {
                              d.Text1->setText(QStringLiteral("3.5"));
                              QTest::mouseClick(d.SaveCommand, Qt::LeftButton);
                          });
                          run();
                          QVERIFY(*answered);
                          QCOMPARE(rig.app->tolerance().text(), QStringLiteral("3.5"));
                          QVERIFY(rig.form().Label1->text().contains(QStringLiteral("3.5")));
                      }};
    c["printInfo"] = {false, [](Rig& rig, auto run) {
                          auto answered = rig.whenModal<PrintInfoForm>([](PrintInfoForm& d) {
                              // Index 1 is the second field. Its saved text must reach both the
                              // stored print information and the matching info label on the main
                              // window.
                              d.Text1[1]->setText(QStringLiteral("ACME Coatings"));
                              QTest::mouseClick(d.SaveCommand, Qt::LeftButton);
                          });
                          run();
                          QVERIFY(*answered);
                          QCOMPARE(rig.app->printInfo().texts[1], QStringLiteral("ACME Coatings"));
                          QCOMPARE(rig.form().InfoLabel2[1]->text(),
                                   QStringLiteral("ACME Coatings"));
                      }};
    c["portSettings"] = {false, [](Rig& rig, auto run) {
                             QVERIFY(rig.waitForModel());
                             // Captured by reference: the answer runs while run() is still inside
                             // the modal dialog, so the local is still alive.
                             bool closedMeanwhile = false;
                             auto answered = rig.whenModal<ComSetForm>([&](ComSetForm& d) {
                                 // The port must be closed while the port dialog is open. After
                                 // saving, it must be open again and the instrument identified
                                 // anew.
                                 closedMeanwhile = !rig.app->tools().isPortOpen();
                                 QTest::mouseClick(d.SaveCommand, Qt::LeftButton);
                             });
                             run();
                             QVERIFY(*answered);
                             QVERIFY(closedMeanwhile);
                             QVERIFY(rig.app->tools().isPortOpen());
                             QVERIFY(rig.waitForModel());
                         }};
    c["measure"] = {false, [](Rig& rig, auto run) {
                        QVERIFY(rig.waitForModel());
                        run();
                        // The measure dialog stays open while the case runs, and no menu, tool bar
                        // button or open action may be startable meanwhile.
                        MeasureForm* dialog = rig.app->measure().measureForm();
                        QVERIFY(dialog);
                        QCOMPARE(startableDuringOperation(rig), QStringList());
                        // One single measurement adds the first row of the empty table and sends
                        // exactly one Measure frame to the simulator.
                        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
                        QTRY_COMPARE_WITH_TIMEOUT(rig.dataRows(), 1, 5000);
                        QCOMPARE(rig.sim.received(UartFrame::Code::Measure).size(), 1);
                        // Automatic measurement: its readings must stay in
                        // this table, so nothing may open another.
                        dialog->Text1->setText(QStringLiteral("0.5"));
                        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
                        QVERIFY(dialog->AutoMeasuring());
                        QTRY_VERIFY_WITH_TIMEOUT(rig.dataRows() >= 2, 10000);
                        QCOMPARE(startableDuringOperation(rig), QStringList());
                        // Closing the dialog must give back all six menus and the tool bar.
                        dialog->close();
                        QTRY_COMPARE(enabledMenus(rig).size(), 6);
                        QVERIFY(rig.form().Toolbar1->isEnabled());
                    }};
    c["upload"] = {false, [](Rig& rig, auto run) {
                       QVERIFY(rig.waitForModel());
                       // No menu may start a command that touches the table
                       // while the records come in.
                       QStringList enabledWhileReading = {QStringLiteral("not seen")};
                       // The signal fires during the upload, so the lambda samples what is
                       // startable while the records are being read.
                       QObject::connect(
                           &rig.app->upload(), &DataUploadCommand::recordPhaseStarted,
                           [&] { enabledWhileReading = startableDuringOperation(rig); });
                       run();
                       expectMessage(rig, UploadMessages::Succeeded);
                       QCOMPARE(rig.dataRows(), Records);
                       QCOMPARE(enabledWhileReading, QStringList());
                       QCOMPARE(enabledMenus(rig).size(), 6);
                   }};
    c["standardValues"] = {
        false, [](Rig& rig, auto run) {
            QVERIFY(rig.waitForModel());
            // The "not seen" value proves the answer ran, because it is replaced only inside the
            // dialog.
            QStringList startable = {QStringLiteral("not seen")};
            auto answered = rig.whenModal<WriteCorrectionDataForm>([&](WriteCorrectionDataForm& d) {
                // What is startable is sampled first, while the dialog is open, before it is
                // answered.
                startable = startableDuringOperation(rig);
                // The write button becomes enabled only after the dialog has finished talking to
                // the instrument, so it is waited for before the three values are entered.
                QTRY_VERIFY(d.WriteCommand->isEnabled());
                d.Text1[0]->setText(QStringLiteral("95.5"));
                d.Text1[1]->setText(QStringLiteral("98.1"));
                d.Text1[2]->setText(QStringLiteral("108.9"));
                QTest::mouseClick(d.WriteCommand, Qt::LeftButton);
                d.close();
            });
            run();
            QVERIFY(*answered);
            QCOMPARE(startable, QStringList());
            QCOMPARE(enabledMenus(rig).size(), 6);
            // The success message is matched exactly, including its leading and trailing spaces.
            expectMessage(rig, QStringLiteral("    Write standard value success!    "));
            // The frame may reach the simulator after the message, so its arrival is waited for.
            QTRY_COMPARE(rig.sim.received(UartFrame::Code::WriteStandard).size(), 1);
        }};
    c["calibration"] = {
        false, [](Rig& rig, auto run) {
            QVERIFY(rig.waitForModel());
            run();
            // Calibration must send one Calibrate frame, and the prompt that follows must carry
            // the program's prompt title.
            QTRY_COMPARE(rig.sim.received(UartFrame::Code::Calibrate).size(), 1);
            QCOMPARE(rig.prompter.shown().last().title, QStringLiteral("Gloss - Prompt"));
            // Recorded as an event of the instrument.
            const auto events = rig.app->checks()->store().open()->events(stationName());
            QVERIFY(events);
            QCOMPARE(events->size(), 1);
            QCOMPARE(events->first().kind, InstrumentEventKinds::Calibration);
            QVERIFY(events->first().succeeded);
        }};
    c["checkStandards"] = {
        false, [](Rig& rig, auto run) {
            // A standard is entered with a serial number and a certified value at index 1. After
            // saving, the grid lists one row.
            auto answered = rig.whenModal<CheckStandardsForm>([](CheckStandardsForm& d) {
                d.SerialNoText->setText(QStringLiteral("TILE-1"));
                d.ValueText[1]->setText(QStringLiteral("75.8"));
                QTest::mouseClick(d.SaveCommand, Qt::LeftButton);
                QCOMPARE(d.StandardsGrid->rowCount(), 1);
                d.close();
            });
            run();
            QVERIFY(*answered);
            const auto standards = rig.app->checks()->store().open()->standards();
            QVERIFY(standards);
            QCOMPARE(standards->size(), 1);
            // The stored standard keeps that value at index 1, as an optional double.
            QCOMPARE(standards->first().certified[1], std::optional<double>(75.8));
        }};
    c["checkInstrument"] = {
        false, [](Rig& rig, auto run) {
            QVERIFY(rig.waitForModel());
            // A standard valid from today for one year is saved first, so the check has a current
            // standard to measure against.
            CheckStandard tile;
            tile.serialNo = QStringLiteral("TILE-1");
            tile.certified = {33.4, 75.8, 125.0}; // the simulator's first three readings' means
            tile.issuedOn = QDate::currentDate();
            tile.expiresOn = QDate::currentDate().addYears(1);
            QVERIFY(rig.app->checks()->store().open()->save(tile, QString(),
                                                            QDateTime::currentDateTimeUtc()));
            const int rowsBefore = rig.dataRows();
            auto answered = rig.whenModal<CheckInstrumentForm>([](CheckInstrumentForm& d) {
                // The check is started directly in the dialog, and it must record its result
                // before the dialog is closed.
                d.CheckCommandClick();
                QVERIFY(d.recorded());
                d.close();
            });
            run();
            QVERIFY(*answered);
            // The check takes three readings, one Measure frame each.
            QCOMPARE(rig.sim.received(UartFrame::Code::Measure).size(), 3);
            // The check's readings stay out of the measurement table.
            QCOMPARE(rig.dataRows(), rowsBefore);
            // After a recorded check, the next due check is known and names the standard used.
            QVERIFY(rig.app->checks()->due().isValid());
            QVERIFY(rig.app->checks()->due().text().contains(QLatin1String("TILE-1")));
        }};
    c["checks"] = {false, [](Rig& rig, auto run) {
                       // A fresh folder has no recorded checks: the grid is empty and export is
                       // disabled.
                       auto answered = rig.whenModal<ChecksForm>([](ChecksForm& d) {
                           QCOMPARE(d.ChecksGrid->rowCount(), 0);
                           QVERIFY(!d.ExportCommand->isEnabled());
                           d.close();
                       });
                       run();
                       QVERIFY(*answered);
                   }};
    c["zeroCorrection"] = {
        false, [](Rig& rig, auto run) {
            QVERIFY(rig.waitForModel());
            run();
            // Zero correction must send one ZeroCorrect frame and end with a prompt of the
            // program's prompt title.
            QTRY_COMPARE(rig.sim.received(UartFrame::Code::ZeroCorrect).size(), 1);
            QCOMPARE(rig.prompter.shown().last().title, QStringLiteral("Gloss - Prompt"));
        }};
    c["configuration"] = {false, [](Rig& rig, auto run) {
                              QVERIFY(rig.waitForModel());
                              // The entry shows for the three-angle model within a tick.
                              QTRY_VERIFY(rig.form().Menu_DownloadConfig->isVisible());
                              QString shownStandard;
                              QStringList startable = {QStringLiteral("not seen")};
                              auto answered = rig.whenModal<SysConfigDownloadForm>(
                                  [&](SysConfigDownloadForm& d) {
                                      startable = startableDuringOperation(rig);
                                      shownStandard = d.Text1[1]->text();
                                      QTest::mouseClick(d.Command2, Qt::LeftButton);
                                  },
                                  [](SysConfigDownloadForm& d) {
                                      // The configuration read on opening has been shown.
                                      return !d.Text1[1]->text().isEmpty() &&
                                             d.Command2->isEnabled();
                                  });
                              run();
                              QVERIFY(*answered);
                              QCOMPARE(startable, QStringList());
                              QVERIFY(rig.sim.received(UartFrame::Code::ReadConfig).size() >= 1);
                              bool number = false;
                              shownStandard.toDouble(&number);
                              QVERIFY2(number, qPrintable(shownStandard));
                          }};
    c["adjustmentFactors"] = {
        false, [](Rig& rig, auto run) {
            QVERIFY(rig.waitForModel());
            // Every confirmation prompt during this case is answered Yes.
            rig.prompter.setDefaultAnswer(PromptAnswer::Yes);
            QStringList startable = {QStringLiteral("not seen")};
            auto answered = rig.whenModal<DataAdjustWriteForm>([&](DataAdjustWriteForm& d) {
                startable = startableDuringOperation(rig);
                // The field and button at index 1 belong together. The frame expected below is the
                // factor frame code at offset 1 from FirstFactor.
                d.Text1[1]->setText(QStringLiteral("1.0"));
                QTest::mouseClick(d.Command1[1], Qt::LeftButton);
                d.close();
            });
            run();
            QVERIFY(*answered);
            QCOMPARE(startable, QStringList());
            QTRY_COMPARE(rig.sim.received(UartFrame::Code::FirstFactor + 1).size(), 1);
            // The completion message is matched exactly, including its padding spaces.
            expectMessage(rig, QStringLiteral("    因子调整系数写入已完成！    "));
        }};
    c["userManual"] = {false, [](Rig& rig, auto run) {
                           run();
                           // The help window is looked for among the main window's children after
                           // the command.
                           auto* help = rig.form().findChild<HelpWindow*>();
                           QVERIFY(help);
                           QTRY_VERIFY(help->isVisible());
                           // Non-empty text shows that the copied user manual was loaded into the
                           // browser.
                           QVERIFY(!help->Browser->toPlainText().isEmpty());
                       }};
    c["about"] = {false, [](Rig& rig, auto run) {
                      QString title;
                      // The title is read before OK is pressed, since the dialog may be gone
                      // afterwards.
                      auto answered = rig.whenModal<frmAbout>([&](frmAbout& d) {
                          title = d.lblTitle->text();
                          QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                      });
                      run();
                      QVERIFY(*answered);
                      QVERIFY2(title.contains(QStringLiteral("Tavrin")), qPrintable(title));
                  }};
    c["rename"] = {true, [](Rig& rig, auto run) {
                       // Rename acts on the current row, row 3, set by upload().
                       auto answered = rig.whenModal<RenameForm>([](RenameForm& d) {
                           d.Text1->setText(QStringLiteral("Panel 3"));
                           QTest::mouseClick(d.SaveCommand, Qt::LeftButton);
                       });
                       run();
                       QVERIFY(*answered);
                       QCOMPARE(rig.table().text(3, Name), QStringLiteral("Panel 3"));
                   }};
    c["deleteRow"] = {true, [](Rig& rig, auto run) {
                          // The name of row 4 is read first: after row 3 is deleted, the rows
                          // below move up one, so row 3 must then hold it.
                          const QString below = rig.table().text(4, Name);
                          // The delete confirmation is answered Yes.
                          rig.prompter.setDefaultAnswer(PromptAnswer::Yes);
                          run();
                          QCOMPARE(rig.dataRows(), Records - 1);
                          QCOMPARE(rig.table().text(3, Name), below);
                      }};
    c["setStandard"] = {true, [](Rig& rig, auto run) {
                            run();
                            // The current row becomes the standard sample (Sort TYPE), and its own
                            // result is OK.
                            QCOMPARE(rig.table().text(3, Sort), QStringLiteral("TYPE"));
                            QCOMPARE(rig.table().text(3, Result), QStringLiteral("OK"));
                        }};
    c["export"] = {true, [](Rig& rig, auto run) {
                       // Rows 2 and 5 are ticked so the export has a selection.
                       rig.table().setCheck(2, Sel, CellCheck::Ticked);
                       rig.table().setCheck(5, Sel, CellCheck::Ticked);
                       const QString file = rig.path(QStringLiteral("export.xls"));
                       rig.dialogs.choose(file);
                       if (!officeInstalled())
                           return expectOfficeNeeded(run, rig.prompter);
                       // The spy is set up before run, because the export finishes asynchronously
                       // through LibreOffice.
                       QSignalSpy done(&rig.app->spreadsheetExport(), &SpreadsheetExport::finished);
                       run();
                       QVERIFY(done.wait(OfficeMs));
                       QVERIFY2(done.first().first().toBool(),
                                qPrintable(rig.prompter.texts().join(' ')));
                       expectMessage(rig, ReportMessages::ExportCompleted);
                       // An exported file over 1000 bytes is taken as written, and the table keeps
                       // all its rows.
                       QVERIFY(QFileInfo(file).size() > 1000);
                       QCOMPARE(rig.dataRows(), Records);
                   }};
    c["exportCsv"] = {
        true, [](Rig& rig, auto run) {
            // With row 2 ticked, the dialog must offer the ticked rows first. The answer still
            // picks all rows, so every record is written.
            rig.table().setCheck(2, Sel, CellCheck::Ticked);
            const QString file = rig.path(QStringLiteral("readings.csv"));
            rig.dialogs.choose(file);
            // Set inside the answer and checked after run(): whether the ticked-rows option was
            // preselected.
            bool offeredTicked = false;
            auto answered = rig.whenModal<CsvExportForm>([&](CsvExportForm& d) {
                offeredTicked = d.TickedRowsOption->isChecked();
                QTest::mouseClick(d.AllRowsOption, Qt::LeftButton);
                QTest::mouseClick(d.ExportCommand, Qt::LeftButton);
            });
            run();
            QVERIFY(*answered);
            QVERIFY(offeredTicked); // a row is ticked: those rows come first
            expectMessage(rig, CsvExport::exportedMessage(Records, file));
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = written.readAll().split('\n');
            // For 12 records: the header, 12 rows, and one empty piece after the final newline
            // give 14 pieces.
            QCOMPARE(lines.size(), Records + 2); // header, the rows, and after the last CR LF
            QVERIFY(lines[0].startsWith("NO.,SEL,Name,"));
            // Every uploaded record carries the moment it reached the PC, a
            // moment of the last few minutes.
            const QDateTime now = QDateTime::currentDateTime();
            for (int r = 1; r <= Records; ++r) {
                // The arrival time is the last comma-separated field of each record line, in ISO
                // format with milliseconds.
                const QString arrival = QString::fromUtf8(lines[r].trimmed()).section(',', -1);
                const QDateTime when = QDateTime::fromString(arrival, Qt::ISODateWithMs);
                QVERIFY2(when.isValid(), lines[r].constData());
                // The time must be valid, not in the future, and less than 600 seconds old.
                QVERIFY2(when <= now && when.secsTo(now) < 600, lines[r].constData());
            }
            // Piece 2 is the second record. It starts with its number and then 1, because row 2 is
            // ticked.
            QVERIFY(lines[2].startsWith("2,1,")); // row 2 ticked
            QCOMPARE(rig.dataRows(), Records);
        }};
    c["statistics"] = {true, [](Rig& rig, auto run) {
                           run();
                           // The statistics window is held by the application and must be
                           // non-modal, so the main window stays usable beside it.
                           StatisticsForm* form = rig.app->statisticsForm();
                           QVERIFY(form);
                           QTRY_VERIFY(form->isVisible());
                           QVERIFY(!form->isModal());
                           // Column 60°, line n: every uploaded record has a 60° reading.
                           QCOMPARE(form->FiguresGrid->item(0, 1)->text(),
                                    QString::number(Records));
                           // The main window stays usable, and the window follows new readings.
                           QVERIFY(rig.form().isEnabled());
                           // A new record with three readings is taken through the intake. The 60°
                           // count must then rise from 12 to 13.
                           rig.app->intake().TakeRecord({500, 600, 700}, true);
                           QTRY_COMPARE_WITH_TIMEOUT(form->FiguresGrid->item(0, 1)->text(),
                                                     QString::number(Records + 1), 5000);
                           // Starting it again brings the same window back.
                           form->close();
                           // Started again after closing, it must give back the same window object
                           // and show it.
                           run();
                           QCOMPARE(rig.app->statisticsForm(), form);
                           QTRY_VERIFY(form->isVisible());
                       }};
    c["controlChart"] = {true, [](Rig& rig, auto run) {
                             run();
                             // The chart window is held by the application, so reopening finds the
                             // same object.
                             ControlChartForm* form = rig.app->controlChartForm();
                             QVERIFY(form);
                             QTRY_VERIFY(form->isVisible());
                             QVERIFY(!form->isModal());
                             // 60° individuals: a point for every uploaded record.
                             QCOMPARE(int(form->result().points.x.size()), Records);
                             QVERIFY(form->result().limits);
                             const double centre = form->result().limits->centre;
                             // A new reading is charted against the limits held.
                             QVERIFY(rig.form().isEnabled());
                             // A new record adds a 13th point, and the centre line keeps the value
                             // computed before it.
                             rig.app->intake().TakeRecord({500, 600, 700}, true);
                             QTRY_COMPARE_WITH_TIMEOUT(int(form->result().points.x.size()),
                                                       Records + 1, 5000);
                             QCOMPARE(form->result().limits->centre, centre);
                             form->close();
                             run();
                             QCOMPARE(rig.app->controlChartForm(), form);
                             QTRY_VERIFY(form->isVisible());
                         }};
    c["history"] = {
        true, [](Rig& rig, auto run) {
            // The history window loads its range asynchronously, so its total is waited for for up
            // to 10 s.
            run();
            HistoryForm* form = rig.app->historyForm();
            QVERIFY(form);
            QTRY_VERIFY(form->isVisible());
            QVERIFY(!form->isModal());
            // The uploaded records were archived today: the
            // default range (the last 30 days) finds them.
            QTRY_COMPARE_WITH_TIMEOUT(form->model().total(), qint64(Records), 10000);
            // Archived readings carry their own row names, starting with S001, not the table's
            // names.
            QCOMPARE(form->model().readings().first().rowName, QStringLiteral("S001"));
            // Open as Table asks about the upload's unsaved rows first.
            rig.table().setText(1, Name, QStringLiteral("renamed"));
            // No answers the save question, so the renamed row is not saved before the table is
            // replaced.
            rig.prompter.script(PromptAnswer::No);
            form->openAsTable();
            // The table is reloaded from the history, so row 1's archived name comes back, with
            // all records and an Untitled document.
            QTRY_COMPARE_WITH_TIMEOUT(rig.table().text(1, Name), QStringLiteral("S001"), 10000);
            QVERIFY(rig.prompter.texts().contains(QStringLiteral("Whether to save the changes?")));
            QCOMPARE(rig.dataRows(), Records);
            QCOMPARE(rig.app->document().kind(), DocumentState::Kind::Untitled);
            // Starting it again brings the same window back.
            form->close();
            run();
            QCOMPARE(rig.app->historyForm(), form);
            QTRY_VERIFY(form->isVisible());
        }};
    c["scaleToReadings"] = {
        true, [](Rig& rig, auto run) {
            // The chart scene under Picture4 is read directly, and the helpers below sample it
            // before and after each toggle.
            const ChartScene* scene = rig.form().Picture4->scene();
            QVERIFY(scene);
            const auto yLabels = [scene] {
                QStringList texts;
                for (const ChartLabel& label : scene->LabelY)
                    texts << label.text;
                return texts;
            };
            const auto visibleMarkers = [scene](int angle) {
                QList<QRectF> markers;
                // Markers are taken from index 1 on, and only visible ones are kept. Their count
                // is compared with Records below.
                for (size_t k = 1; k < scene->series[size_t(angle)].markers.size(); ++k)
                    if (scene->series[size_t(angle)].markers[k].visible)
                        markers << scene->series[size_t(angle)].markers[k].rect;
                return markers;
            };
            // How much of the chart's height the readings take.
            const auto markerSpread = [&] {
                // Start values of ±1e9 let the first marker set both ends. With no visible markers
                // the result is -2e9.
                double top = 1e9, bottom = -1e9;
                for (int a = 0; a < ChartAngleCount; ++a)
                    for (const QRectF& m : visibleMarkers(a)) {
                        top = std::min(top, m.center().y());
                        bottom = std::max(bottom, m.center().y());
                    }
                return bottom - top;
            };
            const auto referencesShown = [scene] {
                int shown = 0;
                for (const ChartReference& ref : scene->references)
                    shown += int(ref.lineVisible) + int(ref.bandVisible);
                return shown;
            };
            // The preference file path is needed both to check where it lies and to read the
            // stored switch after each toggle.
            const QString preferences = ProgramPaths(rig.dir.path()).userPreferences();
            // Row 3, the current row, becomes the standard sample.
            rig.form().Menu_SetType->trigger();
            QCOMPARE(rig.table().text(3, Sort), QStringLiteral("TYPE"));
            const QStringList fullScale = yLabels();
            const double spreadFromZero = markerSpread();
            // Before scaling the axis starts at 0 and no references are drawn. These values are
            // kept for the exact comparison after switching back.
            QCOMPARE(fullScale.first(), QStringLiteral("0"));
            QCOMPARE(referencesShown(), 0);

            // The first run switches scaling on: the entry is checked and the axis's lowest label
            // is above 0.
            run();
            QVERIFY(rig.form().Menu_ScaleToReadings->isChecked());
            // The uploaded readings lie between 40 and 115: the axis no longer
            // starts at 0, and they fill more of the chart's height.
            QVERIFY2(yLabels().first().toDouble() > 0, qPrintable(yLabels().join(' ')));
            // Scaling must stretch the readings to more than 1.3 times the height they took on the
            // full scale.
            QVERIFY2(markerSpread() > 1.3 * spreadFromZero,
                     qPrintable(QStringLiteral("%1 %2").arg(markerSpread()).arg(spreadFromZero)));
            // The x axis's vertical centre in scene coordinates, where y grows downwards. Each
            // marker must lie above it and below MaskLine[3].
            const double xAxis = scene->LineX.top() + scene->LineX.height() / 2;
            for (int a = 0; a < ChartAngleCount; ++a) {
                const QList<QRectF> markers = visibleMarkers(a);
                QCOMPARE(markers.size(), Records);
                for (const QRectF& m : markers)
                    QVERIFY(m.center().y() < xAxis && m.center().y() > scene->MaskLine[3].y1());
                // The standard sample's dashed line runs through its marker,
                // inside its band of the tolerance 2.
                const ChartReference& ref = scene->references[size_t(a)];
                QVERIFY(ref.lineVisible && ref.bandVisible);
                // Index 2 among the visible markers is row 3's marker. The dashed line must pass
                // through its centre within 1e-6, with the band straddling the line.
                QVERIFY(qAbs(ref.line.y1() - markers[2].center().y()) < 1e-6);
                QVERIFY(ref.band.top() < ref.line.y1() && ref.band.bottom() > ref.line.y1());
            }
            // Kept apart from the settings store, beside it in this portable folder.
            QCOMPARE(QFileInfo(preferences).absolutePath(),
                     QFileInfo(ProgramPaths(rig.dir.path()).settingsDatabase()).absolutePath());
            // The switch is stored in the user preferences as on.
            QVERIFY(UserPreferences(preferences).scaleToReadings());

            // The second run switches it off. Labels, spread and references must equal the values
            // before scaling, and the stored switch must be off.
            run();
            QVERIFY(!rig.form().Menu_ScaleToReadings->isChecked());
            QCOMPARE(yLabels(), fullScale);
            QCOMPARE(markerSpread(), spreadFromZero);
            QCOMPARE(referencesShown(), 0);
            QVERIFY(!UserPreferences(preferences).scaleToReadings());

            // Switched on, it is on again at the next start.
            run();
            rig.app.reset();
            rig.app = std::make_unique<TavrinApplication>(
                ProgramPaths(rig.dir.path()), rig.prompter, rig.dialogs, [] {
                    return MachineIdentity{FactorySerial, FactoryComputer};
                });
            QVERIFY(rig.app->startUp());
            // The new application reads the stored preference, so the entry is checked at start.
            QVERIFY(rig.form().Menu_ScaleToReadings->isChecked());
        }};
    c["deleteSelected"] = {true, [](Rig& rig, auto run) {
                               // Rows 2 and 5 are ticked and the delete confirmation is answered
                               // Yes, so exactly two rows go.
                               rig.table().setCheck(2, Sel, CellCheck::Ticked);
                               rig.table().setCheck(5, Sel, CellCheck::Ticked);
                               rig.prompter.setDefaultAnswer(PromptAnswer::Yes);
                               run();
                               QCOMPARE(rig.dataRows(), Records - 2);
                           }};
    // A language entry stores the choice and says when it applies; the
    // window keeps its texts until the next start.
    const auto languageCase = [](Language language) {
        return CommandCase{
            false, [language](Rig& rig, auto run) {
                // The menu title is read before the command, to prove afterwards that the window
                // kept its texts.
                const QString setTitle = rig.form().Menu_Set->title();
                run();
                expectMessage(rig, QStringLiteral("The language applies after a "
                                                  "restart of the program."));
                // The choice is read back from the user preferences file.
                QCOMPARE(LanguagePreference::read(ProgramPaths(rig.dir.path()).userPreferences()),
                         language);
                // Exactly one language entry is checked: the one that matches the chosen language.
                for (const auto& [entry, entryLanguage] : rig.app->languageMenu().entries())
                    QCOMPARE(entry->isChecked(), entryLanguage == language);
                QCOMPARE(rig.form().Menu_Set->title(), setTitle);
            }};
    };
    c["languageOriginal"] = languageCase(Language::Original);
    c["languageEnglish"] = languageCase(Language::English);
    c["languageChinese"] = languageCase(Language::SimplifiedChinese);
    c["selectAll"] = {true, [](Rig& rig, auto run) {
                          // Check1 is waited for because press() tests a button's enabled state
                          // only once.
                          QTRY_VERIFY(rig.form().Check1->isEnabled());
                          run();
                          // Every data row must be ticked in the Sel column.
                          for (int r = 1; r <= Records; ++r)
                              QCOMPARE(rig.table().check(r, Sel), CellCheck::Ticked);
                      }};
    return c;
}

// Every way to start a command: (how, control, command).
struct Row {
    // C strings keep Rows a constant array. control is an object name for menus and buttons, or a
    // tool bar key, and it also serves as the data tag in command_data.
    Start::Kind kind;
    const char* control;
    const char* command;
};
// Each command must be a key of commandCases(). everyControlHasARow checks that before any command
// row runs.
const Row Rows[] = {
    {Start::Menu, "Menu_Open", "open"},
    {Start::Toolbar, "Open", "open"},
    {Start::Menu, "Menu_Save", "save"},
    {Start::Toolbar, "Save", "save"},
    {Start::Menu, "Menu_SaveAs", "saveAs"},
    {Start::Menu, "Menu_ExportCsv", "exportCsv"},
    {Start::Toolbar, "SaveAs", "saveAs"},
    {Start::Menu, "Menu_Print", "printAll"},
    {Start::Toolbar, "Print", "printAll"},
    {Start::Menu, "Menu_Exit", "exit"},
    {Start::Menu, "Menu_Tol", "tolerance"},
    {Start::Toolbar, "TolSet", "tolerance"},
    {Start::Menu, "Menu_PrintInfo", "printInfo"},
    {Start::Toolbar, "PrintSet", "printInfo"},
    {Start::Menu, "Menu_ComSet", "portSettings"},
    {Start::Menu, "Menu_LanguageOriginal", "languageOriginal"},
    {Start::Menu, "Menu_LanguageEnglish", "languageEnglish"},
    {Start::Menu, "Menu_LanguageChinese", "languageChinese"},
    {Start::Toolbar, "UartCom", "portSettings"},
    {Start::Menu, "Menu_Measure", "measure"},
    {Start::Menu, "Menu_DataToPc", "upload"},
    {Start::Toolbar, "UpDataToPC", "upload"},
    {Start::Button, "DataToPCCommand", "upload"},
    {Start::Menu, "Menu_ValueWrite", "standardValues"},
    {Start::Toolbar, "WriteStdValue", "standardValues"},
    {Start::Menu, "Menu_Correction", "calibration"},
    {Start::Toolbar, "CorrectionButton", "calibration"},
    {Start::Menu, "Menu_DownloadConfig", "configuration"},
    {Start::Menu, "Menu_Statistics", "statistics"},
    {Start::Menu, "Menu_History", "history"},
    {Start::Menu, "Menu_Checks", "checks"},
    {Start::Menu, "Menu_CheckStandards", "checkStandards"},
    {Start::Menu, "Menu_CheckInstrument", "checkInstrument"},
    {Start::Menu, "Menu_ControlChart", "controlChart"},
    {Start::Menu, "Menu_ScaleToReadings", "scaleToReadings"},
    {Start::Menu, "Menu_HelpInfo", "userManual"},
    {Start::Menu, "Menu_About", "about"},
    {Start::Menu, "Menu_Rename", "rename"},
    {Start::Menu, "Menu_Del", "deleteRow"},
    {Start::Menu, "Menu_SetType", "setStandard"},
    {Start::Menu, "Menu_ZeroCor", "zeroCorrection"},
    {Start::Menu, "Menu_DataAdjust", "adjustmentFactors"},
    {Start::Button, "Command1", "export"},
    {Start::Button, "DeleteSelectCommand", "deleteSelected"},
    {Start::Button, "Command3", "printSelected"},
    {Start::Button, "Check1", "selectAll"},
};

} // namespace

// Qt Test runs each private slot as a test. Each _data slot supplies the rows of the slot with the
// same name.
class TestEveryCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasARow();
    void command_data();
    void command();
    void commandInAnAwkwardState_data();
    void commandInAnAwkwardState();
};

// A menu entry, tool bar button or button added later without a row here
// fails this test.
void TestEveryCommand::everyControlHasARow() {
    // The full program is started so its real actions and buttons can be listed.
    Rig rig;
    QVERIFY(rig.start());
    QSet<QString> covered;
    for (const Row& row : Rows)
        covered.insert(QLatin1String(row.control));

    QStringList missing;
    MainForm& form = rig.form();
    for (QAction* action : form.findChildren<QAction*>()) {
        const QString name = action->objectName();
        // Separators, actions that open submenus, and unnamed actions are skipped. Only Menu_ and
        // Toolbar1_ actions are compared with Rows.
        if (action->isSeparator() || action->menu() || name.isEmpty())
            continue;
        const QString key =
            name.startsWith(QLatin1String("Toolbar1_")) ? action->data().toString() : name;
        if (name.startsWith(QLatin1String("Menu_")) ||
            name.startsWith(QLatin1String("Toolbar1_"))) {
            if (!covered.contains(key))
                missing << name;
        }
    }
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        // Buttons of the chart area are blank blocks, not commands; Qt's
        // own buttons (the menu bar's overflow) start nothing of ours.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            name == QLatin1String("Command4") || name == QLatin1String("Command5") ||
            qobject_cast<QToolBar*>(button->parent()))
            continue;
        if (!covered.contains(name))
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));

    // Each control starts a command the shell knows, and every command has a way to start it.
    const auto cases = commandCases();
    for (const Row& row : Rows)
        QVERIFY2(cases.count(QLatin1String(row.command)), row.command);
    for (const auto& command : rig.app->commands().commands())
        QVERIFY(command.menuEntry || command.button || !command.toolbarKey.isEmpty());
}

void TestEveryCommand::command_data() {
    // The kind is stored as int, a type QTest columns take without registering the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("command");
    for (const Row& row : Rows)
        QTest::newRow(row.control) << int(row.kind) << QString::fromLatin1(row.control)
                                   << QString::fromLatin1(row.command);
}

void TestEveryCommand::command() {
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(QString, command);
    // cases.at throws for an unknown command, which everyControlHasARow rules out.
    const auto cases = commandCases();
    const CommandCase& theCase = cases.at(command);

    // Each row starts its own program in its own folder, so no row sees another's files, settings
    // or simulator.
    Rig rig;
    QVERIFY(rig.start());
    if (theCase.needsRows)
        QVERIFY(rig.upload());
    // Prompts from start-up and the upload are cleared, so the case sees only its command's
    // messages.
    rig.prompter.clear();
    const Start start{Start::Kind(kind), control};
    theCase.exercise(rig, [&] { press(rig, start); });
    // After a failure the final check is skipped, so only the first failure is reported.
    if (QTest::currentTestFailed())
        return;
    // Whatever the command did, the program is still there to use.
    if (command != QLatin1String("exit"))
        QVERIFY(rig.form().isEnabled());
}

// Commands where they cannot do their work: each ends with a message that
// says why, the program stays usable and the table keeps every row.
void TestEveryCommand::commandInAnAwkwardState_data() {
    // state is one of rows (rows but none ticked), empty, portClosed, noOffice or unwritable.
    // message is a part of the expected message text.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    const QString noSelection = QStringLiteral("    No selected content!    ");
    const QString portNotOpen = QStringLiteral("Communication port is not open!");
    const QString noOffice =
        QStringLiteral("LibreOffice Calc is needed for the export and the report");
    QTest::newRow("export, nothing ticked") << int(Start::Button) << "Command1"
                                            << "rows" << noSelection;
    QTest::newRow("report, nothing ticked") << int(Start::Button) << "Command3"
                                            << "rows" << noSelection;
    QTest::newRow("delete, nothing ticked") << int(Start::Button) << "DeleteSelectCommand"
                                            << "rows" << noSelection;
    QTest::newRow("export, empty table") << int(Start::Button) << "Command1"
                                         << "empty" << noSelection;
    QTest::newRow("upload, port closed") << int(Start::Toolbar) << "UpDataToPC"
                                         << "portClosed" << portNotOpen;
    QTest::newRow("calibration, port closed") << int(Start::Toolbar) << "CorrectionButton"
                                              << "portClosed" << portNotOpen;
    QTest::newRow("export, no office") << int(Start::Button) << "Command1"
                                       << "noOffice" << noOffice;
    QTest::newRow("report, no office") << int(Start::Button) << "Command3"
                                       << "noOffice" << noOffice;
    QTest::newRow("print all, no office") << int(Start::Menu) << "Menu_Print"
                                          << "noOffice" << noOffice;
    QTest::newRow("save, folder not writable") << int(Start::Menu) << "Menu_Save"
                                               << "unwritable" << QStringLiteral("was not saved");
    QTest::newRow("export, folder not writable")
        << int(Start::Button) << "Command1"
        << "unwritable" << QStringLiteral("Data export failed!");
    QTest::newRow("CSV, empty table") << int(Start::Menu) << "Menu_ExportCsv"
                                      << "empty" << CsvExport::noRowsMessage();
    QTest::newRow("CSV, folder not writable") << int(Start::Menu) << "Menu_ExportCsv"
                                              << "unwritable" << QStringLiteral("was not saved");
}

void TestEveryCommand::commandInAnAwkwardState() {
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(QString, state);
    QFETCH(QString, message);
    // Without LibreOffice the export stops at the office message before writing, so this row could
    // not reach the folder.
    if (state == QLatin1String("unwritable") && control == QLatin1String("Command1") &&
        !officeInstalled())
        QSKIP("the export needs LibreOffice to get as far as the file");

    Rig rig;
    // Both flags are set before start(), which is what reads them.
    rig.portClosed = state == QLatin1String("portClosed");
    rig.noOffice = state == QLatin1String("noOffice");
    QVERIFY(rig.start());
    // Rows come from fillFromFile, not an upload, so the rows exist even when the port is closed.
    const int rows = state == QLatin1String("empty") ? 0 : Records;
    if (rows > 0)
        QVERIFY(rig.fillFromFile());
    // Row 2 is ticked so these commands get past the selection check to the step meant to fail.
    if (state == QLatin1String("noOffice") || state == QLatin1String("unwritable"))
        rig.table().setCheck(2, Sel, CellCheck::Ticked);
    // Waiting for the start-up prompt before clearing keeps it out of the texts checked below.
    if (state == QLatin1String("portClosed"))
        QTRY_VERIFY(!rig.prompter.shown().isEmpty()); // the offer to set the port
    rig.prompter.clear();
    // A place nobody may write, root included.
    rig.dialogs.choose(QStringLiteral("/proc/tavrin-test/table"));
    // The print dialog is aimed at never.pdf, which must still not exist at the end.
    rig.dialogs.choosePrintToFile(rig.path(QStringLiteral("never.pdf")));

    // The spy exists before the press, so an export that finishes during it is still counted.
    QSignalSpy exported(&rig.app->spreadsheetExport(), &SpreadsheetExport::finished);
    std::shared_ptr<bool> rowsAnswered;
    // Only a CSV export with rows opens the options dialog. With an empty table the message comes
    // without it.
    if (control == QLatin1String("Menu_ExportCsv") && rows > 0)
        rowsAnswered = rig.whenModal<CsvExportForm>(
            [](CsvExportForm& d) { QTest::mouseClick(d.ExportCommand, Qt::LeftButton); });
    press(rig, Start{Start::Kind(kind), control});
    if (rowsAnswered)
        QVERIFY(*rowsAnswered);
    if (QTest::currentTestFailed())
        return;
    // Only an export still running asynchronously is waited for. Commands that stopped early have
    // nothing to wait on.
    if (rig.app->spreadsheetExport().isRunning())
        QVERIFY(exported.wait(OfficeMs));
    // The expected text may be part of a longer message, so it is looked for in the joined texts.
    QVERIFY2(rig.prompter.texts().join(' ').contains(message),
             qPrintable(rig.prompter.texts().join(QStringLiteral(" | "))));
    // The command must leave every row in place, 0 for an empty table and 12 otherwise.
    QCOMPARE(rig.dataRows(), rows);
    QVERIFY(rig.form().isEnabled());
    QVERIFY(!QFileInfo::exists(rig.path(QStringLiteral("never.pdf"))));
}

QTEST_MAIN(TestEveryCommand)
#include "tst_everycommand.moc"
