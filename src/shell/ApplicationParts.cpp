// The parts of the running program, made and wired to each other before
// the first step of start-up.

#include "shell/TavrinApplication.h"

#include "checks/InstrumentChecks.h"

#include "analysis/AngleAdviceToolTip.h"
#include "link/LinkStatusTexts.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TrendChart.h"
#include "operations/DataUploadCommand.h"
#include "operations/InstrumentTask.h"
#include "operations/InstrumentTaskCommand.h"
#include "operations/MeasureCommand.h"
#include "platform/Translated.h"
#include "reports/CsvExport.h"
#include "reports/CsvExportForm.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "shell/MainFormControls.h"
#include "shell/MainWindowKeys.h"
#include "shell/ReadingArchiving.h"
#include "table/MeasureGridView.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"
#include "workbook/WorkbookClient.h"

#include <QCheckBox>
#include <QLabel>

// The order matters: the document parts make intake_, which makeMainWindow hands chart hooks to;
// the table editing needs the grid the main window returns; the reports need controls_, which
// makeOperations makes; the keys need the finished menus and operations_. MainWindowKeys is owned
// by the main form as its parent.
void TavrinApplication::makeParts() {
    makeDocumentParts();
    makeTableEditing(makeMainWindow());
    makeOperations();
    makeReports();
    new MainWindowKeys(
        *mainForm_, *mainForm_->Menu_File, *mainForm_->Menu_Set, operations_,
        [this] { showPortDialog(); }, mainForm_);
    wireParts();
    wireCommands();
}

void TavrinApplication::makeDocumentParts() {
    // Loaded first because the code page, and later the office program folder, come from it.
    install_ = InstallSettings::load(paths_.installSettings());
    codePage_ = TextCodePage(install_.codePage());
    link_ = std::make_unique<LinkSupervision>(tools_, codePage_);
    intake_ = std::make_unique<RecordIntake>(table_, document_, tolerance_);
    DataFileCommands::Hooks fileHooks;
    fileHooks.showPrintInfo = [this](const PrintInfo& info) { ShowPrintInfo(info); };
    // Hooks capture `this` and read members only when they run, so they can refer to parts made
    // after this method.
    fileHooks.setMainWindowEnabled = [this](bool enabled) { mainForm_->setEnabled(enabled); };
    fileHooks.refreshChart = [this] { RefreshChart(); };
    fileHooks.holdIntake = [this](bool held) { held ? intake_->hold() : intake_->release(); };
    fileHooks.fileOpened = [this](const QString& path) {
        // archiving_ is made only later, in openArchive(), so a file opened or saved before then
        // is not reported to the archive.
        if (archiving_)
            archiving_->documentStarted(path);
    };
    fileHooks.fileSaved = [this](const QString& path) {
        if (archiving_)
            archiving_->documentSaved(path);
    };
    dataFiles_ = std::make_unique<DataFileCommands>(table_, document_, tolerance_, printInfo_,
                                                    prompter_, dialogs_, codePage_, fileHooks);
}

MeasureGridView& TavrinApplication::makeMainWindow() {
    auto* grid = new MeasureGridView(table_);
    new AngleAdviceToolTip(*grid);
    mainForm_ = new MainForm(grid);
    // Reads the stored language preference so the menu shows the current choice.
    languageMenu_ = LanguageMenu::addTo(mainForm_->Menu_Set,
                                        LanguagePreference::read(paths_.userPreferences()));
    chart_ = new TrendChart(table_, *mainForm_->HScroll1, *mainForm_->Picture4, mainForm_);
    mainForm_->attachChart(chart_);
    // chart_ exists from the line above; intake_ calls these hooks to redraw the chart, scroll it
    // to the newest reading and add a row to it.
    intake_->setChartHooks({[this] { chart_->RefreshChart(); },
                            [this] { chart_->ScrollToNewest(); },
                            [this](int row) { chart_->RowAppended(row); }});
    return *grid;
}

void TavrinApplication::makeTableEditing(MeasureGridView& grid) {
    TableEditing::Hooks editingHooks;
    editingHooks.refreshChart = [this] { RefreshChart(); };
    editingHooks.followRowInChart = [this](int row) { followRowInChart(row); };
    // Unticking the box acts as its click does: every row is unticked too.
    editingHooks.untickSelectAll = [this] {
        // setChecked() does not emit clicked(), so the rows are unticked here directly rather than
        // through the Check1 connection in wireParts().
        mainForm_->Check1->setChecked(false);
        editing_->SelectAll(false);
    };
    editingHooks.setMainWindowEnabled = [this](bool enabled) { mainForm_->setEnabled(enabled); };
    editingHooks.rowRenamed = [this](const QString& oldName, const QString& newName) {
        if (archiving_)
            archiving_->rowRenamed(oldName, newName);
    };
    editingHooks.reasonForDeletion = [this](const QStringList& names) {
        return askDeletionReason(names);
    };
    // When the deleted rows included the standard sample, the archive also records that there is
    // no standard any more.
    editingHooks.rowsDeleted = [this](const QStringList& names, bool standardRemoved,
                                      const QString& reason) {
        if (!archiving_)
            return;
        archiving_->rowsDeleted(names, reason);
        if (standardRemoved)
            archiving_->standardSampleChanged(std::nullopt, {});
    };
    // Made last: the untickSelectAll hook calls editing_, which is read only when the hook runs.
    editing_ =
        std::make_unique<TableEditing>(table_, grid, document_, tolerance_, prompter_, codePage_,
                                       mainForm_->Menu_MouseRightClick, editingHooks);
}

void TavrinApplication::makeOperations() {
    // controls_ lets the commands and reports disable and enable the main window's controls;
    // makeReports() needs it, so it is made here.
    controls_ = std::make_unique<MainFormControls>(*mainForm_, commandTimer_, operations_);
    // The measure and upload commands share one context of tools, table, document, data files,
    // prompter and controls.
    const TableOperationContext tableOperations{tools_,      table_,    document_,
                                                *dataFiles_, prompter_, *controls_};
    measure_ = new MeasureCommand(tableOperations, this);
    upload_ = new DataUploadCommand(tableOperations, {[this] { RefreshChart(); }}, this);
    // One command class serves both instrument tasks; only the task passed in differs.
    calibration_ = new InstrumentTaskCommand(InstrumentTask::Calibration(), tools_, prompter_,
                                             *controls_, this);
    zeroCorrection_ = new InstrumentTaskCommand(InstrumentTask::ZeroCorrection(), tools_, prompter_,
                                                *controls_, this);
}

void TavrinApplication::makeReports() {
    // The office client exists from the start; LibreOffice itself starts
    // only with the first export or report.
    WorkbookClient::Settings office;
    office.helperProgram = paths_.sheetHelper();
    office.officeProgramFolder = install_.officeProgramFolder();
    workbooks_ = std::make_unique<WorkbookClient>(office);
    // The spreadsheet export and the printed report share the one workbook client and read their
    // templates from the same folder.
    spreadsheetExport_ = std::make_unique<SpreadsheetExport>(
        table_, *workbooks_, prompter_, dialogs_, *controls_, paths_.templateFolder());
    printedReport_ =
        std::make_unique<PrintedReport>(table_, printInfo_, tolerance_, *workbooks_, prompter_,
                                        dialogs_, *controls_, paths_.templateFolder());
    // The CSV export asks through this callback which rows to write; the form opens with the scope
    // it is given already chosen.
    csvExport_ = std::make_unique<CsvExport>(
        table_, document_, prompter_, dialogs_,
        [this](RowScope preselected) { return CsvExportForm::choose(preselected, mainForm_); });
}

void TavrinApplication::wireParts() {
    MainForm& form = *mainForm_;
    connect(&form, &MainForm::closeRequested, this, &TavrinApplication::onCloseRequested);
    // The link's status text is translated piece by piece, using the set of pieces LinkStatusTexts
    // knows.
    connect(link_.get(), &LinkSupervision::statusTextChanged, &form, [&form](const QString& text) {
        form.setStatusText(TranslatedPieces(text, LinkStatusTexts::AllPieces));
    });
    connect(&tools_, &ToolsForm::recordReceived, this, [this](const TakenReading& reading) {
        // A check's readings are the check's, not the table's.
        if (checks_ && checks_->isTakingReadings())
            return;
        intake_->TakeRecord(reading);
    });
    // The window title follows the document's caption each time the document changes.
    connect(&document_, &DocumentState::changed, this,
            [this] { mainForm_->setWindowTitle(document_.caption()); });
    // A new tolerance updates both the label and the chart's tolerance line.
    connect(&tolerance_, &Tolerance::changed, this, [this] {
        mainForm_->Label1->setText(tolerance_.labelText());
        chart_->setTolerance(tolerance_.value());
    });
    // clicked() fires only on the user's click, so the programmatic untick in untickSelectAll does
    // not come back here.
    connect(form.Check1, &QCheckBox::clicked, this,
            [this](bool ticked) { editing_->SelectAll(ticked); });
}

// Hooks made before makeMainWindow() may run before chart_ exists; the null check makes those
// calls do nothing.
void TavrinApplication::RefreshChart() {
    if (chart_)
        chart_->RefreshChart();
}

void TavrinApplication::followRowInChart(int row) {
    if (chart_)
        chart_->FollowSelectedRow(row);
}

// Only the texts of the print information reach the main window.
void TavrinApplication::ShowPrintInfo(const PrintInfo& info) {
    mainForm_->ShowPrintInfo(info.texts);
}
