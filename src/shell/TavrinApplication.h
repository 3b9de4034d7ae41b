#pragma once

#include "documents/DocumentState.h"
#include "documents/InstallSettings.h"
#include "documents/PrintInfo.h"
#include "documents/RememberedFolders.h"
#include "documents/SettingsStore.h"
#include "documents/UserPreferences.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "platform/ProgramPaths.h"
#include "platform/QtFileDialogs.h"
#include "platform/TextCodePage.h"
#include "shell/LanguageLoader.h"
#include "shell/LanguageMenu.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingsPortAdapter.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "windows/OperationLock.h"

#include <QLockFile>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class ArchiveWriter;
class CsvExport;
class QLabel;
class ReadingArchiving;
class HelpWindow;
class StatisticsForm;
class HistoryForm;
class InstrumentChecks;
class ControlChartForm;
class HistoryTableOpener;
class MainForm;
class MeasureGridView;
class TableEditing;
class TrendChart;
class MainWindowControls;
class PrintedReport;
class SpreadsheetExport;
class WorkbookClient;
class MeasureCommand;
class DataUploadCommand;
class InstrumentTaskCommand;
class Prompter;

struct MachineIdentity {
    QString driveSerial;
    QString computerName;
};

// Owns every long-lived part of the running program and runs start-up and
// shut-down in their order. The language chosen in the user's preferences is
// installed from the moment it exists.
class TavrinApplication : public QObject {
    Q_OBJECT
public:
    enum class DelayPromptState { Nothing, AskPort, AlreadyRunning };

    TavrinApplication(ProgramPaths paths, Prompter& prompter, FileDialogs& fileDialogs,
                      std::function<MachineIdentity()> identity, QObject* parent = nullptr);
    ~TavrinApplication() override;

    // When the saved port is opened and the first handshake sent: at once,
    // or right after the main window's first paint (the program itself), so
    // that the window does not wait for the port.
    enum class LinkStart { AtOnce, AfterFirstPaint };
    // Runs the start-up sequence. False when the program cannot run (the
    // settings store is unusable; the user has been told).
    bool startUp(LinkStart linkStart = LinkStart::AtOnce);

    MainForm& mainForm() { return *mainForm_; }
    DataUploadCommand& upload() { return *upload_; }
    MeasureCommand& measure() { return *measure_; }
    ToolsForm& tools() { return tools_; }
    LinkSupervision& link() { return *link_; }
    SettingsStore* settings() { return settings_.get(); }
    MeasureTable& table() { return table_; }
    DocumentState& document() { return document_; }
    Tolerance& tolerance() { return tolerance_; }
    const PrintInfo& printInfo() const { return printInfo_; }
    DataFileCommands& dataFiles() { return *dataFiles_; }
    RecordIntake& intake() { return *intake_; }
    DelayPromptState delayPromptState() const { return delayPromptState_; }
    bool isFactoryMachine() const { return factoryMachine_; }
    const MainWindowCommands& commands() const { return *commands_; }
    const OperationLock& operations() const { return operations_; }
    SpreadsheetExport& spreadsheetExport() { return *spreadsheetExport_; }
    PrintedReport& printedReport() { return *printedReport_; }
    CsvExport& csvExport() { return *csvExport_; }
    // The history archive; null until start-up has opened it (a second
    // copy of the program never does).
    ArchiveWriter* archive() const { return archive_.get(); }
    ReadingArchiving* archiving() const { return archiving_; }
    InstrumentChecks* checks() const { return checks_; }
    // The Control Chart window of the table; null until it is first opened.
    ControlChartForm* controlChartForm() const { return controlChartForm_; }
    // The Statistics window; null until it is first opened.
    StatisticsForm* statisticsForm() const { return statisticsForm_; }
    // The History window; null until it is first opened.
    HistoryForm* historyForm() const { return historyForm_; }

    // "Communication Port Setting(C)": closes the open port first, then the dialog.
    void openPortDialogFromMenu();
    // The dialog as such, modal over the main window.
    void showPortDialog();
    const UserPreferences& preferences() const { return preferences_; }
    const LanguageMenu& languageMenu() const { return languageMenu_; }
    // The main window's 200 ms command timer: the commands follow the table
    // and the instrument model.
    void onCommandTimer();

    // Ends the program as closing its window does, but asks nothing: the
    // system's request to end (a signal) cannot wait for an answer. Changes
    // to the table not saved to a file are dropped; every reading is in the
    // history archive already. Then quitRequested(0).
    void endWithoutQuestions();
    // Whether the program has shut down (the port is closed, the
    // single-instance lock released).
    bool hasShutDown() const { return shutDown_; }

Q_SIGNALS:
    // The program must end now with this exit code.
    void quitRequested(int exitCode);

private:
    // The parts of the program, made and wired before the first step (ApplicationParts.cpp).
    void makeParts();
    void makeDocumentParts();
    MeasureGridView& makeMainWindow(); // the grid it shows
    void makeTableEditing(MeasureGridView& grid);
    void makeOperations();
    void makeReports();
    void wireParts();
    // The commands of the main window, menu by menu (CommandTable.cpp).
    void wireCommands();
    std::vector<MainWindowCommands::Command> fileCommands();
    std::vector<MainWindowCommands::Command> settingCommands();
    std::vector<MainWindowCommands::Command> operateCommands();
    std::vector<MainWindowCommands::Command> analysisCommands();
    std::vector<MainWindowCommands::Command> tableCommands();
    std::vector<MainWindowCommands::Command> helpCommands();

    // The steps of start-up, in their order.
    bool anotherCopyRuns();
    void tellLanguageFailure();
    bool openSettingsStore();
    void openArchive(); // ArchiveStartUp.cpp
    void openChecks();  // ArchiveStartUp.cpp
    // The event log's hearing beyond the readings (EventLogWiring.cpp).
    void wireEventLog();
    // The standard sample as it now stands, for the event log.
    void logStandardSample();
    // Asked before rows are deleted where install.ini requires a reason:
    // empty when none is required, nothing when the user gave none.
    std::optional<QString> askDeletionReason(const QStringList& names);
    void showFactoryMenu();
    void clearDelayPrompt(); // LinkStartUp.cpp
    void showUntitledCaption();
    void prepareChart();                 // MainWindowStartUp.cpp
    void fillFromSettings();             // MainWindowStartUp.cpp
    void startLink(LinkStart linkStart); // LinkStartUp.cpp

    // The link at start-up and the prompt that follows it (LinkStartUp.cpp).
    void openLink();
    void startDelayPrompt(DelayPromptState state, int ms);
    void onDelayPrompt();
    void onCloseRequested(bool* accept);
    void shutDown();

    // The commands' own handlers (CommandHandlers.cpp).
    void showToleranceDialog();
    void showPrintInfoDialog();
    void showStandardValueDialog();
    void showConfigurationDialog();
    void showAdjustmentFactorDialog();
    void setCurrentRowAsStandard();
    // "Statistics": opens the window, or brings it to the front.
    void showStatistics();
    // "History": opens the window, built on first use, or brings it to the front.
    void showHistory();
    // "Control Chart": the table's chart, built on first use, or brought to the front.
    void showControlChart();
    // "Scale to Readings": the chart's value axis spans the readings shown,
    // or runs from 0 again; the choice is kept for the next start.
    void scaleChartToReadings(bool on);
    // A "Language" entry: the choice is stored and applies at the next start.
    void chooseLanguage(Language language);
    void showAbout();
    void showUserManual();

    void ShowPrintInfo(const PrintInfo& info);
    void RefreshChart();
    void followRowInChart(int row);
    void showArchiveState();

    ProgramPaths paths_;
    // Installed before any window exists: texts are translated when they are made.
    LanguageLoader language_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    std::function<MachineIdentity()> identity_;
    QLockFile instanceLock_;
    InstallSettings install_;
    UserPreferences preferences_;
    // What every command gets as its file dialogs: the platform's, starting
    // where each kind of file was last chosen.
    RememberedFolders dialogs_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<SettingsPortAdapter> portSettings_;
    ToolsForm tools_;
    std::unique_ptr<LinkSupervision> link_;
    TextCodePage codePage_;
    MeasureTable table_;
    DocumentState document_;
    Tolerance tolerance_;
    PrintInfo printInfo_;
    std::unique_ptr<RecordIntake> intake_;
    std::unique_ptr<DataFileCommands> dataFiles_;
    MainForm* mainForm_ = nullptr;
    LanguageMenu languageMenu_;
    std::unique_ptr<TableEditing> editing_;
    HelpWindow* helpWindow_ = nullptr;
    TrendChart* chart_ = nullptr;
    // Whether an instrument operation runs; the menus, the tool bar and the
    // commands follow it.
    OperationLock operations_;
    std::unique_ptr<MainWindowControls> controls_;
    MainWindowCommands* commands_ = nullptr;
    // The office client outlives the two commands that use it.
    std::unique_ptr<WorkbookClient> workbooks_;
    std::unique_ptr<SpreadsheetExport> spreadsheetExport_;
    std::unique_ptr<PrintedReport> printedReport_;
    std::unique_ptr<CsvExport> csvExport_;
    StatisticsForm* statisticsForm_ = nullptr;     // a child of the main window
    HistoryForm* historyForm_ = nullptr;           // a child of the main window
    ControlChartForm* controlChartForm_ = nullptr; // a child of the main window
    InstrumentChecks* checks_ = nullptr;           // a child of this object
    std::unique_ptr<HistoryTableOpener> historyTables_;
    std::unique_ptr<ArchiveWriter> archive_;
    ReadingArchiving* archiving_ = nullptr; // a child of this object
    QLabel* archiveStatus_ = nullptr;       // in the main window's status bar
    MeasureCommand* measure_ = nullptr;
    DataUploadCommand* upload_ = nullptr;
    InstrumentTaskCommand* calibration_ = nullptr;
    InstrumentTaskCommand* zeroCorrection_ = nullptr;
    QTimer commandTimer_;
    DelayPromptState delayPromptState_ = DelayPromptState::Nothing;
    bool factoryMachine_ = false;
    bool shutDown_ = false;
};
