/*
 * Runs the History dialog: a filter, a paged readings table, their figures, and commands that
 * export, open, chart or check the archive. Every long job goes through reader_, whose callback
 * runs on this window. A non-empty busyWith_ marks a job in progress, and showCount then disables
 * the commands. search records the filter and source it used and raises generation_. Later page
 * reads, CSV export, Open as Table and charting reuse that recorded filter and source. Callbacks
 * carrying an older generation are ignored. The first time the dialog is shown it queues one
 * search.
 */
#include "history/HistoryForm.h"

#include "archive/SharedArchive.h"
#include "archive/StationIdentity.h"
#include "history/SavedLimitsLibrary.h"

#include "controlchart/ControlChartForm.h"
#include "history/AccessibleCaption.h"
#include "history/HistoryChartInput.h"
#include "history/HistoryFigures.h"
#include "history/HistoryFiguresPanel.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryReadingsModel.h"
#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "reports/CsvExport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Auto-default is off so that Enter does not press these buttons, leaving the Search button as the
// dialog's default.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    SetAccessibleCaption(b, caption);
    return b;
}
} // namespace

// sharedArchive_ is declared before reader_, so it is built from archiveFile and server before
// both are moved into reader_. Swapping the declarations would give SharedArchive moved-from
// values.
HistoryForm::HistoryForm(QString archiveFile, ArchiveServerSettings server, Prompter& prompter,
                         FileDialogs& dialogs, TableOpener openAsTable, QWidget* parent)
    : QDialog(parent), prompter_(prompter), dialogs_(dialogs), openAsTable_(std::move(openAsTable)),
      model_(new HistoryReadingsModel(this)),
      sharedArchive_(std::make_shared<SharedArchive>(archiveFile, server)),
      reader_(std::move(archiveFile), std::move(server)) {
    setObjectName(QStringLiteral("HistoryForm"));
    setWindowTitle(tr("History"));
    setModal(false);
    setSizeGripEnabled(true);

    FilterBox = new HistoryFilterBox(this);
    SearchCommand = button("SearchCommand", tr("Search"), this);
    SearchCommand->setDefault(true);
    auto* sourceLabel = new QLabel(tr("Archive:"), this);
    SourceCombo = new QComboBox(this);
    SourceCombo->setObjectName(QStringLiteral("SourceCombo"));
    SourceCombo->addItem(tr("This PC"), int(HistorySource::ThisPc));
    // The second entry names the server host; it is the only entry not tied to this PC.
    SourceCombo->addItem(tr("Plant server (%1)").arg(reader_.server().host),
                         int(HistorySource::PlantServer));
    sourceLabel->setBuddy(SourceCombo);
    SetAccessibleCaption(SourceCombo, sourceLabel->text());
    // Without a server the source row is hidden and the combo stays on its first entry, This PC.
    sourceLabel->setVisible(reader_.hasServer());
    SourceCombo->setVisible(reader_.hasServer());

    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    auto* readingsCaption = new QLabel(tr("Readings:"), this);
    ReadingsView = new QTableView(this);
    ReadingsView->setObjectName(QStringLiteral("ReadingsView"));
    readingsCaption->setBuddy(ReadingsView);
    SetAccessibleCaption(ReadingsView, readingsCaption->text());
    ReadingsView->setModel(model_);
    ReadingsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReadingsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReadingsView->setAlternatingRowColors(true);
    ReadingsView->setWordWrap(false);
    // Rows are sized to the font plus a little padding, so they follow the system font size.
    ReadingsView->verticalHeader()->setDefaultSectionSize(ReadingsView->fontMetrics().height() + 6);
    ReadingsView->horizontalHeader()->setStretchLastSection(true);

    FiguresPanel = new HistoryFiguresPanel(this);
    ExportCsvCommand = button("ExportCsvCommand", tr("Export CSV..."), this);
    OpenAsTableCommand = button("OpenAsTableCommand", tr("Open as Table"), this);
    CheckIntegrityCommand = button("CheckIntegrityCommand", tr("Check Integrity..."), this);
    ExportEventLogCommand = button("ExportEventLogCommand", tr("Export Event Log..."), this);
    ControlChartCommand = button("ControlChartCommand", tr("Control Chart"), this);
    CloseCommand = button("CloseCommand", tr("Close"), this);

    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 6, 0);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(readingsCaption);
    listHead->addStretch();
    listHead->addWidget(CountLabel);
    listLayout->addLayout(listHead);
    listLayout->addWidget(ReadingsView);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(listSide);
    splitter->addWidget(FiguresPanel);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // The figures panel starts at its minimum width, which is big enough for three figures side by
    // side.
    splitter->setSizes({760, FiguresPanel->minimumWidth()});

    auto* top = new QHBoxLayout;
    top->addWidget(FilterBox, 1);
    auto* searchColumn = new QVBoxLayout;
    searchColumn->addStretch();
    searchColumn->addWidget(sourceLabel);
    searchColumn->addWidget(SourceCombo);
    searchColumn->addWidget(SearchCommand);
    top->addLayout(searchColumn);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExportCsvCommand);
    buttons->addWidget(OpenAsTableCommand);
    buttons->addWidget(ControlChartCommand);
    buttons->addWidget(CheckIntegrityCommand);
    buttons->addWidget(ExportEventLogCommand);
    buttons->addStretch();
    buttons->addWidget(CloseCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1100, 680);

    // Continues the filter box's own tab chain from its last text box into the rest of the window.
    setTabOrder(FilterBox->InstrumentText, SearchCommand);
    setTabOrder(SearchCommand, ReadingsView);
    setTabOrder(ReadingsView, FiguresPanel->FiguresGrid);
    setTabOrder(FiguresPanel->FiguresGrid, ExportCsvCommand);
    setTabOrder(ExportCsvCommand, OpenAsTableCommand);
    setTabOrder(OpenAsTableCommand, ControlChartCommand);
    setTabOrder(ControlChartCommand, CheckIntegrityCommand);
    setTabOrder(CheckIntegrityCommand, CloseCommand);

    connect(SearchCommand, &QPushButton::clicked, this, &HistoryForm::search);
    connect(FilterBox, &HistoryFilterBox::searchRequested, this, &HistoryForm::search);
    connect(ExportCsvCommand, &QPushButton::clicked, this, &HistoryForm::exportCsv);
    connect(OpenAsTableCommand, &QPushButton::clicked, this, &HistoryForm::openAsTable);
    connect(CheckIntegrityCommand, &QPushButton::clicked, this, &HistoryForm::checkIntegrity);
    connect(ExportEventLogCommand, &QPushButton::clicked, this, &HistoryForm::exportEventLog);
    connect(ControlChartCommand, &QPushButton::clicked, this, &HistoryForm::chartReadings);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::close);
    // The model reports how many rows it has loaded and asks for the next page when it needs more
    // rows; both go through this window.
    connect(model_, &HistoryReadingsModel::loadedChanged, this, &HistoryForm::showCount);
    connect(model_, &HistoryReadingsModel::pageWanted, this, &HistoryForm::readNextPage);
    // Sets the count label and the button states before any search has run.
    showCount();
}

HistoryForm::~HistoryForm() = default;

HistorySource HistoryForm::source() const {
    // The combo's item data holds the HistorySource as an int, so this conversion must match the
    // addItem calls above.
    return HistorySource(SourceCombo->currentData().toInt());
}

QString HistoryForm::countText(qint64 shown, qint64 total) {
    return tr("%1 of %2 readings").arg(shown).arg(total);
}

QString HistoryForm::unreadableMessage(const QString& reason) {
    return tr("The history archive could not be read: %1").arg(reason);
}

QString HistoryForm::noReadingsMessage() {
    return tr("The filter finds no readings.");
}

QString HistoryForm::tooManyForTableQuestion(qint64 total) {
    return tr("The filter finds %1 readings; a table takes the first %2 of them. Open them?")
        .arg(total)
        .arg(MaxTableReadings);
}

void HistoryForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first look shows the default range at once.
    if (!searchedOnce_) {
        searchedOnce_ = true;
        QMetaObject::invokeMethod(this, &HistoryForm::search, Qt::QueuedConnection);
    }
}

void HistoryForm::setBusy(const QString& doing) {
    busyWith_ = doing;
    // An empty text clears the busy state, because isBusy tests for non-empty text.
    for (QWidget* w : {static_cast<QWidget*>(SearchCommand), static_cast<QWidget*>(SourceCombo)})
        w->setEnabled(!isBusy());
    setCursor(isBusy() ? Qt::BusyCursor : Qt::ArrowCursor);
    showCount();
}

void HistoryForm::showCount() {
    // While busy, the label shows what is being done instead of the counts.
    CountLabel->setText(isBusy() ? busyWith_ : countText(model_->loaded(), model_->total()));
    // Exporting, opening and charting need readings from the last search; checking integrity and
    // exporting the event log do not.
    ExportCsvCommand->setEnabled(!isBusy() && model_->total() > 0);
    OpenAsTableCommand->setEnabled(!isBusy() && model_->total() > 0);
    CheckIntegrityCommand->setEnabled(!isBusy());
    ExportEventLogCommand->setEnabled(!isBusy());
    ControlChartCommand->setEnabled(!isBusy() && model_->total() > 0);
}

void HistoryForm::checkIntegrity() {
    if (isBusy())
        return;
    setBusy(tr("Checking the event log..."));
    reader_.checkIntegrity(this, [this](const ArchiveVerification& verification) {
        // Busy is cleared before the message, so the window is usable again once the message box
        // closes.
        setBusy(QString());
        prompter_.tell(tr("Check Integrity"), verification.text(),
                       verification.whole() ? PromptIcon::Information : PromptIcon::Warning);
    });
}

void HistoryForm::tellUnreadable(const QString& reason) {
    prompter_.tell(PromptTitle(), unreadableMessage(reason), PromptIcon::Warning);
}

void HistoryForm::search() {
    if (isBusy())
        return;
    searchedOnce_ = true;
    // Each search gets a new generation, so callbacks from any earlier search or page read no
    // longer match and are dropped.
    const int generation = ++generation_;
    searched_ = FilterBox->filter();
    searchedSource_ = source();
    setBusy(tr("Searching..."));
    reader_.search(searchedSource_, searched_, HistoryReadingsModel::PageSize, this,
                   [this, generation](const HistoryReader::Searched& found) {
                       if (generation != generation_)
                           return;
                       // On failure the model is cleared and the figures come from an empty
                       // summary, so no results from a previous search stay on screen.
                       if (!found.error.isEmpty()) {
                           model_->clear();
                           FiguresPanel->showFigures(HistoryFigures({}));
                           setBusy({});
                           tellUnreadable(found.error);
                           return;
                       }
                       // The model takes the total from the summary and only the first page of
                       // readings; later pages come through pageWanted.
                       model_->reset(found.summary.readings, found.firstPage);
                       FiguresPanel->showFigures(HistoryFigures(found.summary));
                       ReadingsView->resizeColumnsToContents();
                       setBusy({});
                   });
}

// Page reads do not set busy, so the window stays usable while rows arrive. A page from before a
// newer search is dropped by the generation check.
void HistoryForm::readNextPage(qint64 offset, int limit) {
    const int generation = generation_;
    reader_.read(searchedSource_, searched_, offset, limit, this,
                 [this, generation](const HistoryReader::Read& read) {
                     if (generation != generation_)
                         return;
                     if (!read.error.isEmpty()) {
                         // The model is told the page failed before the message appears.
                         model_->pageFailed();
                         tellUnreadable(read.error);
                         return;
                     }
                     model_->appendPage(read.readings);
                 });
}

void HistoryForm::exportCsv() {
    if (isBusy())
        return;
    // The total is that of the last search, not of the filter as it stands now.
    if (model_->total() == 0) {
        prompter_.tell(PromptTitle(), noReadingsMessage(), PromptIcon::Information);
        return;
    }
    const std::optional<QString> path = askCsvPath(tr("Export CSV"));
    if (!path)
        return;
    setBusy(tr("Exporting..."));
    // The path is captured by value, so the callback does not depend on the local optional.
    reader_.exportCsv(searchedSource_, searched_, *path, this,
                      [this, path = *path](const HistoryReader::Exported& exported) {
                          tellExported(path, exported);
                      });
}

void HistoryForm::exportEventLog() {
    if (isBusy())
        return;
    const std::optional<QString> path = askCsvPath(tr("Export Event Log"));
    if (!path)
        return;
    setBusy(tr("Exporting..."));
    // The dates of the filter as it stands: the log is not what a search found.
    reader_.exportEvents(source(), FilterBox->filter(), *path, this,
                         [this, path = *path](const HistoryReader::Exported& exported) {
                             tellExported(path, exported);
                         });
}

std::optional<QString> HistoryForm::askCsvPath(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    // The name only: the folder is where CSV files were last chosen.
    request.initialPath = QFileInfo(lastCsvPath_).fileName();
    request.filter = QCoreApplication::translate("Tavrin", "CSV file (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.kind = FileKind::Csv;
    const std::optional<QString> chosen = dialogs_.saveFileName(request);
    // A cancelled dialog and an empty name both count as no choice.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The .csv extension is ensured before the path is made absolute.
    return QFileInfo(CsvExport::withCsvExtension(*chosen)).absoluteFilePath();
}

void HistoryForm::tellExported(const QString& path, const HistoryReader::Exported& exported) {
    // Busy is cleared whether the export worked or failed.
    setBusy({});
    if (!exported.reason.isEmpty()) {
        prompter_.tell(PromptTitle(), CsvExport::failedMessage(path, exported.reason),
                       PromptIcon::Warning);
        return;
    }
    // Only a successful export is remembered, so the next dialog proposes that file's name.
    lastCsvPath_ = path;
    prompter_.tell(PromptTitle(), CsvExport::exportedMessage(int(exported.written), path),
                   PromptIcon::Information);
}

void HistoryForm::openAsTable() {
    if (isBusy())
        return;
    const qint64 total = model_->total();
    if (total == 0) {
        prompter_.tell(PromptTitle(), noReadingsMessage(), PromptIcon::Information);
        return;
    }
    // Only totals above MaxTableReadings ask first. Cancel returns before busy is set, so nothing
    // is left to undo.
    if (total > MaxTableReadings &&
        prompter_.ask(PromptTitle(), tooManyForTableQuestion(total), PromptButtons::OkCancel,
                      PromptIcon::Question) != PromptAnswer::Ok)
        return;
    setBusy(tr("Reading..."));
    // With 250000 found, wanted is 100000, and offsets 0 to 99999 are read: the first readings in
    // the found order.
    const int wanted = int(std::min<qint64>(total, MaxTableReadings));
    reader_.read(searchedSource_, searched_, 0, wanted, this,
                 [this](const HistoryReader::Read& read) {
                     setBusy({});
                     if (!read.error.isEmpty()) {
                         tellUnreadable(read.error);
                         return;
                     }
                     // An empty opener is skipped, and the opener's result is not used.
                     if (openAsTable_)
                         openAsTable_(read.readings);
                 });
}

void HistoryForm::chartReadings() {
    if (isBusy())
        return;
    const qint64 total = model_->total();
    if (total == 0) {
        prompter_.tell(PromptTitle(), noReadingsMessage(), PromptIcon::Information);
        return;
    }
    setBusy(tr("Reading..."));
    // The newest readings found: a chart is about where the process is now.
    const int wanted = int(std::min<qint64>(total, MaxChartReadings));
    reader_.read(searchedSource_, searched_, total - wanted, wanted, this,
                 [this](const HistoryReader::Read& read) {
                     setBusy({});
                     if (!read.error.isEmpty()) {
                         tellUnreadable(read.error);
                         return;
                     }
                     // The readings are stored on the window because the chart form's callback
                     // returns chartInput_ whenever asked, whatever scope it is given.
                     chartInput_ = HistoryChartInput(read.readings);
                     // The chart window is created once, parented to this window, and reused for
                     // later charts.
                     if (!chartForm_)
                         chartForm_ = new ControlChartForm([this](RowScope) { return chartInput_; },
                                                           ControlChartForm::Origin::History,
                                                           dialogs_, prompter_, this);
                     // The limits library is set again on every chart; the operator name is read
                     // each time the library asks for it, not now.
                     chartForm_->setLimitsLibrary(SavedLimitsLibrary(
                         sharedArchive_, stationName(), [] { return operatorLoginName(); }));
                     // Limits are recomputed for the new readings before the window is brought to
                     // the front.
                     chartForm_->RecomputeLimits();
                     chartForm_->show();
                     chartForm_->raise();
                     chartForm_->activateWindow();
                 });
}
