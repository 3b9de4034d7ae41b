/*
 * Shows the "Checks" dialog. FindCommandClick turns the filter widgets into a CheckFilter, reads
 * matching checks through the shared CheckStore and fills the grid. The checks found are kept in
 * listed_, and ExportCommandClick writes exactly that list to CSV without querying again. Every
 * failure is reported through the Prompter instead of being thrown.
 */
#include "checks/ChecksForm.h"

#include "checks/CheckStore.h"
#include "checks/ChecksCsv.h"
#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One decimal, or "-" when the value is absent; 42.36 gives "42.4".
QString gu(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}

// Shows the 20°, 60° and 85° values in one cell, for example "92.1 / 45.0 / -".
QString triple(const std::array<std::optional<double>, 3>& values) {
    return QStringLiteral("%1 / %2 / %3").arg(gu(values[0]), gu(values[1]), gu(values[2]));
}

} // namespace

// Every widget is parented to the dialog, so Qt deletes it along with the dialog. The members are
// public so callers can reach the widgets directly.
ChecksForm::ChecksForm(CheckStore& store, Prompter& prompter, FileDialogs& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMaximizeButtonHint),
      FromDate(new QDateEdit(this)), ToDate(new QDateEdit(this)), StationText(new QLineEdit(this)),
      StandardText(new QLineEdit(this)), OutcomeCombo(new QComboBox(this)),
      FindCommand(new QPushButton(tr("Find"), this)), ChecksGrid(new QTableWidget(0, 8, this)),
      CountLabel(new QLabel(this)), ExportCommand(new QPushButton(tr("Export CSV..."), this)),
      CloseCommand(new QPushButton(tr("Close"), this)), store_(store), prompter_(prompter),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("ChecksForm"));
    setWindowTitle(tr("Checks"));
    const QDate today = QDate::currentDate();
    for (QDateEdit* date : {FromDate, ToDate}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    FromDate->setObjectName(QStringLiteral("FromDate"));
    FromDate->setAccessibleName(tr("From"));
    // The default range runs from one month back to today, and both ends are included.
    FromDate->setDate(today.addMonths(-1));
    ToDate->setObjectName(QStringLiteral("ToDate"));
    ToDate->setAccessibleName(tr("To"));
    ToDate->setDate(today);
    StationText->setObjectName(QStringLiteral("StationText"));
    StationText->setAccessibleName(tr("Station"));
    StationText->setPlaceholderText(tr("every station"));
    StandardText->setObjectName(QStringLiteral("StandardText"));
    StandardText->setAccessibleName(tr("Standard"));
    StandardText->setPlaceholderText(tr("every standard"));
    OutcomeCombo->setObjectName(QStringLiteral("OutcomeCombo"));
    OutcomeCombo->setAccessibleName(tr("Result"));
    // The order matters: FindCommandClick maps index 1 to Passed, index 2 to Failed and anything
    // else to Any.
    OutcomeCombo->addItems({tr("Passed and failed"), tr("Passed"), tr("Failed")});
    FindCommand->setObjectName(QStringLiteral("FindCommand"));
    ChecksGrid->setObjectName(QStringLiteral("ChecksGrid"));
    ChecksGrid->setAccessibleName(tr("Recorded checks"));
    // Eight labels for the grid's eight columns; column 7 (Result) is coloured in
    // FindCommandClick.
    ChecksGrid->setHorizontalHeaderLabels(
        {tr("Checked at"), tr("Station"), tr("Operator"), tr("Instrument"), tr("Standard"),
         tr("Certified 20°/60°/85°"), tr("Mean 20°/60°/85°"), tr("Result")});
    ChecksGrid->verticalHeader()->hide();
    // The grid is read-only.
    ChecksGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChecksGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChecksGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ChecksGrid->horizontalHeader()->setStretchLastSection(true);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    ExportCommand->setObjectName(QStringLiteral("ExportCommand"));
    CloseCommand->setObjectName(QStringLiteral("CloseCommand"));
    // With autoDefault off, focusing a button does not make it the one that Enter presses.
    for (QPushButton* button : {FindCommand, ExportCommand, CloseCommand})
        button->setAutoDefault(false);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(tr("From:"), this));
    filter->addWidget(FromDate);
    filter->addWidget(new QLabel(tr("To:"), this));
    filter->addWidget(ToDate);
    filter->addWidget(new QLabel(tr("Station:"), this));
    filter->addWidget(StationText);
    filter->addWidget(new QLabel(tr("Standard:"), this));
    filter->addWidget(StandardText);
    filter->addWidget(OutcomeCombo);
    filter->addWidget(FindCommand);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CountLabel);
    bottom->addStretch();
    bottom->addWidget(ExportCommand);
    bottom->addWidget(CloseCommand);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(ChecksGrid, 1);
    layout->addLayout(bottom);
    resize(1000, 560);

    connect(FindCommand, &QPushButton::clicked, this, &ChecksForm::FindCommandClick);
    connect(ExportCommand, &QPushButton::clicked, this, &ChecksForm::ExportCommandClick);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::accept);
    // Runs the search once so the dialog opens already listing the last month.
    FindCommandClick();
}

ChecksForm::~ChecksForm() = default;

void ChecksForm::FindCommandClick() {
    CheckFilter filter;
    // The day range is half-open in local time: choosing the same day for From and To covers that
    // day's local midnight up to the next local midnight, converted to UTC.
    filter.fromUtc = FromDate->date().startOfDay().toUTC();
    // Adding one day makes the To date inclusive.
    filter.toUtc = ToDate->date().addDays(1).startOfDay().toUTC();
    // A blank field after trimming is passed as an empty string.
    filter.station = StationText->text().trimmed();
    filter.standardSerial = StandardText->text().trimmed();
    filter.outcome = OutcomeCombo->currentIndex() == 1   ? CheckFilter::Outcome::Passed
                     : OutcomeCombo->currentIndex() == 2 ? CheckFilter::Outcome::Failed
                                                         : CheckFilter::Outcome::Any;
    CheckRegister* reg = store_.open();
    // A register that could not be opened counts as a failed read.
    const auto found = reg ? reg->checks(filter) : std::nullopt;
    if (!found) {
        // The reason comes from the register when it opened, otherwise from the store. The store
        // is closed so that the next Find reconnects.
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        prompter_.tell(PromptTitle(), tr("The checks cannot be read: %1").arg(why),
                       PromptIcon::Warning);
        // On failure, the grid and listed_ keep the previous result, so Export still writes what
        // is shown.
        return;
    }
    // A copy is kept so Export writes these rows even if the register changes later.
    listed_ = *found;
    // setRowCount trims or grows the grid, so rows from an earlier, longer result are removed.
    ChecksGrid->setRowCount(int(listed_.size()));
    for (int row = 0; row < listed_.size(); ++row) {
        const InstrumentCheck& c = listed_[row];
        // The texts follow the header's column order. This format uses two-digit fields, unlike
        // the CSV's CsvFormat::ArrivalTimeText.
        const QStringList texts = {
            QLocale().toString(c.checkedAtUtc.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            c.station,
            c.operatorName,
            c.instrumentModel,
            c.standard.serialNo,
            triple(c.standard.certified),
            triple(c.means),
            c.passed ? tr("Pass") : tr("Fail")};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Column 7 is Result: green for a pass, red for a fail.
            if (column == 7)
                item->setForeground(c.passed ? QColor(0, 128, 0) : QColor(192, 0, 0));
            ChecksGrid->setItem(row, column, item);
        }
    }
    // %n selects the translation's plural form for the count.
    CountLabel->setText(tr("%n check(s)", nullptr, int(listed_.size())));
    // Export is disabled when nothing is listed.
    ExportCommand->setEnabled(!listed_.isEmpty());
}

// Asks where to save, then writes the listed checks. Only a failure is reported; success is
// silent.
void ChecksForm::ExportCommandClick() {
    FileDialogRequest request;
    request.title = tr("Export the checks");
    request.initialPath = QStringLiteral("checks.csv");
    request.filter = tr("CSV files (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.kind = FileKind::Csv;
    const std::optional<QString> path = dialogs_.saveFileName(request);
    // No path, or an empty one, means the user cancelled.
    if (!path || path->isEmpty())
        return;
    const QString problem = ChecksCsv::Write(*path, listed_);
    if (!problem.isEmpty())
        prompter_.tell(PromptTitle(),
                       tr("The file %1 could not be written: %2").arg(*path, problem),
                       PromptIcon::Warning);
}
