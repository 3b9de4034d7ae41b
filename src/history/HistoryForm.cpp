#include "history/HistoryForm.h"

#include "history/AccessibleCaption.h"
#include "history/HistoryCsv.h"
#include "history/HistoryFigures.h"
#include "history/HistoryFiguresPanel.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryReadingsModel.h"
#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "reports/CsvExport.h"

#include <QDir>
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
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    SetAccessibleCaption(b, caption);
    return b;
}
} // namespace

HistoryForm::HistoryForm(QString archiveFile, Prompter& prompter, FileDialogs& dialogs,
                         TableOpener openAsTable, QWidget* parent)
    : QDialog(parent), archiveFile_(std::move(archiveFile)), prompter_(prompter), dialogs_(dialogs),
      openAsTable_(std::move(openAsTable)), model_(new HistoryReadingsModel(this)) {
    setObjectName(QStringLiteral("HistoryForm"));
    setWindowTitle(tr("History"));
    setModal(false);
    setSizeGripEnabled(true);

    FilterBox = new HistoryFilterBox(this);
    SearchCommand = button("SearchCommand", tr("Search"), this);
    SearchCommand->setDefault(true);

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
    ReadingsView->verticalHeader()->setDefaultSectionSize(ReadingsView->fontMetrics().height() + 6);
    ReadingsView->horizontalHeader()->setStretchLastSection(true);

    FiguresPanel = new HistoryFiguresPanel(this);
    ExportCsvCommand = button("ExportCsvCommand", tr("Export CSV..."), this);
    OpenAsTableCommand = button("OpenAsTableCommand", tr("Open as Table"), this);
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
    splitter->setSizes({760, FiguresPanel->minimumWidth()});

    auto* top = new QHBoxLayout;
    top->addWidget(FilterBox, 1);
    auto* searchColumn = new QVBoxLayout;
    searchColumn->addStretch();
    searchColumn->addWidget(SearchCommand);
    top->addLayout(searchColumn);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExportCsvCommand);
    buttons->addWidget(OpenAsTableCommand);
    buttons->addStretch();
    buttons->addWidget(CloseCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1100, 680);

    setTabOrder(FilterBox->InstrumentText, SearchCommand);
    setTabOrder(SearchCommand, ReadingsView);
    setTabOrder(ReadingsView, FiguresPanel->FiguresGrid);
    setTabOrder(FiguresPanel->FiguresGrid, ExportCsvCommand);
    setTabOrder(ExportCsvCommand, OpenAsTableCommand);
    setTabOrder(OpenAsTableCommand, CloseCommand);

    connect(SearchCommand, &QPushButton::clicked, this, &HistoryForm::Search);
    connect(FilterBox, &HistoryFilterBox::searchRequested, this, &HistoryForm::Search);
    connect(ExportCsvCommand, &QPushButton::clicked, this, &HistoryForm::ExportCsv);
    connect(OpenAsTableCommand, &QPushButton::clicked, this, &HistoryForm::OpenAsTable);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::close);
    connect(model_, &HistoryReadingsModel::loadedChanged, this, &HistoryForm::showCount);
    connect(model_, &HistoryReadingsModel::readFailed, this, [this] {
        prompter_.tell(PromptTitle(), unreadableMessage(query_ ? query_->error() : QString()),
                       PromptIcon::Warning);
    });
    showCount();
}

HistoryForm::~HistoryForm() {
    // The model's page source reads through the query: it goes first.
    model_->clear();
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
        QMetaObject::invokeMethod(this, &HistoryForm::Search, Qt::QueuedConnection);
    }
}

HistoryQuery* HistoryForm::query() {
    if (!archive_) {
        archive_ = std::make_unique<LocalArchive>(archiveFile_);
        if (!archive_->isOpen()) {
            prompter_.tell(PromptTitle(), unreadableMessage(archive_->error()),
                           PromptIcon::Warning);
            archive_.reset();
            return nullptr;
        }
        query_ = std::make_unique<HistoryQuery>(archive_->database(), SqlDialect::Sqlite);
    }
    return query_.get();
}

bool HistoryForm::readPage(qint64 offset, int limit, QList<ArchivedReading>* page) {
    return query_ && query_->select(searched_, limit, page, offset);
}

bool HistoryForm::Search() {
    searchedOnce_ = true;
    HistoryQuery* q = query();
    if (!q) {
        model_->clear();
        return false;
    }
    searched_ = FilterBox->filter();
    HistorySummary summary;
    const bool ok = q->summary(searched_, &summary) &&
                    model_->reset(
                        [this](qint64 offset, int limit, QList<ArchivedReading>* page) {
                            return readPage(offset, limit, page);
                        },
                        summary.readings);
    if (!ok) {
        model_->clear();
        FiguresPanel->showFigures(HistoryFigures({}));
        prompter_.tell(PromptTitle(), unreadableMessage(q->error()), PromptIcon::Warning);
        return false;
    }
    FiguresPanel->showFigures(HistoryFigures(summary));
    ReadingsView->resizeColumnsToContents();
    return true;
}

void HistoryForm::showCount() {
    CountLabel->setText(countText(model_->loaded(), model_->total()));
    ExportCsvCommand->setEnabled(model_->total() > 0);
    OpenAsTableCommand->setEnabled(model_->total() > 0);
}

bool HistoryForm::ExportCsv() {
    if (model_->total() == 0) {
        prompter_.tell(PromptTitle(), noReadingsMessage(), PromptIcon::Information);
        return false;
    }
    FileDialogRequest request;
    request.title = tr("Export CSV");
    request.initialPath = lastCsvPath_;
    request.filter = QCoreApplication::translate("Tavrin", "CSV file (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> chosen = dialogs_.saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = QFileInfo(CsvExport::withCsvExtension(*chosen)).absoluteFilePath();
    qint64 written = 0;
    const QString reason = HistoryCsv::Write(
        path,
        [this](qint64 offset, int limit, QList<ArchivedReading>* page) {
            return readPage(offset, limit, page);
        },
        &written);
    if (!reason.isEmpty()) {
        prompter_.tell(PromptTitle(), CsvExport::failedMessage(path, reason), PromptIcon::Warning);
        return false;
    }
    lastCsvPath_ = path;
    prompter_.tell(PromptTitle(), CsvExport::exportedMessage(int(written), path),
                   PromptIcon::Information);
    return true;
}

bool HistoryForm::OpenAsTable() {
    const qint64 total = model_->total();
    if (total == 0) {
        prompter_.tell(PromptTitle(), noReadingsMessage(), PromptIcon::Information);
        return false;
    }
    if (total > MaxTableReadings &&
        prompter_.ask(PromptTitle(), tooManyForTableQuestion(total), PromptButtons::OkCancel,
                      PromptIcon::Question) != PromptAnswer::Ok)
        return false;
    QList<ArchivedReading> readings;
    const int wanted = int(std::min<qint64>(total, MaxTableReadings));
    if (!readPage(0, wanted, &readings)) {
        prompter_.tell(PromptTitle(), unreadableMessage(query_ ? query_->error() : QString()),
                       PromptIcon::Warning);
        return false;
    }
    return openAsTable_ && openAsTable_(readings);
}
