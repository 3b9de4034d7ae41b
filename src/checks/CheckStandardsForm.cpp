/*
 * Edits the register of check standards and the check interval in one dialog. The constructor
 * builds the grid and fields and shows the stored interval. reload() then reads the standards from
 * the register CheckStore opens into standards_ and the grid, and NewCommandClick() blanks the
 * fields for a new standard. Choosing a grid row copies that standard into the fields and keeps
 * its uuid in editedUuid_; Save checks the fields in fromFields(), writes them through the
 * register and reloads. Interval changes go straight to the preferences file, and both kinds of
 * change emit changed().
 */
#include "checks/CheckStandardsForm.h"

#include "checks/CheckSettings.h"
#include "checks/CheckStore.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Gloss units as the instrument shows them: up to four digits, one decimal.
constexpr double LargestGu = 2000.0;

// Certified values are shown with one decimal, e.g. 92 as "92.0"; an angle the certificate does
// not give shows as an empty cell or box.
QString gu(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : QString();
}

// Nothing when the box is empty or its text is not a number, so a blank angle becomes no certified
// value and a blank deviation is refused by fromFields().
std::optional<double> guOf(const QLineEdit* box) {
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QLineEdit* guBox(QWidget* parent, const QString& name, const QString& accessible) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    // The validator must match the whole text: up to four digits and at most one decimal, so
    // "1234.5" and "85." pass but "12.34" and "-1" do not. Values above 2000 still get past it and
    // are refused in fromFields().
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}(\\.\\d?)?")), box));
    box->setMaximumWidth(80);
    return box;
}

} // namespace

CheckStandardsForm::CheckStandardsForm(CheckStore& store, Prompter& prompter,
                                       QString preferencesFile, QString changedBy, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      StandardsGrid(new QTableWidget(0, 9, this)), SerialNoText(new QLineEdit(this)),
      DescriptionText(new QLineEdit(this)),
      ValueText{guBox(this, QStringLiteral("Value20Text"), tr("Certified GU at 20°")),
                guBox(this, QStringLiteral("Value60Text"), tr("Certified GU at 60°")),
                guBox(this, QStringLiteral("Value85Text"), tr("Certified GU at 85°"))},
      UncertaintyText(guBox(this, QStringLiteral("UncertaintyText"), tr("Uncertainty"))),
      IssuedDate(new QDateEdit(this)), ExpiresDate(new QDateEdit(this)),
      DeviationText(guBox(this, QStringLiteral("DeviationText"), tr("Allowed deviation"))),
      NewCommand(new QPushButton(tr("New"), this)), SaveCommand(new QPushButton(tr("Save"), this)),
      IntervalBox(new QSpinBox(this)), IntervalOffCheck(new QCheckBox(tr("Off"), this)),
      CloseCommand(new QPushButton(tr("Close"), this)), store_(store), prompter_(prompter),
      preferencesFile_(std::move(preferencesFile)), changedBy_(std::move(changedBy)) {
    setObjectName(QStringLiteral("CheckStandardsForm"));
    setWindowTitle(tr("Check Standards"));
    StandardsGrid->setObjectName(QStringLiteral("StandardsGrid"));
    StandardsGrid->setAccessibleName(tr("Check standards"));
    StandardsGrid->setHorizontalHeaderLabels({tr("Serial no."), tr("Description"), tr("20°"),
                                              tr("60°"), tr("85°"), tr("Uncertainty"), tr("Issued"),
                                              tr("Expires"), tr("Allowed ±")});
    StandardsGrid->verticalHeader()->hide();
    StandardsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StandardsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StandardsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StandardsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StandardsGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SerialNoText->setObjectName(QStringLiteral("SerialNoText"));
    SerialNoText->setAccessibleName(tr("Serial no."));
    SerialNoText->setMaxLength(40);
    DescriptionText->setObjectName(QStringLiteral("DescriptionText"));
    DescriptionText->setAccessibleName(tr("Description"));
    DescriptionText->setMaxLength(120);
    for (QDateEdit* date : {IssuedDate, ExpiresDate}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    IssuedDate->setObjectName(QStringLiteral("IssuedDate"));
    IssuedDate->setAccessibleName(tr("Certificate issued"));
    ExpiresDate->setObjectName(QStringLiteral("ExpiresDate"));
    ExpiresDate->setAccessibleName(tr("Certificate expires"));
    NewCommand->setObjectName(QStringLiteral("NewCommand"));
    SaveCommand->setObjectName(QStringLiteral("SaveCommand"));
    CloseCommand->setObjectName(QStringLiteral("CloseCommand"));
    // Otherwise a focused button becomes the dialog's default, and Enter in a text box could add a
    // standard or close the dialog.
    for (QPushButton* button : {NewCommand, SaveCommand, CloseCommand})
        button->setAutoDefault(false);
    IntervalBox->setObjectName(QStringLiteral("IntervalBox"));
    IntervalBox->setAccessibleName(tr("Check interval in hours"));
    // The same range intervalHours() accepts when it reads the file back.
    IntervalBox->setRange(1, CheckSettings::LongestIntervalHours);
    IntervalBox->setSuffix(tr(" h"));
    IntervalOffCheck->setObjectName(QStringLiteral("IntervalOffCheck"));
    IntervalOffCheck->setAccessibleName(tr("Check interval off"));

    auto* values = new QHBoxLayout;
    for (int angle = 0; angle < 3; ++angle) {
        static const char* const names[] = {"20°:", "60°:", "85°:"};
        values->addWidget(new QLabel(QString::fromUtf8(names[angle]), this));
        values->addWidget(ValueText[angle]);
    }
    values->addStretch();
    auto* dates = new QHBoxLayout;
    dates->addWidget(IssuedDate);
    dates->addWidget(new QLabel(tr("to"), this));
    dates->addWidget(ExpiresDate);
    dates->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(tr("Serial no.:"), SerialNoText);
    fields->addRow(tr("Description:"), DescriptionText);
    fields->addRow(tr("Certified GU:"), values);
    fields->addRow(tr("Uncertainty (GU):"), UncertaintyText);
    fields->addRow(tr("Certificate valid:"), dates);
    fields->addRow(tr("Allowed deviation (GU):"), DeviationText);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(NewCommand);
    editButtons->addWidget(SaveCommand);
    auto* standardBox = new QGroupBox(tr("Standard"), this);
    auto* standardLayout = new QVBoxLayout(standardBox);
    standardLayout->addLayout(fields);
    standardLayout->addLayout(editButtons);

    auto* intervalBox = new QGroupBox(tr("Check interval"), this);
    auto* intervalLayout = new QHBoxLayout(intervalBox);
    intervalLayout->addWidget(new QLabel(tr("A passing check holds for"), this));
    intervalLayout->addWidget(IntervalBox);
    intervalLayout->addWidget(IntervalOffCheck);
    intervalLayout->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CloseCommand);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StandardsGrid, 1);
    layout->addWidget(standardBox);
    layout->addWidget(intervalBox);
    layout->addLayout(bottom);
    resize(820, 560);

    // These are set before the connections below, so showing the stored value does not write it
    // straight back. When the interval is off, the disabled box still shows 24 hours, the value
    // stored once Off is cleared.
    const std::optional<int> hours = CheckSettings::intervalHours(preferencesFile_);
    IntervalBox->setValue(hours.value_or(CheckSettings::DefaultIntervalHours));
    IntervalOffCheck->setChecked(!hours);
    IntervalBox->setEnabled(hours.has_value());

    // row is the new current row; it is -1 when there is none, which showStandard() ignores.
    connect(StandardsGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { showStandard(row); });
    connect(NewCommand, &QPushButton::clicked, this, &CheckStandardsForm::NewCommandClick);
    connect(SaveCommand, &QPushButton::clicked, this, &CheckStandardsForm::SaveCommandClick);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::accept);
    // Each step of the spin box writes the preferences file and emits changed().
    connect(IntervalBox, &QSpinBox::valueChanged, this, &CheckStandardsForm::storeInterval);
    connect(IntervalOffCheck, &QCheckBox::toggled, this, [this](bool off) {
        IntervalBox->setEnabled(!off);
        storeInterval();
    });
    // reload() runs first so the grid lists the standards; NewCommandClick() then clears
    // editedUuid_, so a first Save adds a standard.
    reload();
    NewCommandClick();
}

CheckStandardsForm::~CheckStandardsForm() = default;

// Off stores "off" (no reminders), otherwise the hours in the box. A failed write is reported, but
// changed() is still emitted.
void CheckStandardsForm::storeInterval() {
    const std::optional<int> hours =
        IntervalOffCheck->isChecked() ? std::nullopt : std::optional<int>(IntervalBox->value());
    if (!CheckSettings::setIntervalHours(preferencesFile_, hours))
        prompter_.tell(PromptTitle(),
                       tr("The check interval could not be stored in %1.").arg(preferencesFile_),
                       PromptIcon::Warning);
    Q_EMIT changed();
}

void CheckStandardsForm::reload() {
    // open() gives nothing when the archive cannot be opened; the reason is then the store's
    // error, otherwise the register's.
    CheckRegister* reg = store_.open();
    const auto list = reg ? reg->standards() : std::nullopt;
    if (!list) {
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        prompter_.tell(PromptTitle(), tr("The check standards cannot be read: %1").arg(why),
                       PromptIcon::Warning);
        // standards_ and the grid keep what they held before the failed read.
        SaveCommand->setEnabled(false);
        return;
    }
    standards_ = *list;
    // Keeps currentCellChanged from firing while rows are replaced; it would call showStandard()
    // and overwrite fields the user may be editing.
    const QSignalBlocker quiet(StandardsGrid);
    StandardsGrid->setRowCount(int(standards_.size()));
    const QDate today = QDate::currentDate();
    for (int row = 0; row < standards_.size(); ++row) {
        const CheckStandard& s = standards_[row];
        const QStringList texts = {s.serialNo,
                                   s.description,
                                   gu(s.certified[0]),
                                   gu(s.certified[1]),
                                   gu(s.certified[2]),
                                   QString::number(s.uncertainty, 'f', 1),
                                   s.issuedOn.toString(Qt::ISODate),
                                   s.expiresOn.toString(Qt::ISODate),
                                   QString::number(s.allowedDeviation, 'f', 1)};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Only the Expires column is marked. It turns red with a tooltip once today is past
            // the expiry day, so a certificate expiring today still holds, or when no valid expiry
            // date is stored.
            if (column == 7 && s.isExpiredOn(today)) {
                item->setForeground(QColor(192, 0, 0));
                item->setToolTip(tr("The certificate has expired."));
            }
            StandardsGrid->setItem(row, column, item);
        }
    }
}

void CheckStandardsForm::showStandard(int row) {
    // Rows follow standards_ one to one, as reload() fills them.
    if (row < 0 || row >= standards_.size())
        return;
    const CheckStandard& s = standards_[row];
    // Keeping the uuid makes a following Save renew this standard's certificate instead of adding
    // another.
    editedUuid_ = s.uuid;
    SerialNoText->setText(s.serialNo);
    DescriptionText->setText(s.description);
    for (int angle = 0; angle < 3; ++angle)
        ValueText[angle]->setText(gu(s.certified[angle]));
    UncertaintyText->setText(QString::number(s.uncertainty, 'f', 1));
    IssuedDate->setDate(s.issuedOn);
    ExpiresDate->setDate(s.expiresOn);
    DeviationText->setText(QString::number(s.allowedDeviation, 'f', 1));
}

void CheckStandardsForm::NewCommandClick() {
    editedUuid_.clear();
    StandardsGrid->clearSelection();
    SerialNoText->clear();
    DescriptionText->clear();
    for (QLineEdit* box : ValueText)
        box->clear();
    // A new standard starts with uncertainty 0.0, issued today, expiring one year later, and the
    // default allowed deviation of 1.0 GU.
    UncertaintyText->setText(QStringLiteral("0.0"));
    const QDate today = QDate::currentDate();
    IssuedDate->setDate(today);
    ExpiresDate->setDate(today.addYears(1));
    DeviationText->setText(QString::number(CheckStandard::DefaultAllowedDeviation, 'f', 1));
    SerialNoText->setFocus();
}

// Stops at the first unacceptable field: it tells the user why, focuses that box and gives
// nothing. Otherwise it gives a standard carrying editedUuid_, so an empty uuid means a new one.
std::optional<CheckStandard> CheckStandardsForm::fromFields() {
    const auto refuse = [this](QWidget* box, const QString& why) {
        prompter_.tell(PromptTitle(), why, PromptIcon::Warning);
        box->setFocus();
        return std::nullopt;
    };
    CheckStandard s;
    s.uuid = editedUuid_;
    s.serialNo = SerialNoText->text().trimmed();
    s.description = DescriptionText->text().trimmed();
    if (s.serialNo.isEmpty())
        return refuse(SerialNoText, tr("Enter the standard's serial number."));
    // Checked against the list loaded last. A standard may keep its own serial number, since its
    // uuid matches, but may not take another's: renaming standard B to A's serial number is
    // refused. The comparison is case-sensitive, and the register's save() refuses a taken serial
    // number too.
    for (const CheckStandard& other : standards_) {
        if (other.uuid != s.uuid && other.serialNo == s.serialNo)
            return refuse(
                SerialNoText,
                tr("A standard with serial number %1 is registered already.").arg(s.serialNo));
    }
    bool anyValue = false;
    // Any angle may be blank, but a value may not exceed LargestGu, and at least one angle must
    // have a value; that message focuses the 60° box.
    for (int angle = 0; angle < 3; ++angle) {
        s.certified[angle] = guOf(ValueText[angle]);
        if (s.certified[angle] && *s.certified[angle] > LargestGu)
            return refuse(ValueText[angle], tr("A certified value lies between 0 and 2000 GU."));
        anyValue = anyValue || s.certified[angle].has_value();
    }
    if (!anyValue)
        return refuse(ValueText[1], tr("Enter the certified gloss of at least one angle."));
    // A blank uncertainty counts as 0.0. The deviation is different: blank or "0.0" is refused,
    // because it must be above 0.
    s.uncertainty = guOf(UncertaintyText).value_or(0.0);
    s.issuedOn = IssuedDate->date();
    s.expiresOn = ExpiresDate->date();
    // Equal dates are accepted, so a certificate may be issued and expire on the same day.
    if (s.expiresOn < s.issuedOn)
        return refuse(ExpiresDate, tr("The certificate cannot expire before it was issued."));
    const std::optional<double> deviation = guOf(DeviationText);
    if (!deviation || *deviation <= 0.0)
        return refuse(DeviationText, tr("The allowed deviation must be more than 0 GU."));
    s.allowedDeviation = *deviation;
    return s;
}

bool CheckStandardsForm::SaveCommandClick() {
    std::optional<CheckStandard> standard = fromFields();
    if (!standard)
        return false;
    CheckRegister* reg = store_.open();
    // The register is opened for each save. On failure the store is closed and the fields stay as
    // typed, so the user can try again.
    if (!reg || !reg->save(*standard, changedBy_, QDateTime::currentDateTimeUtc())) {
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        prompter_.tell(PromptTitle(), tr("The standard could not be stored: %1").arg(why),
                       PromptIcon::Warning);
        return false;
    }
    // save() gives a new standard its uuid. Keeping it here makes a second Save renew the same
    // standard instead of adding a duplicate.
    editedUuid_ = standard->uuid;
    // Reloading shows what the register now holds. The loop finds the saved standard's row by
    // uuid, since serial-number order may have moved it.
    reload();
    for (int row = 0; row < standards_.size(); ++row) {
        if (standards_[row].uuid == editedUuid_)
            StandardsGrid->selectRow(row);
    }
    // Emitted only after a successful write, because whether a check is due may depend on the
    // standards.
    Q_EMIT changed();
    return true;
}
