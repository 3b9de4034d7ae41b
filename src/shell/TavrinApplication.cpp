#include "shell/TavrinApplication.h"

#include "archive/ArchiveWriter.h"
#include "history/HistoryTableOpener.h"
#include "mainwindow/MainForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "reports/CsvExport.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "shell/MainFormControls.h"
#include "shell/ReadingArchiving.h"
#include "table/SearchForm.h"
#include "table/TableEditing.h"
#include "workbook/WorkbookClient.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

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
    connect(&tools_, &ToolsForm::delayDue, this, &TavrinApplication::onDelayPrompt);
}

TavrinApplication::~TavrinApplication() {
    shutDown();
    delete mainForm_;
}

bool TavrinApplication::startUp(LinkStart linkStart) {
    makeParts();
    if (anotherCopyRuns())
        return true; // it says so and ends
    tellLanguageFailure();
    if (!openSettingsStore())
        return false;
    openArchive();
    showFactoryMenu();
    clearDelayPrompt();
    showUntitledCaption();
    prepareChart();
    fillFromSettings();
    dataFiles_->CloseDataChannels();
    commandTimer_.start();
    startLink(linkStart);
    // The layout is recorded for proportional resizing.
    mainForm_->RecordLayout();
    mainForm_->Timer2->start();
    return true;
}

bool TavrinApplication::anotherCopyRuns() {
    QDir().mkpath(paths_.dataFolder());
    if (instanceLock_.tryLock(0))
        return false;
    mainForm_->hide();
    startDelayPrompt(DelayPromptState::AlreadyRunning, 200);
    return true;
}

void TavrinApplication::tellLanguageFailure() {
    // A chosen language that could not be loaded; the program goes on in its original texts.
    if (!language_.failureMessage().isEmpty())
        prompter_.tell(PromptTitle(), language_.failureMessage(), PromptIcon::Warning);
}

bool TavrinApplication::openSettingsStore() {
    // Without the settings store the program cannot run.
    QString error;
    settings_ = SettingsStore::open(paths_.settingsDatabase(), &error);
    if (!settings_) {
        prompter_.tell(PromptTitle(), error, PromptIcon::Critical);
        return false;
    }
    portSettings_ = std::make_unique<SettingsPortAdapter>(*settings_);
    return true;
}

void TavrinApplication::showFactoryMenu() {
    const MachineIdentity me = identity_ ? identity_() : MachineIdentity{};
    factoryMachine_ = install_.isFactoryMachine(me.driveSerial, me.computerName);
    mainForm_->setFactoryMenuVisible(factoryMachine_);
}

void TavrinApplication::showUntitledCaption() {
    mainForm_->setWindowTitle(AppTitle);
}

void TavrinApplication::onCloseRequested(bool* accept) {
    // With no document nothing is asked and the changes count as dropped.
    if (document_.kind() == DocumentState::Kind::None) {
        document_.setModified(false);
    } else if (!dataFiles_->AskToSaveChanges(SaveQuestion::BeforeClosing)) {
        *accept = false;
        return;
    }
    *accept = true;
    shutDown();
}

void TavrinApplication::endWithoutQuestions() {
    // An instrument request in progress gives up at once rather than after
    // its retries.
    tools_.cancel();
    shutDown();
    Q_EMIT quitRequested(0);
}

void TavrinApplication::shutDown() {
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
