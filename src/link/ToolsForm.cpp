#include "link/ToolsForm.h"

#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/SerialPortNames.h"
#include "platform/SerialPortPermission.h"
#include "platform/StalePortLock.h"
#include "platform/Translated.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSerialPort>

#include <utility>

namespace {
constexpr int PollSleepMs = 5;

// The baud rate of a settings text, or 0 when it is none.
int baudOf(const QString& baudText) {
    bool ok = false;
    const int baud = baudText.trimmed().toInt(&ok);
    return ok && baud > 0 ? baud : 0;
}

// The serial layer's own words for a port it cannot take.
const QString PortOccupiedMessage = QStringLiteral(
    QT_TRANSLATE_NOOP("Tavrin", "Invalid communications port or communications port occupied"));
} // namespace

ToolsForm::ToolsForm(Prompter& prompter, QObject* parent)
    : QObject(parent), prompter_(prompter),
      dispatcher_(flags_, instrumentConfig_,
                  {[this] { WaitUartReplyTimer.stop(); },
                   [this](const UartFrame::Readings& tenths, bool fresh) {
                       const TakenReading reading{tenths, originOfReading(fresh),
                                                  QDateTime::currentDateTime(), instrumentModel_};
                       lastReading_ = reading;
                       Q_EMIT recordReceived(reading);
                   },
                   [this](const QByteArray& rawName) {
                       handshakeMisses_ = 0;
                       Q_EMIT modelReceived(rawName);
                   }}) {
    setObjectName(QStringLiteral("ToolsForm"));
    connect(&HandEachTimer, &QTimer::timeout, this, &ToolsForm::handshakeDue);
    connect(&HandOtherOverTimerTimer, &QTimer::timeout, this, &ToolsForm::missTickDue);
    UartCom.setObjectName(QStringLiteral("UartCom"));
    HandEachTimer.setObjectName(QStringLiteral("HandEachTimer"));
    HandOtherOverTimerTimer.setObjectName(QStringLiteral("HandOtherOverTimerTimer"));
    WaitUartReplyTimer.setObjectName(QStringLiteral("WaitUartReplyTimer"));
    AutoMeasureTimer.setObjectName(QStringLiteral("AutoMeasureTimer"));
    DelayPromptTimer.setObjectName(QStringLiteral("DelayPromptTimer"));

    // The link's periods are part of what the user sees (a silent instrument
    // turns "Unknown" after 21 x 210 ms), so none of them may fire early.
    HandEachTimer.setTimerType(Qt::PreciseTimer);
    HandOtherOverTimerTimer.setTimerType(Qt::PreciseTimer);
    HandEachTimer.setInterval(1000);
    HandOtherOverTimerTimer.setInterval(210);
    WaitUartReplyTimer.setInterval(100);
    WaitUartReplyTimer.setTimerType(Qt::PreciseTimer);
    WaitUartReplyTimer.setSingleShot(true);
    AutoMeasureTimer.setTimerType(Qt::PreciseTimer);
    DelayPromptTimer.setSingleShot(true);

    connect(&UartCom, &SerialLine::burstsArrived, this, &ToolsForm::OnComm);
    connect(&UartCom, &SerialLine::failed, this, &ToolsForm::OnLineFailed);
    connect(&WaitUartReplyTimer, &QTimer::timeout, this, &ToolsForm::OnReplyTimerTick);
    connect(&AutoMeasureTimer, &QTimer::timeout, this, &ToolsForm::autoMeasureTick);
    connect(&DelayPromptTimer, &QTimer::timeout, this, &ToolsForm::delayDue);
}

ToolsForm::~ToolsForm() {
    Shutdown();
}

bool ToolsForm::ProbePort(const QString& portName) {
    if (UartCom.isOpen())
        ClosePort();
    const QString location = SerialPortNames::systemLocation(portName);
    if (location.isEmpty())
        return false;
    QSerialPort probe;
    probe.setPortName(location);
    if (!probe.open(QIODevice::ReadWrite)) {
        // A device this user may not open, or one still locked by a program
        // that has ended, is still offered: opening it tells the user why
        // and what frees it.
        return probe.error() == QSerialPort::PermissionError &&
               (SerialPortPermission::isDenied(location) || StalePortLock::find(location));
    }
    probe.close();
    return true;
}

bool ToolsForm::OpenPort(const QString& portName, const QString& baudText) {
    if (UartCom.isOpen()) {
        // The port is already open: as the serial layer does, report it as in use.
        prompter_.tell(PromptTitle(), Translated(PortOccupiedMessage));
        return false;
    }
    const QString location = SerialPortNames::systemLocation(portName);
    const int baud = baudOf(baudText);
    if (location.isEmpty() || baud == 0)
        return false;

    switch (UartCom.open(location, baud)) {
    case SerialLine::OpenResult::Opened:
        break;
    case SerialLine::OpenResult::Occupied:
        if (const std::optional<StalePortLock> stale = StalePortLock::find(location)) {
            prompter_.tell(PromptTitle(), stale->message(location), PromptIcon::Warning);
            return false;
        }
        prompter_.tell(PromptTitle(), Translated(PortOccupiedMessage));
        return false;
    case SerialLine::OpenResult::NoPermission:
        prompter_.tell(PromptTitle(), SerialPortPermission::deniedMessage(location),
                       PromptIcon::Warning);
        return false;
    case SerialLine::OpenResult::Failed:
        return false;
    }
    discardInput();
    return true;
}

bool ToolsForm::ReopenPort(const QString& portName, const QString& baudText) {
    const QString location = SerialPortNames::systemLocation(portName);
    const int baud = baudOf(baudText);
    if (UartCom.isOpen() || location.isEmpty() || baud == 0 ||
        UartCom.open(location, baud) != SerialLine::OpenResult::Opened)
        return false;
    discardInput();
    return true;
}

void ToolsForm::ClosePort() {
    UartCom.close();
    ReceivedLength = 0;
}

ReadingOrigin ToolsForm::originOfReading(bool fresh) const {
    if (!fresh)
        return ReadingOrigin::Uploaded;
    if (isAutoMeasuring())
        return ReadingOrigin::Automatic;
    // The dispatcher hands the reading on before the wait ends.
    if (requesting_ && awaited_ == AwaitedReply::Measurement && isWaitingForReply())
        return ReadingOrigin::Measured;
    return ReadingOrigin::Unasked;
}

void ToolsForm::SendFrame(const QByteArray& frame) {
    UartCom.write(frame);
    Q_EMIT frameSent(frame);
}

void ToolsForm::WaitForReply(ReplyFlag flag, int timeoutMs) {
    flags_.ReplyTimedOut = false;
    WaitUartReplyTimer.setInterval(timeoutMs);
    WaitUartReplyTimer.start();
    // A reply that stops the reply timer without setting the awaited flag
    // (an acknowledgement while the count is awaited) must not leave us
    // waiting for ever, so the wait also keeps its own deadline.
    const QDeadlineTimer deadline(timeoutMs + 50, Qt::PreciseTimer);
    auto finished = [&] {
        if (!(flags_.*flag) && !flags_.ReplyTimedOut && deadline.hasExpired())
            flags_.ReplyTimedOut = true;
        return (flags_.*flag) || flags_.ReplyTimedOut;
    };
    // Window events (receive events, timer ticks, user input) keep running
    // while we wait; the flags are looked at every 5 ms.
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(PollSleepMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
    });
    if (!finished()) {
        poll.start();
        // A dispatched reply ends the wait at once instead of at the next poll;
        // during an upload that is a few milliseconds on every record.
        const auto previousWake = std::exchange(wakeWait_, [&] {
            if (finished())
                loop.quit();
        });
        loop.exec();
        wakeWait_ = previousWake;
    }
    WaitUartReplyTimer.stop();
    pauseFromNs_ = (flags_.*flag) ? replyTakenNs_ : UartCom.nowNs();
}

ReplyFlag ToolsForm::flagOf(AwaitedReply awaited) {
    switch (awaited) {
    case AwaitedReply::Count:
        return &ReplyFlags::CountArrived;
    case AwaitedReply::Record:
        return &ReplyFlags::RecordArrived;
    case AwaitedReply::Done:
        return &ReplyFlags::OperationDone;
    case AwaitedReply::Config:
        return &ReplyFlags::ConfigArrived;
    case AwaitedReply::ConfigWritten:
        return &ReplyFlags::ConfigWritten;
    case AwaitedReply::Measurement:
        return &ReplyFlags::MeasureArrived;
    }
    return &ReplyFlags::OperationDone;
}

ReplyValue ToolsForm::replyValue(AwaitedReply awaited) const {
    switch (awaited) {
    case AwaitedReply::Count:
        return RecordCount{flags_.StoredCount};
    case AwaitedReply::Record:
        // A record request is answered by a record or by the acknowledgement
        // past the last one.
        if (lastReading_)
            return *lastReading_;
        if (flags_.AckReceived)
            return EndOfRecords{};
        return {};
    case AwaitedReply::Measurement:
        // None when the measurement dialog ended the wait.
        if (lastReading_)
            return *lastReading_;
        return {};
    case AwaitedReply::Config:
        return instrumentConfig_;
    case AwaitedReply::Done:
    case AwaitedReply::ConfigWritten:
        return {};
    }
    return {};
}

RequestOutcome ToolsForm::SendWithRetries(const QByteArray& frame, AwaitedReply awaited,
                                          int timeoutMs, int attempts, bool settleBeforeSend) {
    const ReplyFlag flag = flagOf(awaited);
    flags_.*flag = false;
    if (awaited == AwaitedReply::Record)
        flags_.AckReceived = false;
    lastReading_.reset();
    const bool outer = std::exchange(requesting_, true);
    const AwaitedReply outerAwaited = std::exchange(awaited_, awaited);
    cancelled_ = false;
    for (int attempt = 0; attempt < attempts && !(flags_.*flag) && !cancelled_; ++attempt) {
        if (settleBeforeSend)
            settleBeforeNextSend();
        if (cancelled_)
            break;
        SendFrame(frame);
        WaitForReply(flag, timeoutMs);
    }
    WaitUartReplyTimer.stop();
    requesting_ = outer;
    awaited_ = outerAwaited;
    if (flags_.*flag)
        return {RequestEnd::Answered, replyValue(awaited)};
    if (std::exchange(cancelled_, false))
        return {RequestEnd::Cancelled, {}};
    return {isPortOpen() ? RequestEnd::TimedOut : RequestEnd::PortClosed, {}};
}

RequestOutcome ToolsForm::RequestReply(const QByteArray& frame, AwaitedReply awaited, int timeoutMs,
                                       int attempts) {
    PauseSupervision();
    const RequestOutcome outcome = SendWithRetries(frame, awaited, timeoutMs, attempts);
    ResumeSupervision();
    return outcome;
}

void ToolsForm::cancel() {
    if (!requesting_)
        return;
    cancelled_ = true;
    // Ends the wait in progress at once.
    WaitUartReplyTimer.stop();
    flags_.ReplyTimedOut = true;
    if (wakeWait_)
        wakeWait_();
}

void ToolsForm::EndMeasurementWait() {
    cancel();
    flags_.MeasureArrived = true;
}

void ToolsForm::SendUnawaited(const QByteArray& frame, AwaitedReply awaited) {
    flags_.*flagOf(awaited) = false;
    SendFrame(frame);
}

void ToolsForm::setSupervisionPeriods(int handshakeMs, int missTickMs) {
    HandEachTimer.setInterval(handshakeMs);
    HandOtherOverTimerTimer.setInterval(missTickMs);
}

void ToolsForm::startSupervision(int firstHandshakeMs) {
    HandEachTimer.setInterval(firstHandshakeMs);
    HandEachTimer.start();
    HandOtherOverTimerTimer.start();
}

void ToolsForm::startMissTicks() {
    if (!HandOtherOverTimerTimer.isActive())
        HandOtherOverTimerTimer.start();
}

void ToolsForm::PauseSupervision() {
    HandEachTimer.stop();
    HandOtherOverTimerTimer.stop();
    handshakeMisses_ = 0;
}

void ToolsForm::ResumeSupervision() {
    HandEachTimer.start();
    HandOtherOverTimerTimer.start();
}

void ToolsForm::StartAutoMeasure(int periodMs) {
    AutoMeasureTimer.setInterval(periodMs);
    AutoMeasureTimer.start();
}

void ToolsForm::StopAutoMeasure() {
    AutoMeasureTimer.stop();
}

void ToolsForm::StartDelay(int ms) {
    DelayPromptTimer.setInterval(ms);
    DelayPromptTimer.start();
}

void ToolsForm::StopDelay() {
    DelayPromptTimer.stop();
}

void ToolsForm::Shutdown() {
    for (QTimer* t : {&HandEachTimer, &HandOtherOverTimerTimer, &WaitUartReplyTimer,
                      &AutoMeasureTimer, &DelayPromptTimer})
        t->stop();
    ClosePort();
}

void ToolsForm::settleBeforeNextSend() {
    // The pause counts from the moment the answer was taken, so that filing
    // it (the table, the history archive) happens within the pause instead of
    // lengthening every cycle of an upload; after a time-out it counts from
    // the time-out. Window events run before every send either way.
    qint64 remainingNs = qint64(PollSleepMs) * 1000000;
    if (pauseFromNs_)
        remainingNs -= UartCom.nowNs() - *pauseFromNs_;
    if (remainingNs > 0)
        settle(int((remainingNs + 999999) / 1000000));
    else
        QCoreApplication::processEvents();
}

void ToolsForm::settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void ToolsForm::OnComm() {
    // A burst that arrives while the one before it is being filed (a message
    // box runs its own event loop) waits in the line until the filing is
    // done; the loop below then takes it.
    if (dispatching_)
        return;
    while (std::optional<QByteArray> burst = UartCom.takeBurst())
        takeBurst(std::move(*burst));
}

void ToolsForm::takeBurst(QByteArray burst) {
    ReceivedFrame = std::move(burst);
    ReceivedLength = static_cast<int>(ReceivedFrame.size());
    if (ReceivedLength > 0) {
        replyTakenNs_ = UartCom.nowNs();
        handshakeMisses_ = 0; // any burst, valid or not, proves the line alive
        dispatching_ = true;
        DispatchReply();
        dispatching_ = false;
        if (wakeWait_)
            wakeWait_();
    }
    ReceivedLength = 0;
}

void ToolsForm::OnReplyTimerTick() {
    WaitUartReplyTimer.stop();
    flags_.ReplyTimedOut = true;
}

void ToolsForm::OnLineFailed() {
    // The line has delivered its last bursts, the instrument's last reply
    // among them: act on them before the port goes. The next handshake tick
    // reports the closed port.
    OnComm();
    ClosePort();
    Q_EMIT portClosedUnexpectedly();
}

void ToolsForm::discardInput() {
    UartCom.discardInput();
}

void ToolsForm::DispatchReply() {
    dispatcher_.dispatch(ReceivedFrame);
}
