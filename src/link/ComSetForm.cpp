/*
 * A modal dialog for choosing the instrument's serial port. Each programmatic show pauses
 * supervision, closes the data channels and shows only the stored port. The combo's scanner fills
 * the list on demand from the system's ports plus the stored one, keeping only ports that probe
 * successfully. Save hands the choice to LinkSupervision and opens the port, and it writes
 * settings only when the open succeeded or no port was chosen. Every close goes through done(),
 * which asks the link to reopen once per opening.
 */
#include "link/ComSetForm.h"

#include "link/LinkSupervision.h"
#include "link/PortListCombo.h"
#include "link/PortSettings.h"
#include "link/ToolsForm.h"
#include "platform/SerialPortNames.h"
#include "platform/Translated.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QShowEvent>

#include <algorithm>

namespace {
// The default lister: the system's ports with their catalog labels.
QList<SerialPortCatalog::Choice> systemPortChoices() {
    return SerialPortCatalog::choices(SerialPortCatalog::systemPorts());
}
} // namespace

namespace {
// The boxes keep these original captions as their fixed accessible names.
const QString PortCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Communication port:"));
const QString BaudCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Baud rate:"));
} // namespace

// Builds the widgets only. Loading stored values is left to OnOpening, which runs on each show.
ComSetForm::ComSetForm(ToolsForm& tools, LinkSupervision& link, PortSettings& settings,
                       std::function<void()> closeDataChannels, QWidget* parent)
    : QDialog(parent), tools_(tools), link_(link), settings_(settings),
      closeDataChannels_(std::move(closeDataChannels)), listSystemPorts_(systemPortChoices) {
    setObjectName(QStringLiteral("ComSetForm"));
    setWindowTitle(tr("Communication Port Settings"));
    setModal(true);

    auto* portLabel = new QLabel(Translated(PortCaption), this);
    UartPortCombo = new PortListCombo(this);
    UartPortCombo->setObjectName(QStringLiteral("UartPortCombo"));
    UartPortCombo->setAccessibleName(PortCaption);
    UartPortCombo->setMinimumWidth(180);
    portLabel->setBuddy(UartPortCombo);

    auto* baudLabel = new QLabel(Translated(BaudCaption), this);
    // Shows 19200 until OnOpening reads the stored rate. The box is disabled, so Save always sends
    // the loaded text.
    Text1 = new QLineEdit(QStringLiteral("19200"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(BaudCaption);
    Text1->setEnabled(false);
    baudLabel->setBuddy(Text1);

    SaveCommand = new QPushButton(tr("Save"), this);
    SaveCommand->setObjectName(QStringLiteral("SaveCommand"));
    ExitCommand = new QPushButton(tr("Cancel"), this);
    ExitCommand->setObjectName(QStringLiteral("ExitCommand"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(portLabel, 0, 0);
    grid->addWidget(UartPortCombo, 1, 0);
    grid->addWidget(baudLabel, 2, 0);
    grid->addWidget(Text1, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveCommand);
    buttons->addWidget(ExitCommand);
    grid->addLayout(buttons, 4, 0);

    // The list is filled only when the combo asks for a scan, not when the dialog opens.
    UartPortCombo->setScanner([this] { ScanPorts(); });
    connect(UartPortCombo, &PortListCombo::enterPressed, this, &ComSetForm::Save);
    connect(SaveCommand, &QPushButton::clicked, this, &ComSetForm::Save);
    connect(ExitCommand, &QPushButton::clicked, this, &ComSetForm::reject);
}

void ComSetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show() call starts a new opening.
    if (!event->spontaneous())
        OnOpening();
}

void ComSetForm::OnOpening() {
    // Re-arms the one-time reopen in done().
    closing_ = false;
    tools_.PauseSupervision();
    if (closeDataChannels_)
        closeDataChannels_();

    UartPortCombo->clear();
    UartPortCombo->clearEditText();
    storedPortName_.clear();
    const auto portName = settings_.readPortName();
    const auto baudRate = settings_.readBaudRate();
    // A missing port, or the no-port setting, leaves the combo empty.
    if (portName && !SerialPortNames::isNoPort(*portName)) {
        storedPortName_ = *portName;
        UartPortCombo->addItem(*portName, *portName);
        UartPortCombo->setCurrentIndex(0);
    }
    // A missing or empty rate falls back to 19200.
    Text1->setText(baudRate && !baudRate->isEmpty() ? *baudRate : QStringLiteral("19200"));
}

void ComSetForm::setSystemPortLister(std::function<QStringList()> lister) {
    // A replacement lister gives bare names, and each name serves as its own label.
    listSystemPorts_ = [lister = std::move(lister)] {
        QList<SerialPortCatalog::Choice> choices;
        for (const QString& name : lister())
            choices.append({name, name});
        return choices;
    };
}

QString ComSetForm::selectedPortName() const {
    return UartPortCombo->portName();
}

void ComSetForm::ScanPorts() {
    // Kept so that rebuilding the list does not lose the user's choice or typed text.
    const QString remembered = selectedPortName();
    QList<SerialPortCatalog::Choice> candidates =
        listSystemPorts_ ? listSystemPorts_() : QList<SerialPortCatalog::Choice>{};
    // Pseudo-terminals and other paths are never reported by the system;
    // the stored port is offered too.
    const bool storedListed = std::any_of(
        candidates.cbegin(), candidates.cend(),
        [this](const SerialPortCatalog::Choice& c) { return c.name == storedPortName_; });
    if (!storedPortName_.isEmpty() && !storedListed)
        candidates.append({storedPortName_, storedPortName_});

    UartPortCombo->clear();
    // The stored port stays even while it does not open (an adapter pulled
    // out for a moment): the user must always be able to go back to it, and
    // Save says so when it still cannot be opened.
    for (const SerialPortCatalog::Choice& choice : std::as_const(candidates))
        if (choice.name == storedPortName_ || tools_.ProbePort(choice.name))
            UartPortCombo->addItem(choice.label, choice.name);
    // A typed port that no entry holds stays typed.
    UartPortCombo->showPort(remembered);
}

void ComSetForm::Save() {
    const QString selected = selectedPortName();
    // An empty choice is sent as the no-port name. link_ holds the choice from here on, whether or
    // not it opens.
    link_.portPickedInDialog(selected.isEmpty() ? SerialPortNames::NoPort : selected,
                             Text1->text());
    if (!selected.isEmpty()) {
        // Opened with link_'s rate, which it took from the box text just above.
        if (!tools_.OpenPort(selected, link_.baudRate())) {
            link_.pickedPortRefused();
            // On refusal the dialog stays open and no settings are written.
            return;
        }
        link_.pickedPortOpened();
    }
    // Writes what link_ holds, so choosing no port is stored too.
    settings_.writePortSettings(link_.portName(), link_.baudRate());
    accept();
}

void ComSetForm::done(int result) {
    // accept and reject both end up here. The flag makes the reopen happen once per opening and is
    // cleared again in OnOpening.
    if (!closing_) {
        closing_ = true;
        link_.reopenAfterPortDialog();
    }
    QDialog::done(result);
}
