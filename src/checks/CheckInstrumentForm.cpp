/*
 * Runs the Check Instrument dialog. It lists the registered check standards, takes the chosen
 * number of readings through CheckRun, evaluates them against the selected standard's certificate
 * and records the resulting InstrumentCheck in the check register. The constructor builds the
 * widgets and loads the standards, and CheckCommandClick carries one check from the expiry and
 * port tests to recording. done() cancels a running take, and the click handler then returns
 * without recording. A recorded check is kept in recorded_ and announced through checkRecorded.
 */
#include "checks/CheckInstrumentForm.h"

#include "archive/ArchivedReading.h"
#include "checks/CheckRun.h"
#include "checks/CheckStore.h"
#include "operations/MeasureForm.h"
#include "operations/OperationPrompts.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "windows/MainWindowControls.h"
#include "windows/OwnerPlacement.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Row labels in the same order as a CheckReading's values and the grid's rows, kept as UTF-8 for
// the degree sign.
const char* const AngleNames[] = {"20°", "60°", "85°"};

// Gloss units to one decimal, as the instrument shows them, with a dash where there is no value.
QString gu(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}

// Positive deviations get an explicit plus, negatives keep their own minus, and zero stays
// unsigned: 0.3 gives "+0.3" and -0.3 gives "-0.3".
QString signedGu(double value) {
    return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 1);
}

} // namespace

CheckInstrumentForm::CheckInstrumentForm(ToolsForm& tools, CheckStore& store, Prompter& prompter,
                                         MainWindowControls& controls, Context context,
                                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      StandardCombo(new QComboBox(this)), CertificateLabel(new QLabel(this)),
      ReadingCountBox(new QSpinBox(this)), ResultGrid(new QTableWidget(3, 5, this)),
      ReadingsLabel(new QLabel(this)), VerdictLabel(new QLabel(this)),
      CheckCommand(new QPushButton(tr("Check"), this)),
      CloseCommand(new QPushButton(tr("Close"), this)), tools_(tools), store_(store),
      prompter_(prompter), controls_(controls), context_(std::move(context)),
      run_(new CheckRun(tools, this)) {
    // The grid has one row per angle and five columns: angle, certified, mean, deviation and
    // result.
    setObjectName(QStringLiteral("CheckInstrumentForm"));
    setWindowTitle(tr("Check Instrument"));
    StandardCombo->setObjectName(QStringLiteral("StandardCombo"));
    StandardCombo->setAccessibleName(tr("Check standard"));
    CertificateLabel->setObjectName(QStringLiteral("CertificateLabel"));
    CertificateLabel->setWordWrap(true);
    ReadingCountBox->setObjectName(QStringLiteral("ReadingCountBox"));
    ReadingCountBox->setAccessibleName(tr("Readings"));
    ReadingCountBox->setRange(1, CheckRun::LargestCount);
    ReadingCountBox->setValue(CheckRun::DefaultCount);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setAccessibleName(tr("Result per angle"));
    ResultGrid->setHorizontalHeaderLabels(
        {tr("Angle"), tr("Certified"), tr("Mean"), tr("Deviation"), tr("Result")});
    ResultGrid->verticalHeader()->hide();
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the fixed angle names; showVerdict rewrites only columns 1 to 4.
    for (int angle = 0; angle < 3; ++angle)
        ResultGrid->setItem(angle, 0, new QTableWidgetItem(QString::fromUtf8(AngleNames[angle])));
    ResultGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bar off, the height is fixed to the header, all three rows and the frame on
    // both sides, so every angle stays visible.
    ResultGrid->setFixedHeight(ResultGrid->horizontalHeader()->sizeHint().height() +
                               ResultGrid->verticalHeader()->length() +
                               2 * ResultGrid->frameWidth());
    ReadingsLabel->setObjectName(QStringLiteral("ReadingsLabel"));
    ReadingsLabel->setWordWrap(true);
    VerdictLabel->setObjectName(QStringLiteral("VerdictLabel"));
    VerdictLabel->setAccessibleName(tr("Check result"));
    QFont bold = VerdictLabel->font();
    bold.setBold(true);
    VerdictLabel->setFont(bold);
    CheckCommand->setObjectName(QStringLiteral("CheckCommand"));
    CloseCommand->setObjectName(QStringLiteral("CloseCommand"));
    // Neither button is auto-default, so pressing Enter does not fire one of them as the dialog's
    // default button.
    CheckCommand->setAutoDefault(false);
    CloseCommand->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(tr("Standard:"), StandardCombo);
    form->addRow(QString(), CertificateLabel);
    form->addRow(tr("Readings:"), ReadingCountBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CheckCommand);
    buttons->addWidget(CloseCommand);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ResultGrid);
    layout->addWidget(ReadingsLabel);
    layout->addWidget(VerdictLabel);
    layout->addLayout(buttons);
    // The dialog never shrinks below its contents. The width starts at 600 and the height follows
    // the size hint, which showVerdict recomputes after each result.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(600, sizeHint().height());

    connect(StandardCombo, &QComboBox::currentIndexChanged, this,
            &CheckInstrumentForm::showCertificate);
    connect(CheckCommand, &QPushButton::clicked, this, &CheckInstrumentForm::CheckCommandClick);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::reject);
    // Progress takes over the verdict line while readings come in; showVerdict or the failure path
    // replace it afterwards.
    connect(run_, &CheckRun::progress, this, [this](int taken, int count) {
        VerdictLabel->setText(tr("Reading %1 of %2 taken").arg(taken).arg(count));
    });
    // Loaded after the combo is connected, so the first item added already shows its certificate.
    loadStandards();
}

CheckInstrumentForm::~CheckInstrumentForm() = default;

bool CheckInstrumentForm::isTakingReadings() const {
    return run_->isTakingReadings();
}

void CheckInstrumentForm::loadStandards() {
    // A null register means the store itself could not open, so the store's error is shown. A
    // register whose query fails shows its own error. In both cases Check stays disabled.
    CheckRegister* reg = store_.open();
    const auto list = reg ? reg->standards() : std::nullopt;
    if (!list) {
        CertificateLabel->setText(reg ? reg->error() : store_.error());
        CheckCommand->setEnabled(false);
        return;
    }
    // standards_ keeps the combo's order, so a combo index picks its standard directly.
    standards_ = *list;
    for (const CheckStandard& s : standards_)
        StandardCombo->addItem(s.description.isEmpty()
                                   ? s.serialNo
                                   : QStringLiteral("%1 – %2").arg(s.serialNo, s.description));
    if (standards_.isEmpty()) {
        CertificateLabel->setText(
            tr("No check standard is registered. Add one under Seting > Check Standards."));
        CheckCommand->setEnabled(false);
    }
    // With an empty list the index is -1, and showCertificate leaves the message above in place.
    showCertificate();
}

void CheckInstrumentForm::showCertificate() {
    const int index = StandardCombo->currentIndex();
    // Guards against -1 from an empty combo and any index beyond standards_.
    if (index < 0 || index >= standards_.size())
        return;
    const CheckStandard& s = standards_[index];
    QStringList values;
    // Angles the certificate lacks show as a dash.
    for (int angle = 0; angle < 3; ++angle)
        values << QStringLiteral("%1 %2").arg(QString::fromUtf8(AngleNames[angle]),
                                              gu(s.certified[angle]));
    CertificateLabel->setText(
        tr("Certified: %1 GU (uncertainty %2 GU); allowed deviation ±%3 GU; valid until %4")
            .arg(values.join(QStringLiteral(", ")), QString::number(s.uncertainty, 'f', 1),
                 QString::number(s.allowedDeviation, 'f', 1), s.expiresOn.toString(Qt::ISODate)));
}

void CheckInstrumentForm::CheckCommandClick() {
    // A click while readings are being taken is ignored; running_ is true only for the length of
    // take.
    if (running_)
        return;
    const int index = StandardCombo->currentIndex();
    if (index < 0 || index >= standards_.size())
        return;
    const CheckStandard standard = standards_[index];
    const QDateTime started = QDateTime::currentDateTimeUtc();
    // Expiry uses the local date when the check starts, the same rule CheckDue applies, so no
    // check is made against a standard CheckDue would already call expired.
    if (standard.isExpiredOn(started.toLocalTime().date())) {
        prompter_.tell(PromptTitle(),
                       tr("The certificate of standard %1 expired on %2. Renew it under Check "
                          "Standards before checking against it.")
                           .arg(standard.serialNo, standard.expiresOn.toString(Qt::ISODate)),
                       PromptIcon::Warning);
        return;
    }
    // Nothing is locked or changed until the port check passes.
    if (!OperationPrompts::CheckPortOpen(tools_, prompter_))
        return;

    // The controls stay locked and the main window is told an operation is running for the length
    // of take; all of it is undone whatever take returns.
    running_ = true;
    controls_.setOperationRunning(true);
    CheckCommand->setEnabled(false);
    StandardCombo->setEnabled(false);
    ReadingCountBox->setEnabled(false);
    const auto readings = run_->take(ReadingCountBox->value());
    controls_.setOperationRunning(false);
    CheckCommand->setEnabled(true);
    StandardCombo->setEnabled(true);
    ReadingCountBox->setEnabled(true);
    running_ = false;
    // No readings means the run failed or was cancelled. When done() has set closed_, the failure
    // prompt is skipped because the operator closed the window.
    if (!readings) {
        VerdictLabel->clear();
        if (!closed_)
            prompter_.tell(Translated(OperationPrompts::GlossPromptTitle),
                           Translated(MeasureForm::MeasureFailed));
        return;
    }

    // The model decides which angles count; for example, a VK100 is judged on 60° alone.
    const CheckVerdict verdict = CheckEvaluation::evaluate(
        standard, *readings, CheckEvaluation::anglesOf(context_.instrumentModel));
    InstrumentCheck check;
    // Every attempt, passed or failed, gets its own uuid and so its own row.
    check.uuid = newArchiveUuid();
    // The time is taken again after the readings, cut to whole milliseconds in UTC, which is the
    // form the register stores and reads back.
    check.checkedAtUtc = QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentDateTimeUtc().toMSecsSinceEpoch(), Qt::UTC);
    check.station = context_.station;
    check.operatorName = context_.operatorName;
    check.instrumentModel = context_.instrumentModel;
    check.standard = standard;
    check.readings = *readings;
    // Angles that were not checked get no mean, so the record holds none for an angle the
    // instrument does not measure.
    for (int angle = 0; angle < 3; ++angle)
        check.means[angle] =
            verdict.angles[angle].checked ? verdict.angles[angle].mean : std::nullopt;
    check.passed = verdict.passed;
    // The result is shown before recording, so the operator sees it even when recording fails.
    showVerdict(verdict, *readings);

    CheckRegister* reg = store_.open();
    // On a failed record the store is closed and the reason told. recorded_ and checkRecorded are
    // left untouched, so the check does not count.
    if (!reg || !reg->record(check)) {
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        prompter_.tell(PromptTitle(),
                       tr("The check could not be recorded and does not count: %1").arg(why),
                       PromptIcon::Warning);
        return;
    }
    // recorded_ only ever holds a check the register accepted.
    recorded_ = check;
    Q_EMIT checkRecorded(check);
}

void CheckInstrumentForm::showVerdict(const CheckVerdict& verdict,
                                      const QList<CheckReading>& readings) {
    for (int angle = 0; angle < 3; ++angle) {
        const AngleVerdict& a = verdict.angles[angle];
        // Each call replaces the cell's item, so a second check overwrites the first one's
        // results.
        const auto set = [&](int column, const QString& text) {
            ResultGrid->setItem(angle, column, new QTableWidgetItem(text));
        };
        set(1, gu(a.certified));
        set(2, a.checked ? gu(a.mean) : QString());
        set(3, a.checked && a.mean && a.certified ? signedGu(a.deviation) : QString());
        // Order matters: an unchecked angle says so first. A failed angle names a missing
        // certificate before a missing reading, since either one fails it.
        const QString outcome = !a.checked     ? tr("not checked")
                                : a.passed     ? tr("Pass")
                                : !a.certified ? tr("Fail: not certified")
                                : !a.mean      ? tr("Fail: no reading")
                                               : tr("Fail");
        auto* result = new QTableWidgetItem(outcome);
        // Unchecked angles keep the default colour; checked ones are green on a pass and red on a
        // fail.
        if (a.checked)
            result->setForeground(a.passed ? QColor(0, 128, 0) : QColor(192, 0, 0));
        ResultGrid->setItem(angle, 4, result);
    }
    QStringList lines;
    // Each reading is shown as its three values in angle order, and readings are separated by
    // semicolons.
    for (const CheckReading& reading : readings) {
        QStringList values;
        for (const auto& value : reading)
            values << gu(value);
        lines << values.join(QStringLiteral("  "));
    }
    ReadingsLabel->setText(
        tr("Readings (20°, 60°, 85°): %1").arg(lines.join(QStringLiteral("; "))));
    VerdictLabel->setText(verdict.passed ? tr("The instrument passed the check.")
                                         : tr("The instrument failed the check."));
    QPalette palette = VerdictLabel->palette();
    palette.setColor(QPalette::WindowText, verdict.passed ? QColor(0, 128, 0) : QColor(192, 0, 0));
    VerdictLabel->setPalette(palette);
    // The height is recomputed because the readings line can wrap onto several lines.
    resize(width(), sizeHint().height());
}

void CheckInstrumentForm::done(int result) {
    // Closing while the readings come ends them; the check is then not recorded.
    closed_ = true;
    if (running_)
        run_->cancel();
    QDialog::done(result);
}
