#include "shell/TavrinApplication.h"

#include "link/ComSetForm.h"
#include "link/LinkStatusTexts.h"
#include "link/UartFrame.h"
#include "mainwindow/MainForm.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QTableView>

using namespace LinkStatusTexts;

TavrinApplication::TavrinApplication(ProgramPaths paths, Prompter& prompter,
                                     std::function<MachineIdentity()> identity, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), prompter_(prompter),
      identity_(std::move(identity)),
      instanceLock_(QDir(paths_.dataFolder()).filePath(QStringLiteral("tavrin.lock"))),
      tools_(prompter) {
    // Only a lock whose owner has died is stale; a long-running first copy keeps it.
    instanceLock_.setStaleLockTime(0);
    connect(&tools_.DelayPromptTimer, &QTimer::timeout, this, &TavrinApplication::OnDelayPrompt);
}

TavrinApplication::~TavrinApplication() {
    ShutDown();
    delete mainForm_;
}

bool TavrinApplication::StartUp() {
    install_ = InstallSettings::load(paths_.installSettings());
    link_ = std::make_unique<LinkSupervision>(tools_, TextCodePage(install_.codePage()));

    mainForm_ = new MainForm(new QTableView);
    connect(mainForm_, &MainForm::closeRequested, this, &TavrinApplication::OnCloseRequested);
    connect(link_.get(), &LinkSupervision::statusTextChanged, mainForm_, &MainForm::setStatusText);
    connect(link_.get(), &LinkSupervision::linkControlsEnabledChanged, mainForm_,
            &MainForm::setLinkControlsEnabled);
    connect(mainForm_->Menu_ComSet, &QAction::triggered, this,
            &TavrinApplication::OpenPortDialogFromMenu);
    connect(mainForm_, &MainForm::toolbarKeyClicked, this, [this](const QString& key) {
        if (key == QLatin1String("UartCom"))
            OpenPortDialogFromMenu();
    });
    connect(mainForm_->Menu_Exit, &QAction::triggered, mainForm_, &QWidget::close);

    // 1. A second copy only says so and ends.
    QDir().mkpath(paths_.dataFolder());
    if (!instanceLock_.tryLock(0)) {
        mainForm_->hide();
        startDelayPrompt(DelayPromptState::AlreadyRunning, 200);
        return true;
    }

    // 2. The settings store; without it the program cannot run.
    QString error;
    settings_ = SettingsStore::open(paths_.settingsDatabase(), &error);
    if (!settings_) {
        prompter_.tell(PromptTitle(), error, PromptIcon::Critical);
        return false;
    }
    portSettings_ = std::make_unique<SettingsPortAdapter>(*settings_);

    // 3. The factory menu only on a factory machine.
    const MachineIdentity me = identity_ ? identity_() : MachineIdentity{};
    factoryMachine_ = install_.isFactoryMachine(me.driveSerial, me.computerName);
    mainForm_->setFactoryMenuVisible(factoryMachine_);

    // 5.-8.
    delayPromptState_ = DelayPromptState::Nothing;
    mainForm_->setWindowTitle(AppTitle);
    tools_.HandEachTimer.setInterval(LinkSupervision::HandshakePeriodMs);

    // 16./17. The link.
    OpenLink();
    tools_.HandEachTimer.start();
    tools_.HandOtherOverTimerTimer.start();
    return true;
}

void TavrinApplication::OpenLink() {
    const auto portName = settings_->readText(SettingsStore::ComSet, 1);
    const auto baudRate = settings_->readText(SettingsStore::ComSet, 2);
    const StoredPortKind kind = portName ? classifyStoredPort(*portName) : StoredPortKind::Invalid;
    if (!portName || !baudRate || kind == StoredPortKind::Invalid) {
        link_->PortName = portName.value_or(QString());
        link_->LinkMessage = MessageSettingsUnreadable;
        link_->setInstrumentModel(Unknown);
        link_->showStatus(CurrentPortStartUp + link_->PortName + link_->LinkMessage +
                          ModelLabelStartUp + Unknown);
        link_->setLinkControlsEnabled(false);
        startDelayPrompt(DelayPromptState::AskPort, 500);
        return;
    }
    link_->PortName = *portName;
    link_->BaudRate = *baudRate;
    if (kind == StoredPortKind::Probe && tools_.ProbePort(*portName)) {
        tools_.OpenPort(*portName, *baudRate);
        tools_.SendFrame(UartFrame::CmdHandshake());
        link_->LinkMessage = MessageOpenedAtStartUp;
        link_->showStatus(CurrentPortStartUp + link_->PortName + link_->LinkMessage);
        link_->setLinkControlsEnabled(true);
        return;
    }
    link_->LinkMessage = MessageOpenFailed;
    link_->setInstrumentModel(Unknown);
    link_->showStatus(CurrentPort + link_->PortName + link_->LinkMessage + ModelLabelStartUp +
                      Unknown);
    link_->setLinkControlsEnabled(false);
    startDelayPrompt(DelayPromptState::AskPort, 500);
}

void TavrinApplication::startDelayPrompt(DelayPromptState state, int ms) {
    delayPromptState_ = state;
    tools_.DelayPromptTimer.setInterval(ms);
    tools_.DelayPromptTimer.start();
}

void TavrinApplication::OnDelayPrompt() {
    tools_.DelayPromptTimer.stop();
    const DelayPromptState state = delayPromptState_;
    delayPromptState_ = DelayPromptState::Nothing;
    if (state == DelayPromptState::AskPort) {
        if (prompter_.ask(PromptTitle(), reopenPortQuestion(), PromptButtons::YesNo,
                          PromptIcon::Question) == PromptAnswer::Yes)
            ShowPortDialog();
    } else if (state == DelayPromptState::AlreadyRunning) {
        prompter_.tell(PromptTitle(), AlreadyRunningMessage, PromptIcon::Information);
        Q_EMIT quitRequested(0);
    }
}

void TavrinApplication::OpenPortDialogFromMenu() {
    link_->rememberAndClosePort();
    ShowPortDialog();
}

void TavrinApplication::ShowPortDialog() {
    if (!portSettings_)
        return;
    ComSetForm dialog(tools_, *link_, *portSettings_, nullptr, mainForm_);
    dialog.exec();
}

void TavrinApplication::OnCloseRequested(bool* accept) {
    *accept = true;
    ShutDown();
}

void TavrinApplication::ShutDown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    // Close the other windows, then the tools form: its timers stop and the port closes.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainForm_ && w->isVisible())
            w->close();
    tools_.Shutdown();
    if (instanceLock_.isLocked())
        instanceLock_.unlock();
}
