// The main window's commands as data, menu by menu: what each is called,
// where it is started (menu entry, tool bar key, button), when it is
// usable, and its handler. A new command is one row here.

#include "shell/TavrinApplication.h"

#include "checks/InstrumentCheck.h"
#include "checks/InstrumentChecks.h"
#include "mainwindow/MainForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/InstrumentTaskCommand.h"
#include "operations/MeasureCommand.h"
#include "reports/CsvExport.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "shell/ReadingArchiving.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace {
using Command = MainWindowCommands::Command;
using Rule = MainWindowCommands::Enabling;
// Passed in the tool bar key slot of every row that cannot be started from a tool bar key.
const QString noKey;
} // namespace

// Builds the command set from the row lists below, then wires its three inputs: tool bar clicks go
// to runToolbarKey, changes of the link controls go to followPort, and the command timer feeds
// table and model state through onCommandTimer.
void TavrinApplication::wireCommands() {
    MainForm& form = *mainForm_;
    commands_ = new MainWindowCommands(
        operations_, [&form](const QString& key) { return form.toolbarButton(key); }, this);
    commands_->add(fileCommands());
    commands_->add(settingCommands());
    commands_->add(operateCommands());
    commands_->add(tableCommands());
    commands_->add(analysisCommands());
    commands_->add(helpCommands());
    connect(&form, &MainForm::toolbarKeyClicked, commands_, &MainWindowCommands::runToolbarKey);
    // Bound to the form, whose entries the rule switches: it may go first at the end.
    connect(link_.get(), &LinkSupervision::linkControlsEnabledChanged, &form,
            [this](bool open) { commands_->followPort(open); });

    commandTimer_.setObjectName(QStringLiteral("Timer1"));
    // At 200 ms the enabling that depends on the table and the instrument model is refreshed five
    // times a second.
    commandTimer_.setInterval(200);
    connect(&commandTimer_, &QTimer::timeout, this, &TavrinApplication::onCommandTimer);
}

// Each row reads: description, menu entry, tool bar key, button, enabling rule, handler; a null
// entry or button, or noKey, means the command has no such starting point.
std::vector<Command> TavrinApplication::fileCommands() {
    MainForm& f = *mainForm_;
    return {
        {tr("open a data file"), f.Menu_Open, QStringLiteral("Open"), nullptr, Rule::Always,
         [this] { dataFiles_->OpenDataFile(); }},
        {tr("save the table"), f.Menu_Save, QStringLiteral("Save"), nullptr, Rule::TableHasRows,
         [this] { dataFiles_->SaveDataFile(false); }},
        {tr("save the table under a new name"), f.Menu_SaveAs, QStringLiteral("SaveAs"), nullptr,
         Rule::TableHasRows, [this] { dataFiles_->SaveDataFile(true); }},
        {tr("export rows as CSV"), f.Menu_ExportCsv, noKey, nullptr, Rule::Always,
         [this] {
             // The export is logged only when exportCsv reports success and an archiving object
             // exists; lastPath names the file just written.
             if (csvExport_->exportCsv() && archiving_)
                 archiving_->fileProduced(EventKind::ExportProduced, QStringLiteral("csv"),
                                          csvExport_->lastPath());
         }},
        {tr("print every row"), f.Menu_Print, QStringLiteral("Print"), nullptr, Rule::TableHasRows,
         [this] { printedReport_->PrintAllRows(); }},
        {tr("end the program"), f.Menu_Exit, noKey, nullptr, Rule::Always,
         [this] { mainForm_->close(); }},
    };
}

std::vector<Command> TavrinApplication::settingCommands() {
    MainForm& f = *mainForm_;
    std::vector<Command> commands{
        {tr("tolerance"), f.Menu_Tol, QStringLiteral("TolSet"), nullptr, Rule::Always,
         [this] { showToleranceDialog(); }},
        {tr("print information"), f.Menu_PrintInfo, QStringLiteral("PrintSet"), nullptr,
         Rule::Always, [this] { showPrintInfoDialog(); }},
        {tr("port settings"), f.Menu_ComSet, QStringLiteral("UartCom"), nullptr, Rule::Always,
         [this] { openPortDialogFromMenu(); }},
        {tr("check standards"), f.Menu_CheckStandards, noKey, nullptr, Rule::Always,
         [this] { checks_->ShowStandards(mainForm_); }},
    };
    // One row per language entry, all with the same description; the init-capture copies the bound
    // language into the handler, because a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [entry, language] : languageMenu_.entries())
        commands.push_back({tr("choose the language"), entry, noKey, nullptr, Rule::Always,
                            [this, language = language] { chooseLanguage(language); }});
    return commands;
}

// The Operate menu and the factory menu: the instrument's operations.
std::vector<Command> TavrinApplication::operateCommands() {
    MainForm& f = *mainForm_;
    return {
        {tr("measure"), f.Menu_Measure, noKey, nullptr, Rule::PortOpen,
         [this] {
             // With no checks object the measurement runs unchecked; otherwise mayUseInstrument
             // decides, and it is given the operation's name and the main form.
             if (!checks_ || checks_->mayUseInstrument(tr("Measure"), mainForm_))
                 measure_->Menu_Measure();
         }},
        {tr("upload the instrument's records"), f.Menu_DataToPc, QStringLiteral("UpDataToPC"),
         f.DataToPCCommand, Rule::PortOpen,
         [this] {
             if (!checks_ || checks_->mayUseInstrument(tr("Data Upload"), mainForm_))
                 upload_->Upload();
         }},
        {tr("check the instrument"), f.Menu_CheckInstrument, noKey, nullptr, Rule::PortOpen,
         [this] {
             // The operation lock is held from here until CheckInstrument returns, and released
             // when the handler leaves.
             OperationLock::Hold operation(operations_);
             checks_->CheckInstrument(mainForm_);
         }},
        {tr("standard values"), f.Menu_ValueWrite, QStringLiteral("WriteStdValue"), nullptr,
         Rule::PortOpen, [this] { showStandardValueDialog(); }},
        {tr("calibration"), f.Menu_Correction, QStringLiteral("CorrectionButton"), nullptr,
         Rule::PortOpen,
         [this] {
             // Calibration's Run is passed as a callback, so runRecorded receives its return value
             // together with the Calibration event kind.
             checks_->runRecorded(InstrumentEventKinds::Calibration,
                                  [this] { return calibration_->Run(); });
         }},
        {tr("instrument configuration"), f.Menu_DownloadConfig, noKey, nullptr,
         Rule::ThreeAngleModel, [this] { showConfigurationDialog(); }},
        {tr("zero correction"), f.Menu_ZeroCor, noKey, nullptr, Rule::Always,
         [this] {
             // Zero correction is recorded in the same way as calibration, but its rule is Always,
             // so it is not bound to an open port.
             checks_->runRecorded(InstrumentEventKinds::ZeroCorrection,
                                  [this] { return zeroCorrection_->Run(); });
         }},
        {tr("adjustment factors"), f.Menu_DataAdjust, noKey, nullptr, Rule::Always,
         [this] { showAdjustmentFactorDialog(); }},
    };
}

// The buttons beside the table and its context menu.
std::vector<Command> TavrinApplication::tableCommands() {
    MainForm& f = *mainForm_;
    // The first three rows have a button and no menu entry; the last three have a menu entry and
    // no button, and are switched by the BesideOperation rule.
    return {
        {tr("export the ticked rows"), nullptr, noKey, f.Command1, Rule::Always,
         [this] { spreadsheetExport_->ExportSelectedRows(); }},
        {tr("print the ticked rows"), nullptr, noKey, f.Command3, Rule::Always,
         [this] { printedReport_->PrintSelectedRows(); }},
        {tr("delete the ticked rows"), nullptr, noKey, f.DeleteSelectCommand, Rule::Always,
         [this] { editing_->DeleteSelected(); }},
        {tr("rename the row"), f.Menu_Rename, noKey, nullptr, Rule::BesideOperation,
         [this] { editing_->Rename(); }},
        {tr("delete the row"), f.Menu_Del, noKey, nullptr, Rule::BesideOperation,
         [this] { editing_->DeleteCurrentRow(); }},
        {tr("make the row the standard sample"), f.Menu_SetType, noKey, nullptr,
         Rule::BesideOperation, [this] { setCurrentRowAsStandard(); }},
    };
}

std::vector<Command> TavrinApplication::analysisCommands() {
    MainForm& f = *mainForm_;
    return {
        {tr("statistics"), f.Menu_Statistics, noKey, nullptr, Rule::Always,
         [this] { showStatistics(); }},
        {tr("history"), f.Menu_History, noKey, nullptr, Rule::Always, [this] { showHistory(); }},
        {tr("checks"), f.Menu_Checks, noKey, nullptr, Rule::Always,
         [this] { checks_->ShowChecks(dialogs_, mainForm_); }},
        {tr("control chart"), f.Menu_ControlChart, noKey, nullptr, Rule::Always,
         [this] { showControlChart(); }},
        {tr("scale the chart to the readings"), f.Menu_ScaleToReadings, noKey, nullptr,
         Rule::Always,
         [this] { scaleChartToReadings(mainForm_->Menu_ScaleToReadings->isChecked()); }},
    };
}

std::vector<Command> TavrinApplication::helpCommands() {
    MainForm& f = *mainForm_;
    return {
        {tr("about"), f.Menu_About, noKey, nullptr, Rule::Always, [this] { showAbout(); }},
        {tr("user manual"), f.Menu_HelpInfo, noKey, nullptr, Rule::Always,
         [this] { showUserManual(); }},
    };
}

// Row 1 is the first table row looked at: when it holds no data the table counts as empty, Check1
// is cleared and disabled, and followTableRows receives false; otherwise Check1 is enabled and
// keeps its state.
void TavrinApplication::onCommandTimer() {
    MainForm& form = *mainForm_;
    const bool empty = !table_.isDataRow(1);
    if (empty)
        form.Check1->setChecked(false);
    form.Check1->setEnabled(!empty);
    commands_->followTableRows(!empty);
    commands_->followModel(link_->InstrumentModel());
}
