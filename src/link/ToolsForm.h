#pragma once

#include "link/InstrumentConfig.h"
#include "link/ReceiveTiming.h"
#include "link/ReplyDispatcher.h"
#include "link/ReplyFlags.h"
#include "link/SerialLine.h"
#include "link/UartFrame.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class Prompter;

// The hidden owner of the serial port and the protocol timers. It writes
// command frames, acts on every burst the serial line cuts from the input
// (checked as one frame), and offers the one waiting discipline every
// instrument operation uses.
class ToolsForm : public QObject {
    Q_OBJECT
public:
    explicit ToolsForm(Prompter& prompter, QObject* parent = nullptr);
    ~ToolsForm() override;

    // The quiet time on the line that ends a burst.
    static constexpr qint64 QuietGapNs = ReceiveTiming::QuietGapNs;

    SerialLine UartCom;
    QTimer HandEachTimer;
    QTimer HandOtherOverTimerTimer;
    QTimer WaitUartReplyTimer;
    QTimer AutoMeasureTimer;
    QTimer DelayPromptTimer;

    ReplyFlags& flags() { return flags_; }
    const InstrumentConfig& instrumentConfig() const { return instrumentConfig_; }
    int HandshakeMisses = 0;

    // Whether the named port can be opened now; leaves our port closed.
    bool ProbePort(const QString& portName);
    // Opens the port at "<baud>,n,8,1" and discards buffered input. A port
    // held by another program is reported to the user.
    bool OpenPort(const QString& portName, const QString& baudText);
    bool isPortOpen() const { return UartCom.isOpen(); }
    void ClosePort();

    // Discards output not yet sent, then writes the frame. Errors are
    // ignored: the wait for the answer ends by time-out.
    void SendFrame(const QByteArray& frame);

    // Waits, letting window events run, until the flag or ReplyTimedOut is set.
    void WaitForReply(ReplyFlag flag, int timeoutMs);

    // The frame around every request that expects an answer: pauses the
    // link supervision, clears the flag, sends up to `attempts` times while
    // the flag stays clear, and resumes the supervision. True when answered.
    bool RequestReply(const QByteArray& frame, ReplyFlag flag, int timeoutMs, int attempts);
    // The same without touching the supervision, for operations that pause
    // it themselves around a sequence of requests. `settleBeforeSend` lets
    // window events run for 5 ms before each send, as the upload does.
    bool SendWithRetries(const QByteArray& frame, ReplyFlag flag, int timeoutMs, int attempts,
                         bool settleBeforeSend = false);

    void PauseSupervision();
    void ResumeSupervision();

    // Stops every protocol timer and closes the port; used at shut-down.
    void Shutdown();

    // Receive-side state, readable for tests.
    int receivedLength() const { return ReceivedLength; }
    bool isCollecting() const { return UartCom.isCollecting(); }

Q_SIGNALS:
    // A record reading arrived: `fresh` for a measurement just taken, false
    // for one uploaded from the instrument's memory. Connected directly, so
    // the row is filled before the waiting operation sees its flag.
    void recordReceived(const UartFrame::Readings& tenths, bool fresh);
    // The instrument named its model (raw 8-bit text).
    void modelReceived(const QByteArray& rawName);
    // The device vanished and the port was closed.
    void portClosedUnexpectedly();

private:
    void OnComm();
    void OnReplyTimerTick();
    void OnLineFailed();
    void takeBurst(QByteArray burst);
    void DispatchReply();
    void discardInput();
    // Lets window events run for `ms` milliseconds.
    static void settle(int ms);

    Prompter& prompter_;
    ReplyFlags flags_;
    InstrumentConfig instrumentConfig_;
    ReplyDispatcher dispatcher_;
    QByteArray ReceivedFrame;
    int ReceivedLength = 0;
    bool dispatching_ = false;
    // Set while a WaitForReply runs: looks at the awaited flag right away.
    std::function<void()> wakeWait_;
};
