// The link at start-up: the saved port is opened and the first handshake
// sent, or the user is offered the port dialog shortly after.

#include "shell/TavrinApplication.h"

#include "link/ComSetForm.h"
#include "link/UartFrame.h"
#include "mainwindow/MainForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "shell/FirstPaint.h"
#include "shell/ReadingArchiving.h"
#include "shell/StartUp.h"

void TavrinApplication::clearDelayPrompt() {
    delayPromptState_ = DelayPromptState::Nothing;
}

// With AfterFirstPaint, opening the port and starting supervision wait until the main window has
// been drawn once.
void TavrinApplication::startLink(LinkStart linkStart) {
    const auto start = [this] {
        openLink();
        link_->startSupervision();
    };
    if (linkStart == LinkStart::AfterFirstPaint)
        AfterFirstPaint(*mainForm_, start);
    else
        start();
}

void TavrinApplication::openLink() {
    // ComSet holds the port name in entry 1 and the baud rate in entry 2; either may be absent.
    const auto portName = settings_->readText(SettingsStore::ComSet, 1);
    const auto baudRate = settings_->readText(SettingsStore::ComSet, 2);
    const StoredPortKind kind = portName ? classifyStoredPort(*portName) : StoredPortKind::Invalid;
    // A missing port name, a missing baud rate or an Invalid port kind is reported as unreadable,
    // and the user is asked about the port 500 ms later.
    if (!portName || !baudRate || kind == StoredPortKind::Invalid) {
        link_->portSettingsUnreadable(portName.value_or(QString()));
        startDelayPrompt(DelayPromptState::AskPort, 500);
        return;
    }
    // Only a Probe kind is opened, and only after ProbePort succeeds; the handshake frame is sent
    // once the open has worked.
    if (kind == StoredPortKind::Probe && tools_.ProbePort(*portName) &&
        tools_.OpenPort(*portName, *baudRate)) {
        tools_.SendFrame(UartFrame::CmdHandshake());
        link_->portOpened(*portName, *baudRate);
        return;
    }
    // Any other kind, or a failed probe or open, is reported as refused and leads to the same
    // delayed question.
    link_->portRefused(*portName, *baudRate);
    startDelayPrompt(DelayPromptState::AskPort, 500);
}

// The state is stored so that onDelayPrompt knows what to do when the delay ends.
void TavrinApplication::startDelayPrompt(DelayPromptState state, int ms) {
    delayPromptState_ = state;
    tools_.StartDelay(ms);
}

void TavrinApplication::onDelayPrompt() {
    tools_.StopDelay();
    const DelayPromptState state = delayPromptState_;
    // The state is cleared before the modal prompt, so a second delay call during the prompt sees
    // Nothing.
    delayPromptState_ = DelayPromptState::Nothing;
    if (state == DelayPromptState::AskPort) {
        if (prompter_.ask(PromptTitle(), reopenPortQuestion(), PromptButtons::YesNo,
                          PromptIcon::Question) == PromptAnswer::Yes)
            showPortDialog();
    } else if (state == DelayPromptState::AlreadyRunning) {
        prompter_.tell(PromptTitle(), Translated(AlreadyRunningMessage), PromptIcon::Information);
        Q_EMIT quitRequested(0);
    }
}

void TavrinApplication::openPortDialogFromMenu() {
    // The current port is remembered and closed before the dialog, so the dialog can reopen it.
    link_->rememberAndClosePort();
    showPortDialog();
}

void TavrinApplication::showPortDialog() {
    if (!portSettings_)
        return;
    // Port and baud are read before and after the dialog, so a setting change is logged only when
    // one of them really changed.
    const std::optional<QString> portBefore = portSettings_->readPortName();
    const std::optional<QString> baudBefore = portSettings_->readBaudRate();
    ComSetForm dialog(tools_, *link_, *portSettings_, nullptr, mainForm_);
    dialog.exec();
    const std::optional<QString> port = portSettings_->readPortName();
    const std::optional<QString> baud = portSettings_->readBaudRate();
    if (archiving_ && (port != portBefore || baud != baudBefore))
        archiving_->settingChanged(
            QStringLiteral("port"),
            QStringLiteral("%1, %2 baud").arg(port.value_or(QString()), baud.value_or(QString())));
}
