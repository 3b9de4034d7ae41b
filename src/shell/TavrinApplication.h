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
class TableEditing;
class TrendChart;
class MainWindowControls;
class MainWindowCommands;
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
    bool StartUp(LinkStart linkStart = LinkStart::AtOnce);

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
    InstrumentChecks* checks() const { return checks_; }
    ReadingArchiving* archiving() const { return archiving_; }
    // The Statistics window; null until it is first opened.
    StatisticsForm* statisticsForm() const { return statisticsForm_; }
    // The History window; null until it is first opened.
    HistoryForm* historyForm() const { return historyForm_; }
    // The Control Chart window of the table; null until it is first opened.
    ControlChartForm* controlChartForm() const { return controlChartForm_; }

    // "Communication Port Setting(C)": closes the open port first, then the dialog.
    void OpenPortDialogFromMenu();
    // The dialog as such, modal over the main window.
    void ShowPortDialog();
    void ShowToleranceDialog();
    void ShowPrintInfoDialog();
    void ShowStandardValueDialog();
    // "Statistics": opens the window, or brings it to the front.
    void ShowStatistics();
    // "History": opens the window, built on first use, or brings it to the front.
    void ShowHistory();
    // "Control Chart": the table's chart, built on first use, or brought to the front.
    void ShowControlChart();
    // "Scale to Readings": the chart's value axis spans the readings shown,
    // or runs from 0 again; the choice is kept for the next start.
    void ScaleChartToReadings(bool on);
    const UserPreferences& preferences() const { return preferences_; }
    // A "Language" entry: the choice is stored and applies at the next start.
    void ChooseLanguage(Language language);
    const LanguageMenu& languageMenu() const { return languageMenu_; }
    // The main window's 200 ms command timer: file commands follow the table,
    // the configuration entry follows the instrument model.
    void OnCommandTimer();

    // Ends the program as closing its window does, but asks nothing: the
    // system's request to end (a signal) cannot wait for an answer. Changes
    // to the table not saved to a file are dropped; every reading is in the
    // history archive already. Then quitRequested(0).
    void EndWithoutQuestions();
    // Whether the program has shut down (the port is closed, the
    // single-instance lock released).
    bool hasShutDown() const { return shutDown_; }

Q_SIGNALS:
    // The program must end now with this exit code.
    void quitRequested(int exitCode);

private:
    void OpenLink();
    void OnDelayPrompt();
    void OnCloseRequested(bool* accept);
    void ShutDown();
    void startDelayPrompt(DelayPromptState state, int ms);
    void wireCommands();
    void ShowPrintInfo(const PrintInfo& info);
    void RefreshChart();
    void FollowRowInChart(int row);
    void OpenArchive();
    void OpenChecks();
    void ShowArchiveState();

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
    std::unique_ptr<HistoryTableOpener> historyTables_;
    std::unique_ptr<ArchiveWriter> archive_;
    ReadingArchiving* archiving_ = nullptr; // a child of this object
    QLabel* archiveStatus_ = nullptr;       // in the main window's status bar
    InstrumentChecks* checks_ = nullptr;    // a child of this object
    MeasureCommand* measure_ = nullptr;
    DataUploadCommand* upload_ = nullptr;
    InstrumentTaskCommand* calibration_ = nullptr;
    InstrumentTaskCommand* zeroCorrection_ = nullptr;
    QTimer commandTimer_;
    DelayPromptState delayPromptState_ = DelayPromptState::Nothing;
    bool factoryMachine_ = false;
    bool shutDown_ = false;
};
