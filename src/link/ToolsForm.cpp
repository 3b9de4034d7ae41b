#include "link/ToolsForm.h"

#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/SerialPortNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <utility>

namespace {
constexpr int PollSleepMs = 5;
} // namespace

ToolsForm::ToolsForm(Prompter& prompter, QObject* parent)
    : QObject(parent), prompter_(prompter),
      dispatcher_(flags_, instrumentConfig_,
                  {[this] { WaitUartReplyTimer.stop(); },
                   [this](const UartFrame::Readings& tenths, bool fresh) {
                       Q_EMIT recordReceived(tenths, fresh);
                   },
                   [this](const QByteArray& rawName) {
                       HandshakeMisses = 0;
                       Q_EMIT modelReceived(rawName);
                   }}) {
    setObjectName(QStringLiteral("ToolsForm"));
    UartCom.setObjectName(QStringLiteral("UartCom"));
    HandEachTimer.setObjectName(QStringLiteral("HandEachTimer"));
    HandOtherOverTimerTimer.setObjectName(QStringLiteral("HandOtherOverTimerTimer"));
    UartRxdOneFrameDataTimer.setObjectName(QStringLiteral("UartRxdOneFrameDataTimer"));
    WaitUartReplyTimer.setObjectName(QStringLiteral("WaitUartReplyTimer"));
    AutoMeasureTimer.setObjectName(QStringLiteral("AutoMeasureTimer"));
    DelayPromptTimer.setObjectName(QStringLiteral("DelayPromptTimer"));

    // The link's periods are part of what the user sees (a silent instrument
    // turns "Unknown" after 21 x 210 ms), so none of them may fire early.
    HandEachTimer.setTimerType(Qt::PreciseTimer);
    HandOtherOverTimerTimer.setTimerType(Qt::PreciseTimer);
    HandEachTimer.setInterval(1000);
    HandOtherOverTimerTimer.setInterval(210);
    UartRxdOneFrameDataTimer.setInterval(FrameTimerPeriodMs);
    UartRxdOneFrameDataTimer.setTimerType(Qt::PreciseTimer);
    WaitUartReplyTimer.setInterval(100);
    WaitUartReplyTimer.setTimerType(Qt::PreciseTimer);
    WaitUartReplyTimer.setSingleShot(true);
    AutoMeasureTimer.setTimerType(Qt::PreciseTimer);
    DelayPromptTimer.setSingleShot(true);

    connect(&UartCom, &QSerialPort::readyRead, this, &ToolsForm::OnComm);
    connect(&UartCom, &QSerialPort::errorOccurred, this, &ToolsForm::OnPortError);
    connect(&UartRxdOneFrameDataTimer, &QTimer::timeout, this, &ToolsForm::OnFrameTimerTick);
    connect(&WaitUartReplyTimer, &QTimer::timeout, this, &ToolsForm::OnReplyTimerTick);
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
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

bool ToolsForm::OpenPort(const QString& portName, const QString& baudText) {
    if (UartCom.isOpen()) {
        // The port is already open: as the serial layer does, report it as in use.
        prompter_.tell(
            PromptTitle(),
            QStringLiteral("Invalid communications port or communications port occupied"));
        return false;
    }
    const QString location = SerialPortNames::systemLocation(portName);
    bool baudOk = false;
    const int baud = baudText.trimmed().toInt(&baudOk);
    if (location.isEmpty() || !baudOk || baud <= 0)
        return false;

    UartCom.setPortName(location);
    if (!UartCom.open(QIODevice::ReadWrite)) {
        if (UartCom.error() == QSerialPort::PermissionError)
            prompter_.tell(
                PromptTitle(),
                QStringLiteral("Invalid communications port or communications port occupied"));
        UartCom.clearError();
        return false;
    }
    const bool configured = UartCom.setBaudRate(baud) && UartCom.setDataBits(QSerialPort::Data8) &&
                            UartCom.setParity(QSerialPort::NoParity) &&
                            UartCom.setStopBits(QSerialPort::OneStop) &&
                            UartCom.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        UartCom.close();
        return false;
    }
    discardInput();
    return true;
}

void ToolsForm::ClosePort() {
    if (UartCom.isOpen())
        UartCom.close();
    UartRxdOneFrameDataTimer.stop();
    QuietTicks = 0;
    ReceivedLength = 0;
}

void ToolsForm::SendFrame(const QByteArray& frame) {
    if (!UartCom.isOpen())
        return;
    UartCom.clear(QSerialPort::Output);
    UartCom.write(frame);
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
}

bool ToolsForm::SendWithRetries(const QByteArray& frame, ReplyFlag flag, int timeoutMs,
                                int attempts, bool settleBeforeSend) {
    flags_.*flag = false;
    for (int attempt = 0; attempt < attempts && !(flags_.*flag); ++attempt) {
        if (settleBeforeSend)
            settle(PollSleepMs);
        SendFrame(frame);
        WaitForReply(flag, timeoutMs);
    }
    WaitUartReplyTimer.stop();
    return flags_.*flag;
}

bool ToolsForm::RequestReply(const QByteArray& frame, ReplyFlag flag, int timeoutMs, int attempts) {
    PauseSupervision();
    const bool answered = SendWithRetries(frame, flag, timeoutMs, attempts);
    ResumeSupervision();
    return answered;
}

void ToolsForm::PauseSupervision() {
    HandEachTimer.stop();
    HandOtherOverTimerTimer.stop();
    HandshakeMisses = 0;
}

void ToolsForm::ResumeSupervision() {
    HandEachTimer.start();
    HandOtherOverTimerTimer.start();
}

void ToolsForm::Shutdown() {
    for (QTimer* t : {&HandEachTimer, &HandOtherOverTimerTimer, &UartRxdOneFrameDataTimer,
                      &WaitUartReplyTimer, &AutoMeasureTimer, &DelayPromptTimer})
        t->stop();
    ClosePort();
}

void ToolsForm::settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void ToolsForm::OnComm() {
    QuietTicks = 0;
    lastArrival_.start();
    // While a burst is being dispatched the frame timer is not restarted;
    // bytes arriving then are discarded with the dispatched burst.
    if (ReceivedLength == 0 && !UartRxdOneFrameDataTimer.isActive())
        UartRxdOneFrameDataTimer.start(FrameTimerPeriodMs);
}

void ToolsForm::OnFrameTimerTick() {
    UartRxdOneFrameDataTimer.setInterval(FrameTimerPeriodMs);
    // Ticks can be late or merged when the event loop is busy, so the quiet
    // gap is also measured: at least five ticks and 10 ms without arrivals.
    if (QuietTicks < QuietTicksPerBurst ||
        (lastArrival_.isValid() &&
         lastArrival_.elapsed() < QuietTicksPerBurst * FrameTimerPeriodMs)) {
        ++QuietTicks;
        return;
    }
    UartRxdOneFrameDataTimer.stop();
    QuietTicks = 0;
    if (!UartCom.isOpen()) {
        // The port was closed meanwhile: nothing to take.
        ReceivedLength = 0;
        return;
    }
    takeBurst();
}

void ToolsForm::takeBurst() {
    ReceivedFrame = UartCom.readAll();
    ReceivedLength = static_cast<int>(ReceivedFrame.size());
    if (ReceivedLength > 0) {
        HandshakeMisses = 0; // any burst, valid or not, proves the line alive
        DispatchReply();
        if (wakeWait_)
            wakeWait_();
    }
    discardInput();
    ReceivedLength = 0;
}

void ToolsForm::OnReplyTimerTick() {
    WaitUartReplyTimer.stop();
    flags_.ReplyTimedOut = true;
}

void ToolsForm::OnPortError(QSerialPort::SerialPortError error) {
    // Once the device is gone Qt reports ResourceError (a vanished USB
    // adapter) or ReadError (a hung-up terminal line) in a tight loop; close
    // on the first one. The next handshake tick reports the closed port.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) &&
        UartCom.isOpen()) {
        // A burst still being collected is complete: the line has gone quiet
        // for good. Taken now, the instrument's last reply is not lost with
        // the port.
        if (UartRxdOneFrameDataTimer.isActive() && ReceivedLength == 0) {
            UartRxdOneFrameDataTimer.stop();
            QuietTicks = 0;
            takeBurst();
        }
        ClosePort();
        Q_EMIT portClosedUnexpectedly();
    }
}

void ToolsForm::discardInput() {
    if (!UartCom.isOpen())
        return;
    UartCom.clear(QSerialPort::Input);
    UartCom.readAll();
}

void ToolsForm::DispatchReply() {
    dispatcher_.dispatch(ReceivedFrame);
}
