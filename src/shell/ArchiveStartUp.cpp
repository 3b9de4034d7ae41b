// The history archive at start-up: every reading taken from here on is
// archived, and the status bar tells where the archive stands.

#include "shell/TavrinApplication.h"

#include "archive/ArchiveLocation.h"
#include "archive/ArchiveWriter.h"
#include "checks/InstrumentCheck.h"
#include "checks/InstrumentChecks.h"
#include "mainwindow/MainForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/MeasureCommand.h"
#include "shell/ReadingArchiving.h"

#include <QLabel>
#include <QStatusBar>

namespace {
// Pixels the archive's line may take of the status bar.
constexpr int ArchiveStatusWidth = 560;
} // namespace

void TavrinApplication::openArchive() {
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
    openChecks();
    wireEventLog();
    archiveStatus_ = new QLabel(mainForm_);
    archiveStatus_->setObjectName(QStringLiteral("archiveStatus"));
    mainForm_->statusBar()->addPermanentWidget(archiveStatus_);
    // Tied to the label: the main window may go before the archive does.
    connect(archive_.get(), &ArchiveWriter::serverStateChanged, archiveStatus_,
            [this] { showArchiveState(); });
    showArchiveState();
}

void TavrinApplication::openChecks() {
    InstrumentChecks::Setup setup{archiveFile(paths_),
                                  ArchiveServerSettings::load(paths_.installSettings()),
                                  paths_.userPreferences(),
                                  paths_.installSettings(),
                                  archiving_->context().station,
                                  [this] { return printInfo_.texts[int(PrintInfoField::User)]; },
                                  [this] { return link_->InstrumentModel(); },
                                  {}};
    checks_ = new InstrumentChecks(std::move(setup), tools_, prompter_, *controls_, this);
    connect(checks_, &InstrumentChecks::dueChanged, archiving_,
            [this](const CheckDueState& due) { archiving_->setCheckUuid(due.validCheckUuid()); });
    mainForm_->statusBar()->addPermanentWidget(checks_->makeStatusLabel(mainForm_));
    checks_->refresh();
}

void TavrinApplication::showArchiveState() {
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
