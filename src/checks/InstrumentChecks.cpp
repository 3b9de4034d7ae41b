/*
 * Tracks whether this station's instrument check is still valid. refresh() reads the last passing
 * check from the register; evaluate() turns it and the interval from the preferences into a
 * CheckDueState, emits dueChanged and schedules itself again on a single-shot timer. All windows
 * share one CheckStore, and any failure on the register closes it so the next use reconnects. In
 * strict mode, mayUseInstrument() asks for a reason and records it before allowing use;
 * recordEvent() and runRecorded() record other actions on the instrument.
 */
#include "checks/InstrumentChecks.h"

#include "archive/ArchivedReading.h"
#include "checks/CheckInstrumentForm.h"
#include "checks/CheckSettings.h"
#include "checks/CheckStandardsForm.h"
#include "checks/ChecksForm.h"
#include "link/ToolsForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

// The due state follows the clock: an interval can pass while nobody acts.
constexpr int ClockTickMs = 60 * 1000;

// Translates in the "Tavrin" context; the QT_TRANSLATE_NOOP calls below mark their strings for
// that same context.
QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

// The label's normal colour comes from its parent's palette, or black when it has no parent.
QColor parentText(const QWidget* label) {
    return label->parentWidget() ? label->parentWidget()->palette().color(QPalette::WindowText)
                                 : QColor(Qt::black);
}

// Cancel gives no value. OK with an empty field gives an empty string, which mayUseInstrument also
// refuses.
std::optional<QString> askReasonByDialog(QWidget* owner, const QString& due) {
    bool ok = false;
    const QString reason = QInputDialog::getText(
        owner, PromptTitle(),
        text(
            QT_TRANSLATE_NOOP(
                "Tavrin",
                "%1.\nThis installation asks for a passing check first. To go on without one, type "
                "the reason; it is recorded."))
            .arg(due),
        QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return reason;
}

} // namespace

// store_ is built from setup_'s fields after setup_ has been moved in, which depends on setup_
// being declared before store_. Strict mode is read once, here.
InstrumentChecks::InstrumentChecks(Setup setup, ToolsForm& tools, Prompter& prompter,
                                   MainWindowControls& controls, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), tools_(tools), prompter_(prompter),
      controls_(controls), store_(setup_.localArchiveFile, setup_.server),
      strict_(CheckSettings::isStrict(setup_.installIni)) {
    // A single-shot timer: each evaluate() starts it again with the delay it computes.
    clock_.setSingleShot(true);
    connect(&clock_, &QTimer::timeout, this, &InstrumentChecks::evaluate);
}

InstrumentChecks::~InstrumentChecks() = default;

void InstrumentChecks::refresh() {
    // If the register cannot be opened, the previous lastPassing_ is kept and still evaluated.
    CheckRegister* reg = store_.open();
    if (reg) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        lastPassing_ = reg->lastPassingCheck(setup_.station, now);
        // No check together with an error means the read failed; no check with no error just means
        // none has passed yet.
        if (!lastPassing_ && !reg->error().isEmpty())
            store_.close();
        // A certificate withdrawn or renewed in the register since the check
        // counts as the register has it now.
        const auto standards = lastPassing_ ? reg->standards() : std::nullopt;
        for (const CheckStandard& s : standards.value_or(QList<CheckStandard>())) {
            // Standards are matched by uuid, and only the expiry is taken from the register.
            if (s.uuid == lastPassing_->standard.uuid)
                lastPassing_->standard.expiresOn = s.expiresOn;
        }
    }
    evaluate();
}

void InstrumentChecks::evaluate() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The interval is read again on every evaluation, so a change to the preferences takes effect
    // at the next tick at the latest.
    const std::optional<int> hours = CheckSettings::intervalHours(setup_.preferencesFile);
    due_ = CheckDue::stateAt(lastPassing_, now, hours);
    // Readings are linked to the check by this state: it must turn when the
    // interval ends, not up to a tick later.
    qint64 untilChange = ClockTickMs;
    // With a 24-hour interval and a check made 23 h 59 min 30 s ago, the deadline is 30000 ms
    // away. The timer then fires after 30001 ms, just past the end of the interval rather than
    // exactly on it.
    if (due_.isValid() && hours)
        untilChange = std::min<qint64>(
            untilChange,
            now.msecsTo(lastPassing_->checkedAtUtc.addSecs(qint64(*hours) * 3600)) + 1);
    // A deadline already in the past gives a negative delay; it is raised to 1 ms.
    clock_.start(int(std::max<qint64>(untilChange, 1)));
    Q_EMIT dueChanged(due_);
}

bool InstrumentChecks::isTakingReadings() const {
    return checkForm_ && checkForm_->isTakingReadings();
}

// While the dialog is open, each change is evaluated at once. The refresh afterwards reloads any
// certificate that was renewed or withdrawn.
void InstrumentChecks::ShowStandards(QWidget* owner) {
    CheckStandardsForm dialog(store_, prompter_, setup_.preferencesFile,
                              setup_.operatorName ? setup_.operatorName() : QString(), owner);
    connect(&dialog, &CheckStandardsForm::changed, this, &InstrumentChecks::evaluate);
    dialog.exec();
    refresh();
}

void InstrumentChecks::CheckInstrument(QWidget* owner) {
    CheckInstrumentForm::Context context{
        setup_.station, setup_.operatorName ? setup_.operatorName() : QString(),
        setup_.instrumentModel ? setup_.instrumentModel() : QString()};
    CheckInstrumentForm dialog(tools_, store_, prompter_, controls_, context, owner);
    // Set only for the duration of exec, so isTakingReadings sends arriving readings to this
    // check.
    checkForm_ = &dialog;
    connect(&dialog, &CheckInstrumentForm::checkRecorded, this, [this](const InstrumentCheck& c) {
        // Only a passing check replaces lastPassing_; a failing one is still followed by an
        // evaluation.
        if (c.passed)
            lastPassing_ = c;
        evaluate();
    });
    dialog.exec();
    checkForm_ = nullptr;
}

void InstrumentChecks::ShowChecks(FileDialogs& dialogs, QWidget* owner) {
    ChecksForm dialog(store_, prompter_, dialogs, owner);
    dialog.exec();
}

bool InstrumentChecks::mayUseInstrument(const QString& command, QWidget* owner) {
    // Without strict mode, or with a valid check, the user is not asked.
    if (!strict_ || due_.isValid())
        return true;
    // An empty state text is taken to mean that no check has passed yet.
    const QString due =
        due_.text().isEmpty()
            ? text(QT_TRANSLATE_NOOP("Tavrin", "Instrument not checked: no passing check yet"))
            : due_.text();
    const std::optional<QString> reason =
        setup_.askReason ? setup_.askReason(owner, due) : askReasonByDialog(owner, due);
    // Cancelling or typing only spaces refuses use.
    if (!reason || reason->trimmed().isEmpty())
        return false;
    InstrumentEvent event;
    event.uuid = newArchiveUuid();
    event.happenedAtUtc = QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentDateTimeUtc().toMSecsSinceEpoch(), Qt::UTC);
    event.station = setup_.station;
    event.operatorName = setup_.operatorName ? setup_.operatorName() : QString();
    event.instrumentModel = setup_.instrumentModel ? setup_.instrumentModel() : QString();
    event.kind = InstrumentEventKinds::UsedWithoutCheck;
    event.succeeded = true;
    // For example "Measure: standard dropped".
    event.detail = QStringLiteral("%1: %2").arg(command, reason->trimmed());
    CheckRegister* reg = store_.open();
    // The signal is emitted only after the register has stored the event.
    if (!reg || !reg->record(event)) {
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        // The reason must be on record before the instrument is used.
        prompter_.tell(
            PromptTitle(),
            text(QT_TRANSLATE_NOOP(
                     "Tavrin", "The reason could not be recorded, so the instrument cannot be used "
                               "without a check: %1"))
                .arg(why),
            PromptIcon::Warning);
        return false;
    }
    Q_EMIT instrumentEventRecorded(event);
    return true;
}

// The port is sampled before run(): when it is closed, nothing reaches the instrument and no event
// is recorded, whatever run() returns.
void InstrumentChecks::runRecorded(const QString& kind, const std::function<bool()>& run) {
    const bool sent = tools_.isPortOpen();
    const bool succeeded = run();
    if (sent)
        recordEvent(kind, succeeded);
}

QLabel* InstrumentChecks::makeStatusLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("checkStatus"));
    // Applied at once and again on every dueChanged. Because the connection uses the label as its
    // context, it ends when the label is destroyed.
    const auto show = [label](const CheckDueState& state) {
        const QString sentence = state.text();
        label->setText(sentence);
        label->setToolTip(sentence);
        label->setAccessibleName(sentence);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         state.isValid() ? parentText(label) : QColor(192, 0, 0));
        label->setPalette(palette);
    };
    connect(this, &InstrumentChecks::dueChanged, label, show);
    show(due_);
    return label;
}

// Emits first, then stores. A failure to store is only reported, and the emitted event is not
// withdrawn.
void InstrumentChecks::recordEvent(const QString& kind, bool succeeded, const QString& detail) {
    InstrumentEvent event;
    event.uuid = newArchiveUuid();
    event.happenedAtUtc = QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentDateTimeUtc().toMSecsSinceEpoch(), Qt::UTC);
    event.station = setup_.station;
    event.operatorName = setup_.operatorName ? setup_.operatorName() : QString();
    event.instrumentModel = setup_.instrumentModel ? setup_.instrumentModel() : QString();
    event.kind = kind;
    event.succeeded = succeeded;
    event.detail = detail;
    // The event log follows what was done whether or not the register took it.
    Q_EMIT instrumentEventRecorded(event);
    CheckRegister* reg = store_.open();
    if (!reg || !reg->record(event)) {
        const QString why = reg ? reg->error() : store_.error();
        store_.close();
        prompter_.tell(
            PromptTitle(),
            text(QT_TRANSLATE_NOOP("Tavrin", "The instrument's %1 could not be recorded: %2"))
                .arg(kind, why),
            PromptIcon::Warning);
    }
}
