/*
 * Turns port events and ToolsForm's ticks into the link's state. Each event sets the port name,
 * baud rate and trailing phrase, then show() composes the status text and signals it. Handshake
 * ticks send the handshake and restart the miss ticks; model replies clear the misses, and too
 * many misses turn the model Unknown. rememberAndClosePort must run before reopenAfterPortDialog,
 * which consumes the flag it sets.
 */
#include "link/LinkSupervision.h"

#include "link/LinkStatusTexts.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"

using namespace LinkStatusTexts;

LinkSupervision::LinkSupervision(ToolsForm& tools, TextCodePage codePage, QObject* parent)
    : QObject(parent), tools_(tools), codePage_(std::move(codePage)) {
    setObjectName(QStringLiteral("LinkSupervision"));
    // ToolsForm receives both periods here. Its handshakeDue, missTickDue and modelReceived
    // signals then drive the three handlers at the end.
    tools_.setSupervisionPeriods(HandshakePeriodMs, MissTickMs);
    connect(&tools_, &ToolsForm::handshakeDue, this, &LinkSupervision::OnHandEachTimer);
    connect(&tools_, &ToolsForm::missTickDue, this, &LinkSupervision::OnHandOtherOverTimer);
    connect(&tools_, &ToolsForm::modelReceived, this, &LinkSupervision::OnModelReply);
}

void LinkSupervision::setInstrumentModel(const QString& model) {
    // An unchanged model returns early, so neither ToolsForm nor instrumentModelChanged listeners
    // hear repeats. Callers still recompose the status text themselves.
    if (instrumentModel_ == model)
        return;
    instrumentModel_ = model;
    tools_.setInstrumentModel(model);
    Q_EMIT instrumentModelChanged(model);
}

void LinkSupervision::show(LinkStatusLine line) {
    // The text is built from the current members, so callers must set the port, phrase and model
    // first. statusTextChanged fires even when the text is the same.
    statusText_ = composeLinkStatus(line, portName_, linkMessage_, instrumentModel_);
    Q_EMIT statusTextChanged(statusText_);
}

void LinkSupervision::setLinkControlsEnabled(bool enabled) {
    // Emits on every call, including when the value does not change.
    linkControlsEnabled_ = enabled;
    Q_EMIT linkControlsEnabledChanged(enabled);
}

void LinkSupervision::portOpened(const QString& portName, const QString& baudRate) {
    portName_ = portName;
    baudRate_ = baudRate;
    linkMessage_ = MessageOpenedAtStartUp;
    show(LinkStatusLine::StartUpOpened);
    setLinkControlsEnabled(true);
}

void LinkSupervision::portRefused(const QString& portName, const QString& baudRate) {
    portName_ = portName;
    baudRate_ = baudRate;
    linkMessage_ = MessageOpenFailed;
    setInstrumentModel(Unknown);
    show(LinkStatusLine::StartUpNotOpened);
    setLinkControlsEnabled(false);
}

void LinkSupervision::portSettingsUnreadable(const QString& portName) {
    portName_ = portName;
    linkMessage_ = MessageSettingsUnreadable;
    setInstrumentModel(Unknown);
    show(LinkStatusLine::StartUpSettingsUnreadable);
    setLinkControlsEnabled(false);
}

// Port name and baud rate stay as they were when the port vanished, since ReplugWatch reopens
// exactly that port.
void LinkSupervision::portReplugged() {
    // The user sees the same as when start-up opened the port.
    linkMessage_ = MessageOpenedAtStartUp;
    show(LinkStatusLine::StartUpOpened);
    setLinkControlsEnabled(true);
}

void LinkSupervision::rememberAndClosePort() {
    // Overwritten on every call, so a dialog opened with the port closed clears an earlier flag.
    // savedPortName_ keeps the pre-dialog name because portPickedInDialog may replace portName_.
    portWasOpen_ = tools_.isPortOpen();
    if (portWasOpen_) {
        savedPortName_ = portName_;
        tools_.ClosePort();
    }
}

// Only records the pick; the status text changes when pickedPortOpened or pickedPortRefused
// follows.
void LinkSupervision::portPickedInDialog(const QString& portName, const QString& baudRate) {
    portName_ = portName;
    baudRate_ = baudRate;
}

void LinkSupervision::pickedPortOpened() {
    linkMessage_ = MessagePortIsOpen;
    show(LinkStatusLine::DialogPortOpen);
    setLinkControlsEnabled(true);
}

void LinkSupervision::pickedPortRefused() {
    // linkMessage_ keeps its old phrase, because this line shows PortRefused alone.
    show(LinkStatusLine::DialogPortRefused);
    setLinkControlsEnabled(false);
}

void LinkSupervision::reopenAfterPortDialog() {
    // The flag is cleared first so that a repeated call cannot reopen again. The saved port is
    // reopened with the current baud rate only if the dialog left no port open.
    if (portWasOpen_) {
        portWasOpen_ = false;
        if (!tools_.isPortOpen())
            tools_.OpenPort(savedPortName_, baudRate_);
    }
    // This reports whichever port is open now, which may be the one picked in the dialog rather
    // than the saved one.
    if (tools_.isPortOpen()) {
        linkMessage_ = MessagePortIsOpen;
        show(LinkStatusLine::DialogPortOpen);
        setLinkControlsEnabled(true);
    } else {
        linkMessage_ = MessageOpenFailure;
        setInstrumentModel(UnknownChinese);
        show(LinkStatusLine::DialogPortClosed);
        setLinkControlsEnabled(false);
    }
    // Resumes with a handshake after 100 ms instead of waiting a full 1800 ms period.
    tools_.startSupervision(HandshakeAfterDialogMs);
}

void LinkSupervision::startSupervision() {
    tools_.startSupervision(HandshakePeriodMs);
}

void LinkSupervision::OnHandEachTimer() {
    // Each handshake restarts the period and the miss ticks. With the port closed, the miss ticks
    // stop instead and the model turns Unknown at once.
    if (tools_.isPortOpen()) {
        tools_.SendFrame(UartFrame::CmdHandshake());
        tools_.setHandshakePeriod(HandshakePeriodMs);
        tools_.startMissTicks();
        return;
    }
    linkMessage_ = MessageOpenFailed;
    tools_.stopMissTicks();
    setInstrumentModel(Unknown);
    show(LinkStatusLine::TickPortClosed);
}

void LinkSupervision::OnHandOtherOverTimer() {
    // Miss ticks 1 to 20 return here; the 21st resets the count and reports silence. At 210 ms per
    // tick, that is about 4.4 s without a reply.
    if (tools_.countHandshakeMiss() <= MissesBeforeUnknown)
        return;
    tools_.forgetHandshakeMisses();
    setInstrumentModel(Unknown);
    show(LinkStatusLine::InstrumentSilent);
}

void LinkSupervision::OnModelReply(const QByteArray& rawName) {
    // The misses are cleared before the model changes, so counting restarts from zero. The raw
    // bytes are decoded with the code page given at construction.
    tools_.forgetHandshakeMisses();
    setInstrumentModel(codePage_.decodeLenient(rawName));
    show(LinkStatusLine::ModelReceived);
}
