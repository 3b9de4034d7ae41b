#include "shell/TavrinApplication.h"

#include "link/ComSetForm.h"
#include "link/LinkStatusTexts.h"
#include "link/UartFrame.h"
#include "mainwindow/MainForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "shell/StartUp.h"

#include "analysis/AngleAdviceToolTip.h"
#include "analysis/StatisticsForm.h"
#include "archive/ArchiveLocation.h"
#include "archive/ArchiveWriter.h"
#include "documents/PrintInfoForm.h"
#include "history/HistoryForm.h"
#include "history/HistoryTableOpener.h"
#include "mainwindow/TrendChart.h"
#include "operations/DataAdjustWriteForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/InstrumentTask.h"
#include "operations/InstrumentTaskCommand.h"
#include "operations/MeasureCommand.h"
#include "operations/SysConfigDownloadForm.h"
#include "operations/WriteCorrectionDataForm.h"
#include "reports/CsvExport.h"
#include "reports/CsvExportForm.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "shell/AboutForm.h"
#include "shell/FirstPaint.h"
#include "shell/HelpWindow.h"
#include "shell/MainFormControls.h"
#include "shell/MainWindowCommands.h"
#include "shell/MainWindowKeys.h"
#include "shell/ReadingArchiving.h"
#include "table/MeasureGridView.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"
#include "table/TolSetForm.h"
#include "workbook/WorkbookClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStatusBar>

TavrinApplication::TavrinApplication(ProgramPaths paths, Prompter& prompter,
                                     FileDialogs& fileDialogs,
                                     std::function<MachineIdentity()> identity, QObject* parent)
    : QObject(parent), paths_(std::move(paths)),
      language_(LanguagePreference::read(paths_.userPreferences()), {paths_.translationsFolder()},
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
      prompter_(prompter), fileDialogs_(fileDialogs), identity_(std::move(identity)),
      instanceLock_(QDir(paths_.dataFolder()).filePath(QStringLiteral("tavrin.lock"))),
      preferences_(paths_.userPreferences()), dialogs_(fileDialogs_, preferences_),
      tools_(prompter) {
    // Only a lock whose owner has died is stale; a long-running first copy keeps it.
    instanceLock_.setStaleLockTime(0);
    connect(&tools_, &ToolsForm::delayDue, this, &TavrinApplication::OnDelayPrompt);
}

TavrinApplication::~TavrinApplication() {
    ShutDown();
    delete mainForm_;
}

bool TavrinApplication::StartUp(LinkStart linkStart) {
    install_ = InstallSettings::load(paths_.installSettings());
    codePage_ = TextCodePage(install_.codePage());
    link_ = std::make_unique<LinkSupervision>(tools_, codePage_);
    intake_ = std::make_unique<RecordIntake>(table_, document_, tolerance_);
    DataFileCommands::Hooks fileHooks;
    fileHooks.showPrintInfo = [this](const PrintInfo& info) { ShowPrintInfo(info); };
    fileHooks.setMainWindowEnabled = [this](bool enabled) { mainForm_->setEnabled(enabled); };
    fileHooks.refreshChart = [this] { RefreshChart(); };
    fileHooks.holdIntake = [this](bool held) { held ? intake_->hold() : intake_->release(); };
    fileHooks.fileOpened = [this](const QString& path) {
        if (archiving_)
            archiving_->documentStarted(path);
    };
    fileHooks.fileSaved = [this](const QString& path) {
        if (archiving_)
            archiving_->documentSaved(path);
    };
    dataFiles_ = std::make_unique<DataFileCommands>(table_, document_, tolerance_, printInfo_,
                                                    prompter_, dialogs_, codePage_, fileHooks);

    auto* grid = new MeasureGridView(table_);
    new AngleAdviceToolTip(*grid);
    mainForm_ = new MainForm(grid);
    languageMenu_ = LanguageMenu::addTo(mainForm_->Menu_Set,
                                        LanguagePreference::read(paths_.userPreferences()));
    chart_ = new TrendChart(table_, *mainForm_->HScroll1, *mainForm_->Picture4, mainForm_);
    mainForm_->attachChart(chart_);
    intake_->setChartHooks({[this] { chart_->RefreshChart(); },
                            [this] { chart_->ScrollToNewest(); },
                            [this](int row) { chart_->RowAppended(row); }});
    TableEditing::Hooks editingHooks;
    editingHooks.refreshChart = [this] { RefreshChart(); };
    editingHooks.followRowInChart = [this](int row) { FollowRowInChart(row); };
    // Unticking the box acts as its click does: every row is unticked too.
    editingHooks.untickSelectAll = [this] {
        mainForm_->Check1->setChecked(false);
        editing_->SelectAll(false);
    };
    editingHooks.setMainWindowEnabled = [this](bool enabled) { mainForm_->setEnabled(enabled); };
    editingHooks.rowRenamed = [this](const QString& oldName, const QString& newName) {
        if (archiving_)
            archiving_->rowRenamed(oldName, newName);
    };
    editing_ =
        std::make_unique<TableEditing>(table_, *grid, document_, tolerance_, prompter_, codePage_,
                                       mainForm_->Menu_MouseRightClick, editingHooks);
    controls_ = std::make_unique<MainFormControls>(*mainForm_, commandTimer_, operations_);
    const TableOperationContext tableOperations{tools_,       table_,    document_,
                                                *dataFiles_, prompter_, *controls_};
    measure_ = new MeasureCommand(tableOperations, this);
    upload_ = new DataUploadCommand(tableOperations, {[this] { RefreshChart(); }}, this);
    calibration_ = new InstrumentTaskCommand(InstrumentTask::Calibration(), tools_, prompter_,
                                             *controls_, this);
    zeroCorrection_ = new InstrumentTaskCommand(InstrumentTask::ZeroCorrection(), tools_, prompter_,
                                                *controls_, this);
    // The office client exists from the start; LibreOffice itself starts
    // only with the first export or report.
    WorkbookClient::Settings office;
    office.helperProgram = paths_.sheetHelper();
    office.officeProgramFolder = install_.officeProgramFolder();
    workbooks_ = std::make_unique<WorkbookClient>(office);
    spreadsheetExport_ = std::make_unique<SpreadsheetExport>(
        table_, *workbooks_, prompter_, dialogs_, *controls_, paths_.templateFolder());
    printedReport_ =
        std::make_unique<PrintedReport>(table_, printInfo_, tolerance_, *workbooks_, prompter_,
                                        dialogs_, *controls_, paths_.templateFolder());
    csvExport_ = std::make_unique<CsvExport>(
        table_, document_, prompter_, dialogs_,
        [this](RowScope preselected) { return CsvExportForm::choose(preselected, mainForm_); });
    new MainWindowKeys(
        *mainForm_, *mainForm_->Menu_File, *mainForm_->Menu_Set, [this] { ShowPortDialog(); },
        mainForm_);
    wireCommands();

    // 1. A second copy only says so and ends.
    QDir().mkpath(paths_.dataFolder());
    if (!instanceLock_.tryLock(0)) {
        mainForm_->hide();
        startDelayPrompt(DelayPromptState::AlreadyRunning, 200);
        return true;
    }
    // A chosen language that could not be loaded; the program goes on in its original texts.
    if (!language_.failureMessage().isEmpty())
        prompter_.tell(PromptTitle(), language_.failureMessage(), PromptIcon::Warning);

    // 2. The settings store; without it the program cannot run.
    QString error;
    settings_ = SettingsStore::open(paths_.settingsDatabase(), &error);
    if (!settings_) {
        prompter_.tell(PromptTitle(), error, PromptIcon::Critical);
        return false;
    }
    portSettings_ = std::make_unique<SettingsPortAdapter>(*settings_);
    OpenArchive();

    // 3. The factory menu only on a factory machine.
    const MachineIdentity me = identity_ ? identity_() : MachineIdentity{};
    factoryMachine_ = install_.isFactoryMachine(me.driveSerial, me.computerName);
    mainForm_->setFactoryMenuVisible(factoryMachine_);

    // 5.-8.
    delayPromptState_ = DelayPromptState::Nothing;
    mainForm_->setWindowTitle(AppTitle);

    // 11.-14. The chart, the table, the tolerance and the print information.
    chart_->PrepareChart();
    const bool scaledToReadings = preferences_.scaleToReadings();
    mainForm_->Menu_ScaleToReadings->setChecked(scaledToReadings);
    chart_->setScaleToReadings(scaledToReadings);
    InitTable(table_);
    tolerance_.setText(settings_->readText(SettingsStore::Tolerance, 1).value_or(QString()),
                       Tolerance::Source::Settings);
    for (int i = 0; i < PrintInfo::FieldCount; ++i)
        printInfo_.texts[i] =
            settings_->readText(SettingsStore::PrintInfomation, i + 1).value_or(QString());
    ShowPrintInfo(printInfo_);
    dataFiles_->CloseDataChannels();
    commandTimer_.start();

    // 16./17. The link, then the layout is recorded for proportional resizing.
    const auto startLink = [this] {
        OpenLink();
        link_->startSupervision();
    };
    if (linkStart == LinkStart::AfterFirstPaint)
        AfterFirstPaint(*mainForm_, startLink);
    else
        startLink();
    mainForm_->RecordLayout();
    mainForm_->Timer2->start();
    return true;
}

namespace {
// Pixels the archive's line may take of the status bar.
constexpr int ArchiveStatusWidth = 560;
} // namespace

void TavrinApplication::OpenArchive() {
    archive_ = std::make_unique<ArchiveWriter>(ArchiveWriter::Options{
        archiveFile(paths_), ArchiveServerSettings::load(paths_.installSettings()), {}});
    archiving_ = new ReadingArchiving(*archive_, table_, printInfo_, *link_,
                                      ReadingContext::ofThisPc(), this);
    archiving_->programEvent(EventKind::ProgramStarted);
    intake_->setRowTakenHook(
        [this](int row, const TakenReading& reading) { archiving_->rowTaken(row, reading); });
    connect(measure_, &MeasureCommand::tableCleared, archiving_,
            [this] { archiving_->documentStarted(QString()); });
    connect(upload_, &DataUploadCommand::tableCleared, archiving_,
            [this] { archiving_->documentStarted(QString()); });
    // Save As names the same document anew.
    connect(&document_, &DocumentState::changed, archiving_, [this] {
        const QString path =
            document_.kind() == DocumentState::Kind::File ? document_.path() : QString();
        if (path != archiving_->context().documentPath)
            archiving_->documentPathChanged(path);
    });
    archiveStatus_ = new QLabel(mainForm_);
    archiveStatus_->setObjectName(QStringLiteral("archiveStatus"));
    mainForm_->statusBar()->addPermanentWidget(archiveStatus_);
    // Tied to the label: the main window may go before the archive does.
    connect(archive_.get(), &ArchiveWriter::serverStateChanged, archiveStatus_,
            [this] { ShowArchiveState(); });
    ShowArchiveState();
}

void TavrinApplication::ShowArchiveState() {
    // A PC archive that cannot be written matters more than the server.
    const QString text =
        archive_->isOpen() ? archive_->serverState().message : archive_->lastError();
    // Shortened so that the link's own line keeps its room; the whole
    // sentence stays in the tool tip.
    archiveStatus_->setText(
        archiveStatus_->fontMetrics().elidedText(text, Qt::ElideRight, ArchiveStatusWidth));
    archiveStatus_->setToolTip(text);
    archiveStatus_->setAccessibleName(text);
}

void TavrinApplication::OpenLink() {
    const auto portName = settings_->readText(SettingsStore::ComSet, 1);
    const auto baudRate = settings_->readText(SettingsStore::ComSet, 2);
    const StoredPortKind kind = portName ? classifyStoredPort(*portName) : StoredPortKind::Invalid;
    if (!portName || !baudRate || kind == StoredPortKind::Invalid) {
        link_->portSettingsUnreadable(portName.value_or(QString()));
        startDelayPrompt(DelayPromptState::AskPort, 500);
        return;
    }
    if (kind == StoredPortKind::Probe && tools_.ProbePort(*portName) &&
        tools_.OpenPort(*portName, *baudRate)) {
        tools_.SendFrame(UartFrame::CmdHandshake());
        link_->portOpened(*portName, *baudRate);
        return;
    }
    link_->portRefused(*portName, *baudRate);
    startDelayPrompt(DelayPromptState::AskPort, 500);
}

void TavrinApplication::startDelayPrompt(DelayPromptState state, int ms) {
    delayPromptState_ = state;
    tools_.StartDelay(ms);
}

void TavrinApplication::OnDelayPrompt() {
    tools_.StopDelay();
    const DelayPromptState state = delayPromptState_;
    delayPromptState_ = DelayPromptState::Nothing;
    if (state == DelayPromptState::AskPort) {
        if (prompter_.ask(PromptTitle(), reopenPortQuestion(), PromptButtons::YesNo,
                          PromptIcon::Question) == PromptAnswer::Yes)
            ShowPortDialog();
    } else if (state == DelayPromptState::AlreadyRunning) {
        prompter_.tell(PromptTitle(), Translated(AlreadyRunningMessage), PromptIcon::Information);
        Q_EMIT quitRequested(0);
    }
}

void TavrinApplication::OpenPortDialogFromMenu() {
    link_->rememberAndClosePort();
    ShowPortDialog();
}

void TavrinApplication::ShowPortDialog() {
    if (!portSettings_)
        return;
    ComSetForm dialog(tools_, *link_, *portSettings_, nullptr, mainForm_);
    dialog.exec();
}

void TavrinApplication::wireCommands() {
    MainForm& form = *mainForm_;
    connect(&form, &MainForm::closeRequested, this, &TavrinApplication::OnCloseRequested);
    connect(link_.get(), &LinkSupervision::statusTextChanged, &form, [&form](const QString& text) {
        form.setStatusText(TranslatedPieces(text, LinkStatusTexts::AllPieces));
    });
    connect(link_.get(), &LinkSupervision::linkControlsEnabledChanged, &form,
            &MainForm::setLinkControlsEnabled);
    connect(&tools_, &ToolsForm::recordReceived, this,
            [this](const TakenReading& reading) { intake_->TakeRecord(reading); });
    connect(&document_, &DocumentState::changed, this,
            [this] { mainForm_->setWindowTitle(document_.caption()); });
    connect(&tolerance_, &Tolerance::changed, this, [this] {
        mainForm_->Label1->setText(tolerance_.labelText());
        chart_->setTolerance(tolerance_.value());
    });

    using Command = MainWindowCommands::Command;
    commands_ = new MainWindowCommands(operations_, this);
    MainWindowCommands& c = *commands_;
    const QString none;
    c.add(Command{tr("open a data file"), form.Menu_Open, QStringLiteral("Open"), nullptr,
                  [this] { dataFiles_->OpenDataFile(); }});
    c.add(Command{tr("save the table"), form.Menu_Save, QStringLiteral("Save"), nullptr,
                  [this] { dataFiles_->SaveDataFile(false); }});
    c.add(Command{tr("save the table under a new name"), form.Menu_SaveAs, QStringLiteral("SaveAs"),
                  nullptr, [this] { dataFiles_->SaveDataFile(true); }});
    c.add(Command{tr("export rows as CSV"), form.Menu_ExportCsv, none, nullptr,
                  [this] { csvExport_->ExportCsv(); }});
    c.add(Command{tr("print every row"), form.Menu_Print, QStringLiteral("Print"), nullptr,
                  [this] { printedReport_->PrintAllRows(); }});
    c.add(Command{tr("end the program"), form.Menu_Exit, none, nullptr,
                  [this] { mainForm_->close(); }});
    c.add(Command{tr("tolerance"), form.Menu_Tol, QStringLiteral("TolSet"), nullptr,
                  [this] { ShowToleranceDialog(); }});
    c.add(Command{tr("print information"), form.Menu_PrintInfo, QStringLiteral("PrintSet"), nullptr,
                  [this] { ShowPrintInfoDialog(); }});
    c.add(Command{tr("port settings"), form.Menu_ComSet, QStringLiteral("UartCom"), nullptr,
                  [this] { OpenPortDialogFromMenu(); }});
    c.add(Command{tr("measure"), form.Menu_Measure, none, nullptr,
                  [this] { measure_->Menu_Measure(); }});
    c.add(Command{tr("upload the instrument's records"), form.Menu_DataToPc,
                  QStringLiteral("UpDataToPC"), form.DataToPCCommand,
                  [this] { upload_->Upload(); }});
    c.add(Command{tr("standard values"), form.Menu_ValueWrite, QStringLiteral("WriteStdValue"),
                  nullptr, [this] {
                      OperationLock::Hold operation(operations_);
                      ShowStandardValueDialog();
                  }});
    c.add(Command{tr("calibration"), form.Menu_Correction, QStringLiteral("CorrectionButton"),
                  nullptr, [this] { calibration_->Run(); }});
    c.add(Command{tr("instrument configuration"), form.Menu_DownloadConfig, none, nullptr, [this] {
                      OperationLock::Hold operation(operations_);
                      SysConfigDownloadForm dialog(tools_, *link_, prompter_, mainForm_);
                      dialog.exec();
                  }});
    c.add(Command{tr("zero correction"), form.Menu_ZeroCor, none, nullptr,
                  [this] { zeroCorrection_->Run(); }});
    c.add(Command{tr("adjustment factors"), form.Menu_DataAdjust, none, nullptr, [this] {
                      OperationLock::Hold operation(operations_);
                      DataAdjustWriteForm dialog(tools_, *link_, prompter_, paths_, codePage_,
                                                 mainForm_);
                      dialog.exec();
                  }});
    c.add(Command{tr("export the ticked rows"), nullptr, none, form.Command1,
                  [this] { spreadsheetExport_->ExportSelectedRows(); }});
    c.add(Command{tr("print the ticked rows"), nullptr, none, form.Command3,
                  [this] { printedReport_->PrintSelectedRows(); }});
    c.add(Command{tr("delete the ticked rows"), nullptr, none, form.DeleteSelectCommand,
                  [this] { editing_->DeleteSelected(); }});
    c.add(Command{tr("rename the row"), form.Menu_Rename, none, nullptr,
                  [this] { editing_->Rename(); }, true});
    c.add(Command{tr("delete the row"), form.Menu_Del, none, nullptr,
                  [this] { editing_->DeleteCurrentRow(); }, true});
    c.add(Command{tr("make the row the standard sample"), form.Menu_SetType, none, nullptr,
                  [this] {
                      editing_->SetCurrentRowAsStandard();
                      chart_->StandardSampleChanged();
                  },
                  true});
    c.add(Command{tr("statistics"), form.Menu_Statistics, none, nullptr,
                  [this] { ShowStatistics(); }});
    c.add(Command{tr("history"), form.Menu_History, none, nullptr, [this] { ShowHistory(); }});
    c.add(Command{tr("scale the chart to the readings"), form.Menu_ScaleToReadings, none, nullptr,
                  [this] { ScaleChartToReadings(mainForm_->Menu_ScaleToReadings->isChecked()); }});
    c.add(Command{tr("about"), form.Menu_About, none, nullptr, [this] {
                      frmAbout box(QCoreApplication::applicationVersion(), mainForm_);
                      box.exec();
                  }});
    c.add(Command{tr("user manual"), form.Menu_HelpInfo, none, nullptr, [this] {
                      // Made when first asked for: the first paint does not need it.
                      if (!helpWindow_)
                          helpWindow_ = new HelpWindow(paths_.userManual(), prompter_, mainForm_);
                      helpWindow_->OpenManual();
                  }});
    for (const auto& [entry, language] : languageMenu_.entries())
        c.add(Command{tr("choose the language"), entry, none, nullptr,
                      [this, language = language] { ChooseLanguage(language); }});
    connect(&form, &MainForm::toolbarKeyClicked, &c, &MainWindowCommands::runToolbarKey);

    connect(form.Check1, &QCheckBox::clicked, this,
            [this](bool ticked) { editing_->SelectAll(ticked); });

    commandTimer_.setObjectName(QStringLiteral("Timer1"));
    commandTimer_.setInterval(200);
    connect(&commandTimer_, &QTimer::timeout, this, &TavrinApplication::OnCommandTimer);
}

void TavrinApplication::ChooseLanguage(Language language) {
    if (!LanguagePreference::write(paths_.userPreferences(), language)) {
        prompter_.tell(PromptTitle(),
                       tr("The language could not be stored in %1.")
                           .arg(QDir::toNativeSeparators(paths_.userPreferences())),
                       PromptIcon::Warning);
        return;
    }
    prompter_.tell(PromptTitle(), tr("The language applies after a restart of the program."),
                   PromptIcon::Information);
}

void TavrinApplication::ShowStandardValueDialog() {
    if (!settings_)
        return;
    WriteCorrectionDataForm dialog(tools_, *link_, *settings_, prompter_, mainForm_);
    dialog.exec();
}

void TavrinApplication::ShowStatistics() {
    if (!statisticsForm_)
        statisticsForm_ = new StatisticsForm(table_, tolerance_, mainForm_);
    statisticsForm_->show();
    statisticsForm_->raise();
    statisticsForm_->activateWindow();
}

void TavrinApplication::ShowHistory() {
    if (!historyForm_) {
        HistoryTableOpener::Hooks hooks;
        hooks.refreshChart = [this] { RefreshChart(); };
        hooks.documentStarted = [this] {
            if (archiving_)
                archiving_->documentStarted(QString());
        };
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

void TavrinApplication::ScaleChartToReadings(bool on) {
    // The chart follows the choice for this run even when it cannot be kept.
    chart_->setScaleToReadings(on);
    if (!preferences_.setScaleToReadings(on))
        prompter_.tell(PromptTitle(),
                       tr("The chart's scaling could not be stored in %1.")
                           .arg(QDir::toNativeSeparators(preferences_.path())),
                       PromptIcon::Warning);
}

void TavrinApplication::RefreshChart() {
    if (chart_)
        chart_->RefreshChart();
}

void TavrinApplication::FollowRowInChart(int row) {
    if (chart_)
        chart_->FollowSelectedRow(row);
}

void TavrinApplication::ShowPrintInfo(const PrintInfo& info) {
    mainForm_->ShowPrintInfo(info.texts);
}

void TavrinApplication::ShowToleranceDialog() {
    if (!settings_)
        return;
    TolSetForm dialog(*settings_, tolerance_, table_, document_, prompter_, mainForm_);
    dialog.exec();
}

void TavrinApplication::ShowPrintInfoDialog() {
    if (!settings_)
        return;
    PrintInfoForm dialog(printInfo_, *settings_, document_, prompter_, mainForm_);
    connect(&dialog, &PrintInfoForm::saved, this, [this](const PrintInfo& info) {
        printInfo_ = info;
        mainForm_->ShowSavedPrintInfo(info.texts);
    });
    dialog.exec();
}

void TavrinApplication::OnCommandTimer() {
    MainForm& form = *mainForm_;
    const bool empty = !table_.isDataRow(1);
    if (empty)
        form.Check1->setChecked(false);
    form.Check1->setEnabled(!empty);
    // The file commands that need rows: their buttons go with the rows.
    for (const char* key : {"Save", "SaveAs", "Print"})
        form.toolbarButton(QLatin1String(key))->setVisible(!empty);
    for (QAction* entry : {form.Menu_Save, form.Menu_SaveAs, form.Menu_Print})
        entry->setEnabled(!empty);
    form.Menu_DownloadConfig->setVisible(link_->InstrumentModel() == QLatin1String("VK300"));
}

void TavrinApplication::OnCloseRequested(bool* accept) {
    // With no document nothing is asked and the changes count as dropped.
    if (document_.kind() == DocumentState::Kind::None) {
        document_.setModified(false);
    } else if (!dataFiles_->AskToSaveChanges(SaveQuestion::BeforeClosing)) {
        *accept = false;
        return;
    }
    *accept = true;
    ShutDown();
}

void TavrinApplication::EndWithoutQuestions() {
    // An instrument request in progress gives up at once rather than after
    // its retries.
    tools_.cancel();
    ShutDown();
    Q_EMIT quitRequested(0);
}

void TavrinApplication::ShutDown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    // Close the other windows, then the tools form: its timers stop and the port closes.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainForm_ && w->isVisible())
            w->close();
    commandTimer_.stop();
    tools_.Shutdown();
    if (archiving_)
        archiving_->programEvent(EventKind::ProgramEnded);
    if (instanceLock_.isLocked())
        instanceLock_.unlock();
}
