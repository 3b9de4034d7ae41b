/*
 * Builds the standard-value dialog: three boxes for 20°, 60° and 85°, filled from rows 1-3 of the
 * StandardValueWrite settings, a Write and an Exit button, and a timer that enables the boxes and
 * Write according to the angles of the connected model. Write checks the texts and needs an open
 * port. It then sends one frame with all three values and waits for the Done reply, emits written,
 * tells the user the outcome and stores the values. While writing_ is set the dialog is disabled
 * and done() returns without closing, so Exit and the close box wait for the write to end.
 */
#include "operations/WriteCorrectionDataForm.h"

#include "documents/SettingsStore.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "operations/EntryBoxFilter.h"
#include "operations/EntryLengthLimit.h"
#include "operations/InstrumentModels.h"
#include "operations/NumericText.h"
#include "operations/StandardValueEntries.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The untranslated captions, one per angle in the order of Text1. The frame shows each through
// Translated, and the box takes it unchanged as its accessible name.
const std::array<QString, 3> FrameCaptions = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "20°(95--110)")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "60°(95--109)")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "85°(95--110)"))};

// Changes only the Text role of the box's own palette, so the white Base set in the constructor
// stays.
void setTextColour(QLineEdit* box, const QColor& colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, colour);
    box->setPalette(pal);
}
} // namespace

WriteCorrectionDataForm::WriteCorrectionDataForm(ToolsForm& tools, const LinkSupervision& link,
                                                 SettingsStore& settings, Prompter& prompter,
                                                 QWidget* parent)
    : QDialog(parent), WriteCommand(new QPushButton(tr("Write"), this)),
      ExitCommand(new QPushButton(tr("Exit"), this)), Timer1(new QTimer(this)), tools_(tools),
      link_(link), settings_(settings), prompter_(prompter) {
    setObjectName(QStringLiteral("WriteCorrectionDataForm"));
    setWindowTitle(tr("Standard Value Write"));
    setModal(true);

    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(Translated(FrameCaptions[i]), this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Text1[i] = new QLineEdit(Frame1[i]);
        QLineEdit* box = Text1[i];
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setAccessibleName(FrameCaptions[i]);
        box->setAlignment(Qt::AlignCenter);
        // setColor without a colour group sets every group, the disabled one included, so the box
        // keeps a white base when OnTimer1 disables it.
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        box->setPalette(pal);
        // At most BoxMaxLength (5) characters, which is enough for a value such as "109.5".
        EntryLengthLimit::install(box, BoxMaxLength);
        auto* filter = EntryBoxFilter::install(box, NumericText::acceptsOneDecimalKey);
        // After each key the filter handles, the text goes back to black.
        filter->setAfterKey([box] { setTextColour(box, Qt::black); });
        auto* inFrame = new QVBoxLayout(Frame1[i]);
        inFrame->addWidget(box);
        boxes->addWidget(Frame1[i]);
    }

    WriteCommand->setObjectName(QStringLiteral("WriteCommand"));
    ExitCommand->setObjectName(QStringLiteral("ExitCommand"));
    // Enter belongs to the key filter of the boxes: no default button.
    WriteCommand->setAutoDefault(false);
    ExitCommand->setAutoDefault(false);
    connect(WriteCommand, &QPushButton::clicked, this, &WriteCorrectionDataForm::Write);
    // Exit goes through done() below, so it is ignored during a write.
    connect(ExitCommand, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(WriteCommand);
    buttons->addWidget(ExitCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // The values of the last write, 20°, 60°, 85° in rows 1-3.
    for (int i = 0; i < 3; ++i) {
        // An empty optional from the settings leaves the box empty rather than showing a number.
        const auto stored = settings_.readNumber(SettingsStore::StandardValueWrite, i + 1);
        EntryLengthLimit::setText(Text1[i], stored ? NumericText::plainText(*stored) : QString());
    }

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Timer1PeriodMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &WriteCorrectionDataForm::OnTimer1);
    Timer1->start();
    OnTimer1(); // no glimpse of enabled boxes before the first tick
}

// Runs on every tick because the connected model can change while the dialog is open. With
// Angles::All all three boxes are enabled, with any other value but None only the 60° box, and
// with None no box and no Write button.
void WriteCorrectionDataForm::OnTimer1() {
    using InstrumentModels::Angles;
    const Angles angles = InstrumentModels::anglesOf(link_.InstrumentModel());
    Text1[0]->setEnabled(angles == Angles::All);
    Text1[1]->setEnabled(angles != Angles::None);
    Text1[2]->setEnabled(angles == Angles::All);
    WriteCommand->setEnabled(angles != Angles::None);
}

void WriteCorrectionDataForm::Write() {
    // A second call while a write is still under way returns at once.
    if (writing_)
        return;
    const StandardValueEntries::Texts texts = {Text1[0]->text(), Text1[1]->text(),
                                               Text1[2]->text()};
    // A refusal carries the message and the index of the box at fault; a negative focusAngle
    // leaves focus where it is. Entries are checked before the port, so a bad entry is reported
    // even with the port closed.
    if (const auto refusal = StandardValueEntries::check(link_.InstrumentModel(), texts)) {
        prompter_.tell(PromptTitle(), refusal->message);
        if (refusal->focusAngle >= 0)
            Text1[refusal->focusAngle]->setFocus();
        return;
    }
    if (!tools_.isPortOpen()) {
        prompter_.tell(PromptTitle(), tr("Communication port is not open!"));
        return;
    }
    // All three values go out, whatever the model: the disabled boxes still
    // hold the values loaded from the settings.
    const StandardValueEntries::Values values = StandardValueEntries::valuesOf(texts);
    const QByteArray frame = StandardValueEntries::frame(values);

    // writing_ and the disabled dialog keep Write, Exit and the close box from acting until
    // RequestReply returns.
    writing_ = true;
    setEnabled(false);
    const bool done =
        tools_.RequestReply(frame, AwaitedReply::Done, ReplyTimeoutMs, Attempts).answered();
    // Each value is shown with one decimal, e.g. 98, 95.5 and 100 give "20°: 98.0, 60°: 95.5, 85°:
    // 100.0".
    Q_EMIT written(done, QStringLiteral("20°: %1, 60°: %2, 85°: %3")
                             .arg(values[0], 0, 'f', 1)
                             .arg(values[1], 0, 'f', 1)
                             .arg(values[2], 0, 'f', 1));
    prompter_.tell(PromptTitle(), done ? tr("    Write standard value success!    ")
                                       : tr("    Write standard value failed!    "));
    // The settings keep the last values entered for a write, answered or not.
    storeValues(values);
    setEnabled(true);
    writing_ = false;
}

// Each writeNumber call comes before "&& stored", so it always runs. One failing row does not stop
// the others or the commit, and any failure turns stored false.
void WriteCorrectionDataForm::storeValues(const std::array<double, 3>& values) {
    bool stored = true;
    for (int i = 0; i < 3; ++i)
        stored =
            settings_.writeNumber(SettingsStore::StandardValueWrite, i + 1, values[i]) && stored;
    stored = settings_.commit() && stored;
    if (!stored) {
        prompter_.tell(PromptTitle(),
                       tr("The standard values could not be stored in the settings."),
                       PromptIcon::Warning);
    }
}

// done() stops the timer, so a dialog shown again must restart it and refresh the enabled state at
// once.
void WriteCorrectionDataForm::showEvent(QShowEvent* event) {
    // Shown again after Exit: the timer runs again.
    if (!Timer1->isActive()) {
        Timer1->start();
        OnTimer1();
    }
    QDialog::showEvent(event);
}

void WriteCorrectionDataForm::done(int result) {
    // A write in progress finishes first (the close box included).
    if (writing_)
        return;
    // A closed dialog stops polling the model.
    Timer1->stop();
    QDialog::done(result);
}
