// The handlers of the main window's commands that belong to no other part:
// the dialogs and windows the shell opens, and the choices it keeps.

#include "shell/TavrinApplication.h"

#include "analysis/StatisticsForm.h"
#include "archive/ArchiveLocation.h"
#include "archive/ArchiveWriter.h"
#include "archive/SharedArchive.h"
#include "archive/StationIdentity.h"
#include "checks/InstrumentCheck.h"
#include "checks/InstrumentChecks.h"
#include "controlchart/ControlChartForm.h"
#include "documents/PrintInfoForm.h"
#include "history/HistoryForm.h"
#include "history/HistoryTableOpener.h"
#include "history/SavedLimitsLibrary.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TrendChart.h"
#include "operations/DataAdjustWriteForm.h"
#include "operations/SysConfigDownloadForm.h"
#include "operations/WriteCorrectionDataForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "shell/AboutForm.h"
#include "shell/HelpWindow.h"
#include "shell/LanguageMenu.h"
#include "shell/ReadingArchiving.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"
#include "table/TolSetForm.h"

#include <QCoreApplication>
#include <QDir>

void TavrinApplication::showToleranceDialog() {
    // Without settings_ the dialog is not shown and the user is told nothing.
    if (!settings_)
        return;
    // Modal and on the stack: exec() returns when the dialog closes, and the dialog is destroyed
    // on return.
    TolSetForm dialog(*settings_, tolerance_, table_, document_, prompter_, mainForm_);
    dialog.exec();
}

void TavrinApplication::showPrintInfoDialog() {
    if (!settings_)
        return;
    PrintInfoForm dialog(printInfo_, *settings_, document_, prompter_, mainForm_);
    // The saved print information replaces the shell's copy and is shown in the main window; the
    // connection ends with the dialog.
    connect(&dialog, &PrintInfoForm::saved, this, [this](const PrintInfo& info) {
        printInfo_ = info;
        mainForm_->ShowSavedPrintInfo(info.texts);
    });
    dialog.exec();
}

void TavrinApplication::showStandardValueDialog() {
    // Taken before the settings_ check, so operations_ is held until the method returns, on the
    // early return too.
    OperationLock::Hold operation(operations_);
    if (!settings_)
        return;
    WriteCorrectionDataForm dialog(tools_, *link_, *settings_, prompter_, mainForm_);
    // Each write, successful or not, is recorded as an instrument event with its detail, so the
    // checks can take it into account.
    connect(&dialog, &WriteCorrectionDataForm::written, checks_,
            [this](bool succeeded, const QString& detail) {
                checks_->recordEvent(InstrumentEventKinds::StandardValues, succeeded, detail);
            });
    dialog.exec();
}

void TavrinApplication::showConfigurationDialog() {
    OperationLock::Hold operation(operations_);
    SysConfigDownloadForm dialog(tools_, *link_, prompter_, mainForm_);
    connect(&dialog, &SysConfigDownloadForm::written, checks_,
            [this](bool succeeded, const QString& detail) {
                checks_->recordEvent(InstrumentEventKinds::Configuration, succeeded, detail);
            });
    dialog.exec();
}

void TavrinApplication::showAdjustmentFactorDialog() {
    OperationLock::Hold operation(operations_);
    DataAdjustWriteForm dialog(tools_, *link_, prompter_, paths_, codePage_, mainForm_);
    connect(&dialog, &DataAdjustWriteForm::written, checks_,
            [this](bool succeeded, const QString& detail) {
                checks_->recordEvent(InstrumentEventKinds::AdjustmentFactors, succeeded, detail);
            });
    dialog.exec();
}

// The table is changed first, so the chart and the log see the new standard row.
void TavrinApplication::setCurrentRowAsStandard() {
    editing_->SetCurrentRowAsStandard();
    chart_->StandardSampleChanged();
    logStandardSample();
}

void TavrinApplication::showStatistics() {
    // Made on first use, owned by the main form and kept; later calls only bring the same window
    // to the front.
    if (!statisticsForm_)
        statisticsForm_ = new StatisticsForm(table_, tolerance_, mainForm_);
    statisticsForm_->show();
    statisticsForm_->raise();
    statisticsForm_->activateWindow();
}

void TavrinApplication::showControlChart() {
    if (!controlChartForm_) {
        // The callback builds the chart's input from the current table and tolerance text each
        // time, for the row scope asked for.
        controlChartForm_ = new ControlChartForm(
            [this](RowScope scope) {
                return ChartInput::fromTable(table_, tolerance_.text(), scope);
            },
            ControlChartForm::Origin::Table, dialogs_, prompter_, mainForm_);
        controlChartForm_->followTable(table_, tolerance_);
        // The saved limits use the same archive file and server settings as the history; the user
        // name is read from the print information each time it is needed.
        controlChartForm_->setLimitsLibrary(SavedLimitsLibrary(
            std::make_shared<SharedArchive>(archiveFile(paths_),
                                            ArchiveServerSettings::load(paths_.installSettings())),
            stationName(), [this] { return printInfo_.texts[int(PrintInfoField::User)]; }));
    }
    controlChartForm_->show();
    controlChartForm_->raise();
    controlChartForm_->activateWindow();
}

void TavrinApplication::showHistory() {
    if (!historyForm_) {
        HistoryTableOpener::Hooks hooks;
        hooks.refreshChart = [this] { RefreshChart(); };
        hooks.documentStarted = [this] {
            if (archiving_)
                archiving_->documentStarted(QString());
        };
        // The history table opener is made together with the history window and lives as long as
        // the application.
        historyTables_ = std::make_unique<HistoryTableOpener>(table_, document_, tolerance_,
                                                              *dataFiles_, std::move(hooks));
        historyForm_ = new HistoryForm(
            archive_ ? archive_->localFile() : archiveFile(paths_),
            ArchiveServerSettings::load(paths_.installSettings()), prompter_, dialogs_,
            [this](const QList<ArchivedReading>& readings) {
                // Not while an operation's readings go into the table.
                if (operations_.isBusy()) {
                    prompter_.tell(PromptTitle(), HistoryTableOpener::busyMessage(),
                                   PromptIcon::Information);
                    return false;
                }
                return historyTables_->Open(readings);
            },
            mainForm_);
    }
    historyForm_->show();
    historyForm_->raise();
    historyForm_->activateWindow();
}

void TavrinApplication::scaleChartToReadings(bool on) {
    // The chart follows the choice for this run even when it cannot be kept.
    chart_->setScaleToReadings(on);
    // The stored preference is written after the chart changes; a failed write only warns.
    if (!preferences_.setScaleToReadings(on))
        prompter_.tell(PromptTitle(),
                       tr("The chart's scaling could not be stored in %1.")
                           .arg(QDir::toNativeSeparators(preferences_.path())),
                       PromptIcon::Warning);
}

void TavrinApplication::chooseLanguage(Language language) {
    // When the preference cannot be written, the change is neither archived nor announced as
    // taking effect.
    if (!LanguagePreference::write(paths_.userPreferences(), language)) {
        prompter_.tell(PromptTitle(),
                       tr("The language could not be stored in %1.")
                           .arg(QDir::toNativeSeparators(paths_.userPreferences())),
                       PromptIcon::Warning);
        return;
    }
    // The archive records the change as the language's own name.
    if (archiving_)
        archiving_->settingChanged(QStringLiteral("language"), LanguageMenu::ownName(language));
    prompter_.tell(PromptTitle(), tr("The language applies after a restart of the program."),
                   PromptIcon::Information);
}

void TavrinApplication::showAbout() {
    // versionText() turns the application version into "major.minor.revision" for the box.
    frmAbout box(QCoreApplication::applicationVersion(), mainForm_);
    box.exec();
}

void TavrinApplication::showUserManual() {
    // Made when first asked for: the first paint does not need it.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(paths_.userManual(), prompter_, mainForm_);
    helpWindow_->openManual();
}
