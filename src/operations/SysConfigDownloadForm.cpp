/*
 * Reads the instrument configuration into a modal dialog and writes it back: three standard
 * values, a tolerance sign and value per angle, and the standard-sample switch. ConfigEntries
 * converts between the boxes' texts and the instrument's data, decides what is enabled and refuses
 * bad input. A read runs once after the first show and again on "Read"; "Downloaded " builds and
 * sends a write. Each request waits inside a busy section that disables the dialog, stops Timer1
 * and refuses closing. Outside that section, Timer1 keeps the enabling in step with the texts.
 */
#include "operations/SysConfigDownloadForm.h"

#include "link/LinkStatusTexts.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "operations/EntryBoxFilter.h"
#include "operations/EntryLengthLimit.h"
#include "operations/NumericText.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "table/CellNumbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const std::array<QString, 3> StandardLabels = {QStringLiteral("20° :"), QStringLiteral("60° :"),
                                               QStringLiteral("85° :")};
const std::array<QString, 3> ToleranceCaptions = {QStringLiteral("20°:"), QStringLiteral("60°:"),
                                                  QStringLiteral("85°:")};

void setTextColour(QLineEdit* box, const QColor& colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, colour);
    box->setPalette(pal);
}
} // namespace

SysConfigDownloadForm::SysConfigDownloadForm(ToolsForm& tools, const LinkSupervision& link,
                                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), Frame1(new QGroupBox(tr("Standard sample data:"), this)),
      Frame3(new QGroupBox(tr("Tolerance value setting:"), this)), Frame2(new QGroupBox(this)),
      Option1(new QRadioButton(tr("Open standard sample value"), Frame2)),
      Option2(new QRadioButton(tr("Close standard sample value"), Frame2)),
      Command1(new QPushButton(tr("Downloaded "), this)),
      Command3(new QPushButton(tr("Read"), this)), Command2(new QPushButton(tr("Cancel"), this)),
      Timer1(new QTimer(this)), tools_(tools), link_(link), prompter_(prompter) {
    setObjectName(QStringLiteral("SysConfigDownloadForm"));
    setWindowTitle(tr("Instrument Configuration Download"));
    setModal(true);

    // Each numeric box gets the same setup: a length limit, the one-decimal key rule, black text
    // again after a key, and the check on losing focus.
    auto prepareBox = [this](QLineEdit* box, const QString& name, const QString& caption) {
        box->setObjectName(name);
        box->setAccessibleName(caption);
        EntryLengthLimit::install(box, BoxMaxLength);
        auto* filter = EntryBoxFilter::install(box, NumericText::acceptsOneDecimalKey);
        // A read paints the boxes blue; typing in a box turns it black.
        filter->setAfterKey([box] { setTextColour(box, Qt::black); });
        filter->setFocusLost([this, box] { OnFocusLost(box); });
    };

    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* standardGrid = new QGridLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(StandardLabels[i], Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = new QLineEdit(Frame1);
        prepareBox(Text1[i], QStringLiteral("Text1_%1").arg(i), StandardLabels[i]);
        Label1[i]->setBuddy(Text1[i]);
        // Each angle takes two columns, label then box; the 60° pair lands in columns 2 and 3.
        standardGrid->addWidget(Label1[i], 0, 2 * i);
        standardGrid->addWidget(Text1[i], 0, 2 * i + 1);
    }

    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* toleranceRow = new QHBoxLayout(Frame3);
    for (int i = 0; i < 3; ++i) {
        Frame4[i] = new QGroupBox(ToleranceCaptions[i], Frame3);
        Frame4[i]->setObjectName(QStringLiteral("Frame4_%1").arg(i));
        Combo1[i] = new QComboBox(Frame4[i]);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        // The item order is the sign index that texts() passes on and showTexts sets.
        Combo1[i]->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("±")});
        Combo1[i]->setAccessibleName(ToleranceCaptions[i]);
        Combo1[i]->setAccessibleDescription(QStringLiteral("Tolerance sign"));
        Text2[i] = new QLineEdit(Frame4[i]);
        prepareBox(Text2[i], QStringLiteral("Text2_%1").arg(i), ToleranceCaptions[i]);
        Text2[i]->setAccessibleDescription(QStringLiteral("Tolerance value"));
        auto* inFrame = new QHBoxLayout(Frame4[i]);
        inFrame->addWidget(Combo1[i]);
        inFrame->addWidget(Text2[i]);
        toleranceRow->addWidget(Frame4[i]);
    }

    Frame2->setObjectName(QStringLiteral("Frame2"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QHBoxLayout(Frame2);
    options->addWidget(Option1);
    options->addWidget(Option2);
    // Stays on Close until a read shows the instrument's setting.
    Option2->setChecked(true);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {Command1, Command3, Command2})
        b->setAutoDefault(false); // Enter belongs to the boxes' key filter
    connect(Command1, &QPushButton::clicked, this, &SysConfigDownloadForm::Download);
    connect(Command3, &QPushButton::clicked, this, &SysConfigDownloadForm::Read);
    // Cancel rejects through done, which ignores it during a request.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Timer1PeriodMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &SysConfigDownloadForm::OnTimer1);
    // Runs from construction until done; beginBusy stops it and endBusy restarts it.
    Timer1->start();
}

void SysConfigDownloadForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // loaded_ keeps later shows from reading again.
    if (!loaded_) {
        loaded_ = true;
        // The first read runs once the dialog is up and modal, so that
        // nothing else can be started during its wait.
        QTimer::singleShot(0, this, &SysConfigDownloadForm::Read);
    }
}

ConfigEntries::Texts SysConfigDownloadForm::texts() const {
    // A snapshot of all entries as ConfigEntries reads them: raw texts, sign indices and the
    // option.
    ConfigEntries::Texts t;
    for (int i = 0; i < 3; ++i) {
        t.standard[i] = Text1[i]->text();
        t.signIndex[i] = Combo1[i]->currentIndex();
        t.tolerance[i] = Text2[i]->text();
    }
    t.standardSampleOpen = Option1->isChecked();
    return t;
}

// Fills the boxes from the given entries; checking one radio button unchecks the other, so exactly
// one shows the option.
void SysConfigDownloadForm::showTexts(const ConfigEntries::Texts& t) {
    for (int i = 0; i < 3; ++i) {
        EntryLengthLimit::setText(Text1[i], t.standard[i]);
        Combo1[i]->setCurrentIndex(t.signIndex[i]);
        EntryLengthLimit::setText(Text2[i], t.tolerance[i]);
    }
    (t.standardSampleOpen ? Option1 : Option2)->setChecked(true);
}

void SysConfigDownloadForm::setBoxesColour(const QColor& colour) {
    for (int i = 0; i < 3; ++i) {
        setTextColour(Text1[i], colour);
        setTextColour(Text2[i], colour);
    }
}

void SysConfigDownloadForm::OnTimer1() {
    // For each angle, the sign and tolerance are enabled as ConfigEntries decides from the current
    // texts; the download option and button follow one common verdict.
    const ConfigEntries::Enabling e = ConfigEntries::enablingFor(texts());
    for (int i = 0; i < 3; ++i) {
        Combo1[i]->setEnabled(e.angle[i]);
        Text2[i]->setEnabled(e.angle[i]);
    }
    Option1->setEnabled(e.download);
    Option2->setEnabled(e.download);
    Command1->setEnabled(e.download);
}

void SysConfigDownloadForm::beginBusy() {
    busy_ = true;
    // Disabling the dialog keeps input out during the wait; the timer is stopped so that it cannot
    // enable "Downloaded " meanwhile.
    setEnabled(false);
    Timer1->stop();
    for (QPushButton* b : {Command1, Command3, Command2})
        b->setEnabled(false);
}

void SysConfigDownloadForm::endBusy() {
    setEnabled(true);
    for (QPushButton* b : {Command1, Command3, Command2})
        b->setEnabled(true);
    Timer1->start();
    OnTimer1(); // "Downloaded " must not be offered before the timer's next look
    // Cleared last, so the focus-loss check and another Read or Download stay refused until
    // everything is restored.
    busy_ = false;
}

void SysConfigDownloadForm::Read() {
    if (busy_)
        return;
    // Without an open port or a known model, no request is made: the boxes show the unknown
    // entries and enabling is refreshed at once.
    if (!tools_.isPortOpen() || link_.InstrumentModel() == LinkStatusTexts::Unknown) {
        showTexts(ConfigEntries::unknown());
        OnTimer1();
        tools_.ResumeSupervision();
        return;
    }
    beginBusy();
    // Blue marks values that came from a read until the user types.
    setBoxesColour(Qt::blue);
    const RequestOutcome read =
        tools_.RequestReply(UartFrame::CmdReadConfig(), AwaitedReply::Config, ReadTimeoutMs, 1);
    // A single attempt; when replyAs yields no configuration, the unknown entries are shown
    // instead.
    const InstrumentConfig* config = read.replyAs<InstrumentConfig>();
    showTexts(config ? ConfigEntries::fromConfig(*config) : ConfigEntries::unknown());
    endBusy();
}

void SysConfigDownloadForm::Download() {
    if (busy_)
        return;
    if (!tools_.isPortOpen()) {
        prompter_.tell(PromptTitle(), tr("Communication port is not open!"));
        return;
    }
    // buildWrite gives either a Refusal or the frame's bytes; only the frame is ever sent.
    const auto built = ConfigEntries::buildWrite(texts());
    if (const auto* refusal = std::get_if<ConfigEntries::Refusal>(&built)) {
        prompter_.tell(PromptTitle(), refusal->message);
        // The focus goes to the control that caused the refusal, chosen by field and angle.
        switch (refusal->field) {
        case ConfigEntries::Field::Standard:
            Text1[refusal->angle]->setFocus();
            break;
        case ConfigEntries::Field::Sign:
            Combo1[refusal->angle]->setFocus();
            break;
        case ConfigEntries::Field::Tolerance:
            Text2[refusal->angle]->setFocus();
            break;
        }
        return;
    }
    beginBusy();
    const bool written = tools_
                             .RequestReply(std::get<QByteArray>(built), AwaitedReply::ConfigWritten,
                                           WriteTimeoutMs, WriteAttempts)
                             .answered();
    // written is emitted before the message, with a description of the texts as they stood during
    // the write.
    Q_EMIT this->written(written, ConfigEntries::describe(texts()));
    prompter_.tell(PromptTitle(), written ? tr("Written instrument configuration was successful!")
                                          : tr("Written instrument configuration failed!"));
    endBusy();
}

void SysConfigDownloadForm::OnFocusLost(QLineEdit* box) {
    // Not while the focus is being put back into a refused box: two refused
    // boxes would otherwise send the focus to and fro for ever.
    if (busy_ || checkingFocus_ || returningFocus_ || !isVisible())
        return;
    const QString text = box->text();
    // A blank box or a number passes; anything else gets a message and the focus back.
    if (ConfigEntries::isBlank(text) || CellNumbers::isEntryNumber(text))
        return;
    // checkingFocus_ covers the message: focus leaving another box while the message shows does
    // not start a second check.
    checkingFocus_ = true;
    prompter_.tell(PromptTitle(), tr("Invalid value, please re-enter!"));
    // Back into the box once the focus change under way has finished.
    QTimer::singleShot(0, box, [this, box] {
        returningFocus_ = true;
        box->setFocus();
        returningFocus_ = false;
    });
    checkingFocus_ = false;
}

void SysConfigDownloadForm::done(int result) {
    // A close during a request is ignored, so the dialog outlives the wait that uses it.
    if (busy_)
        return;
    // Stopped so that the timer no longer touches the controls once the dialog is closed.
    Timer1->stop();
    QDialog::done(result);
}
