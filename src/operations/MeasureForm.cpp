/*
 * Runs measurements on the instrument, one per click or as a repeating series. A single
 * measurement sends a command through the tools object and waits for its reading. Automatic
 * measurement starts a repeating tick there, and each tick sends a command that nothing waits for.
 * measuring_ and autoMeasuring_ keep the two modes apart. closed_ makes closing run once, stop
 * both modes and give the main window back; deletion is left to the end of a single measurement
 * that is still waiting.
 */
#include "operations/MeasureForm.h"

#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "operations/AutoMeasureInterval.h"
#include "operations/IntervalKeyFilter.h"
#include "operations/OperationPrompts.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "windows/MainWindowControls.h"
#include "windows/OwnerPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Kept as source texts marked for translation; Translated turns them into the shown language where
// they are used.
const QString IntervalCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Time interval(s)："));
const QString StartCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Start"));
const QString StopCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Stop"));
} // namespace

MeasureForm::MeasureForm(ToolsForm& tools, Prompter& prompter, MainWindowControls& controls,
                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      SingleMeasureFrame(new QGroupBox(tr("Single measure:"), this)),
      Command1(new QPushButton(tr("Measure"), SingleMeasureFrame)),
      AutoMeasureFrame(new QGroupBox(tr("Aotu measure:"), this)),
      Text1Label(new QLabel(Translated(IntervalCaption), AutoMeasureFrame)),
      Text1(new QLineEdit(QStringLiteral("1"), AutoMeasureFrame)),
      Command2(new QPushButton(Translated(StartCaption), AutoMeasureFrame)), tools_(tools),
      prompter_(prompter), controls_(controls) {
    setObjectName(QStringLiteral("MeasureForm"));
    setWindowTitle(tr("Measurement"));
    SingleMeasureFrame->setObjectName(QStringLiteral("SingleMeasureFrame"));
    AutoMeasureFrame->setObjectName(QStringLiteral("AutoMeasureFrame"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(IntervalCaption);
    Text1Label->setBuddy(Text1);
    Text1->setAlignment(Qt::AlignCenter);
    // Enter in the interval box must not start a measurement.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    IntervalKeyFilter::install(*Text1);

    auto* single = new QHBoxLayout(SingleMeasureFrame);
    single->addWidget(Command1);
    auto* automatic = new QHBoxLayout(AutoMeasureFrame);
    automatic->addWidget(Text1Label);
    automatic->addWidget(Text1);
    automatic->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SingleMeasureFrame);
    layout->addWidget(AutoMeasureFrame);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &MeasureForm::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &MeasureForm::Command2Click);
    // The tick comes from the tools object, so it may arrive while this dialog is not measuring
    // automatically; the handler ignores it then.
    connect(&tools_, &ToolsForm::autoMeasureTick, this, &MeasureForm::OnAutoMeasureTimer);
    Load();
}

MeasureForm::~MeasureForm() = default;

void MeasureForm::Load() {
    // The main window stays in its operation-running state, with its panels disabled, until Unload
    // undoes both.
    controls_.setOperationRunning(true);
    controls_.setPanelsEnabled(false);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    Text1->setPalette(palette);
    autoMeasuring_ = false;
}

void MeasureForm::showEvent(QShowEvent* event) {
    centreOnOwner(*this, parentWidget());
    QDialog::showEvent(event);
}

void MeasureForm::setIdleControlsEnabled(bool enabled) {
    Command1->setEnabled(enabled);
    Text1->setEnabled(enabled);
}

void MeasureForm::Command1Click() {
    // Drops a click that arrives while another measurement runs or after closing, including clicks
    // delivered during the wait below.
    if (measuring_ || autoMeasuring_ || closed_)
        return;
    if (!OperationPrompts::CheckPortOpen(tools_, prompter_))
        return;
    setIdleControlsEnabled(false);
    // Start/Stop is locked separately because setIdleControlsEnabled leaves it alone; automatic
    // measurement needs it as Stop.
    Command2->setEnabled(false);

    measuring_ = true;
    // Closing the dialog meanwhile cancels the request, which ends the wait.
    const bool measured = tools_
                              .RequestReply(UartFrame::CmdMeasure(), AwaitedReply::Measurement,
                                            MeasureTimeoutMs, MeasureAttempts)
                              .answered();
    // Cleared right after the wait, so a later close lets done delete the dialog itself.
    measuring_ = false;

    if (closed_) {
        // The dialog went away while we waited: no message, no controls.
        deleteLater();
        return;
    }
    if (!measured)
        prompter_.tell(Translated(OperationPrompts::GlossPromptTitle), Translated(MeasureFailed));
    setIdleControlsEnabled(true);
    Command2->setEnabled(true);
}

void MeasureForm::Command2Click() {
    // A click during a single measurement is dropped, so a series never starts while a reading is
    // awaited.
    if (closed_ || measuring_)
        return;
    if (autoMeasuring_)
        stopAutoMeasure();
    else
        startAutoMeasure();
}

void MeasureForm::startAutoMeasure() {
    if (!OperationPrompts::CheckPortOpen(tools_, prompter_))
        return;
    const double seconds = AutoMeasureInterval::secondsOf(Text1->text());
    // An interval that is too short or too long is refused with its message, and the focus goes
    // back to the box; nothing is started.
    switch (AutoMeasureInterval::check(seconds)) {
    case AutoMeasureInterval::Verdict::TooShort:
        prompter_.tell(PromptTitle(), Translated(AutoMeasureInterval::TooShortMessage));
        Text1->setFocus();
        return;
    case AutoMeasureInterval::Verdict::TooLong:
        prompter_.tell(PromptTitle(), Translated(AutoMeasureInterval::TooLongMessage));
        Text1->setFocus();
        return;
    case AutoMeasureInterval::Verdict::Accepted:
        break;
    }
    // The interval box and Measure are locked while the series runs; Start/Stop stays enabled so
    // that it can stop the series.
    setIdleControlsEnabled(false);
    autoMeasuring_ = true;
    autoMeasureInterval_ = AutoMeasureInterval::toMilliseconds(seconds);
    // The first command goes out one full interval after the start.
    tools_.StartAutoMeasure(autoMeasureInterval_);
    // Link supervision and the main window's command timer are held off while the series runs;
    // stopAutoMeasure restores both.
    tools_.PauseSupervision();
    Command2->setText(Translated(StopCaption));
    controls_.setCommandTimerRunning(false);
}

void MeasureForm::stopAutoMeasure() {
    setIdleControlsEnabled(true);
    autoMeasuring_ = false;
    tools_.StopAutoMeasure();
    tools_.ResumeSupervision();
    Command2->setText(Translated(StartCaption));
    controls_.setCommandTimerRunning(true);
}

void MeasureForm::OnAutoMeasureTimer() {
    if (!autoMeasuring_)
        return;
    // The port is checked on every tick, so a port closed mid-series ends the series with a
    // message instead of sending more commands.
    if (!tools_.isPortOpen()) {
        // The instrument went away: nothing can be measured any more.
        stopAutoMeasure();
        prompter_.tell(PromptTitle(), Translated(OperationPrompts::PortNotOpen));
        return;
    }
    // Nothing waits for the answer; a reading that does not come is missing.
    tools_.SendUnawaited(UartFrame::CmdMeasure(), AwaitedReply::Measurement);
}

void MeasureForm::done(int result) {
    // done may be reached more than once; closed_ lets Unload and the closed signal happen only
    // the first time.
    if (!closed_) {
        Unload();
        Q_EMIT closed();
        // A running single measurement deletes the dialog when its wait is over.
        if (!measuring_)
            deleteLater();
    }
    QDialog::done(result);
}

void MeasureForm::Unload() {
    // Set first, so a single measurement returning from its wait sees the dialog as closed.
    closed_ = true;
    autoMeasuring_ = false;
    tools_.StopAutoMeasure();
    // Ends a single measurement that is still waiting, without a message.
    tools_.EndMeasurementWait();
    controls_.setOperationRunning(false);
    controls_.setPanelsEnabled(true);
    tools_.ResumeSupervision();
    controls_.setCommandTimerRunning(true);
    // The main window gets the activation back, if it still exists.
    if (QWidget* owner = controls_.window())
        owner->activateWindow();
}
