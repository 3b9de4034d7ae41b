#include "link/LinkSupervision.h"

#include "link/LinkStatusTexts.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"

using namespace LinkStatusTexts;

LinkSupervision::LinkSupervision(ToolsForm& tools, TextCodePage codePage, QObject* parent)
    : QObject(parent), tools_(tools), codePage_(std::move(codePage)) {
    setObjectName(QStringLiteral("LinkSupervision"));
    tools_.HandOtherOverTimerTimer.setInterval(MissTickMs);
    connect(&tools_.HandEachTimer, &QTimer::timeout, this, &LinkSupervision::OnHandEachTimer);
    connect(&tools_.HandOtherOverTimerTimer, &QTimer::timeout, this,
            &LinkSupervision::OnHandOtherOverTimer);
    connect(&tools_, &ToolsForm::modelReceived, this, &LinkSupervision::OnModelReply);
}

void LinkSupervision::setInstrumentModel(const QString& model) {
    if (instrumentModel_ == model)
        return;
    instrumentModel_ = model;
    Q_EMIT instrumentModelChanged(model);
}

void LinkSupervision::showStatus(const QString& text) {
    statusText_ = text;
    Q_EMIT statusTextChanged(text);
}

void LinkSupervision::setLinkControlsEnabled(bool enabled) {
    linkControlsEnabled_ = enabled;
    Q_EMIT linkControlsEnabledChanged(enabled);
}

void LinkSupervision::rememberAndClosePort() {
    PortWasOpen = tools_.isPortOpen();
    if (PortWasOpen) {
        SavedPortName = PortName;
        tools_.ClosePort();
    }
}

void LinkSupervision::OnHandEachTimer() {
    if (tools_.isPortOpen()) {
        tools_.SendFrame(UartFrame::CmdHandshake());
        tools_.HandEachTimer.setInterval(HandshakePeriodMs);
        if (!tools_.HandOtherOverTimerTimer.isActive())
            tools_.HandOtherOverTimerTimer.start();
        return;
    }
    LinkMessage = MessageOpenFailed;
    tools_.HandOtherOverTimerTimer.stop();
    setInstrumentModel(Unknown);
    showStatus(CurrentPort + PortName + LinkMessage + ModelLabelSupervision + Unknown);
}

void LinkSupervision::OnHandOtherOverTimer() {
    tools_.HandshakeMisses += 1;
    if (tools_.HandshakeMisses <= MissesBeforeUnknown)
        return;
    tools_.HandshakeMisses = 0;
    setInstrumentModel(Unknown);
    showStatus(CurrentPort + PortName + LinkMessage + ModelLabelSupervision + Unknown);
}

void LinkSupervision::OnModelReply(const QByteArray& rawName) {
    tools_.HandshakeMisses = 0;
    setInstrumentModel(codePage_.decodeLenient(rawName));
    showStatus(CurrentPort + PortName + LinkMessage + ModelLabelReply + instrumentModel_);
}
