#pragma once

#include "link/AwaitedReply.h"
#include "link/InstrumentConfig.h"
#include "link/ReceiveTiming.h"
#include "link/ReplyDispatcher.h"
#include "link/ReplyFlags.h"
#include "link/RequestOutcome.h"
#include "link/SerialLine.h"
#include "link/TakenReading.h"
#include "link/UartFrame.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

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

    // The protocol timers, for looking at. Link supervision drives the
    // handshake timers through the supervision's clock below; the others are
    // started and stopped by the operations.
    const QTimer& handEachTimer() const { return HandEachTimer; }
    const QTimer& handOtherOverTimerTimer() const { return HandOtherOverTimerTimer; }
    const QTimer& autoMeasureTimer() const { return AutoMeasureTimer; }
    const QTimer& delayPromptTimer() const { return DelayPromptTimer; }

    // The automatic measurement's period: autoMeasureTick every `periodMs`
    // until stopped.
    void StartAutoMeasure(int periodMs);
    void StopAutoMeasure();
    bool isAutoMeasuring() const { return AutoMeasureTimer.isActive(); }
    // One delayDue `ms` from now; a second start moves it.
    void StartDelay(int ms);
    void StopDelay();

    // What the replies have set so far; changed only by the link itself.
    // The operations read what they asked for from their request's outcome.
    const ReplyFlags& flags() const { return flags_; }

    // ---- the supervision's clock --------------------------------------------
    // Its timers live here so that every operation pauses them around its
    // requests (PauseSupervision); the supervision sets and hears them.
    // handshakeDue every handshake period, missTickDue every miss tick.
    void setSupervisionPeriods(int handshakeMs, int missTickMs);
    // Starts both timers, the first handshake `firstHandshakeMs` from now.
    void startSupervision(int firstHandshakeMs);
    // The period of the handshakes after the next one.
    void setHandshakePeriod(int ms) { HandEachTimer.setInterval(ms); }
    void startMissTicks();
    void stopMissTicks() { HandOtherOverTimerTimer.stop(); }
    // Neither paused by an operation nor stopped.
    bool isSupervising() const { return HandEachTimer.isActive(); }
    // Handshake ticks without an answer since the last burst; any burst, a
    // model reply or a pause starts the count again.
    int handshakeMisses() const { return handshakeMisses_; }
    int countHandshakeMiss() { return ++handshakeMisses_; }
    void forgetHandshakeMisses() { handshakeMisses_ = 0; }

    // Whether the named port can be opened now; leaves our port closed.
    bool ProbePort(const QString& portName);
    // Opens the port at "<baud>,n,8,1" and discards buffered input. A port
    // held by another program is reported to the user.
    bool OpenPort(const QString& portName, const QString& baudText);
    // Opens the port as OpenPort() does but tells the user nothing: false
    // while the device is missing or not yet usable.
    bool ReopenPort(const QString& portName, const QString& baudText);
    bool isPortOpen() const { return UartCom.isOpen(); }
    void ClosePort();

    // Discards output not yet sent, then writes the frame. Errors are
    // ignored: the wait for the answer ends by time-out.
    void SendFrame(const QByteArray& frame);

    // The frame around every request that expects an answer: pauses the
    // link supervision, sends up to `attempts` times, each followed by a
    // wait of `timeoutMs` for the awaited reply, and resumes the supervision.
    // The outcome carries the reply as a value: the count, the reading, the
    // end of the records or the configuration.
    RequestOutcome RequestReply(const QByteArray& frame, AwaitedReply awaited, int timeoutMs,
                                int attempts);
    // The same without touching the supervision, for operations that pause
    // it themselves around a sequence of requests. `settleBeforeSend` lets
    // window events run for 5 ms before each send, as the upload does.
    RequestOutcome SendWithRetries(const QByteArray& frame, AwaitedReply awaited, int timeoutMs,
                                   int attempts, bool settleBeforeSend = false);
    // Ends the request in progress at once, as Cancelled; none follows it.
    // Nothing happens when no request is in progress.
    void cancel();
    bool isWaitingForReply() const { return WaitUartReplyTimer.isActive(); }
    // The measurement dialog has closed: a measurement request still waiting
    // ends as cancelled, and the measurement counts as arrived.
    void EndMeasurementWait();
    // Sends a frame whose answer nobody waits for (the automatic
    // measurement), forgetting an earlier answer of its kind.
    void SendUnawaited(const QByteArray& frame, AwaitedReply awaited);

    void PauseSupervision();
    void ResumeSupervision();

    // Stops every protocol timer and closes the port; used at shut-down.
    void Shutdown();

    // The model the instrument last named, carried by every reading after.
    void setInstrumentModel(const QString& model) { instrumentModel_ = model; }

    // Receive-side state, readable for tests.
    int receivedLength() const { return ReceivedLength; }
    bool isCollecting() const { return UartCom.isCollecting(); }

Q_SIGNALS:
    // A record reading arrived, typed with its origin, moment and model.
    // Connected directly, so the row is filled before the waiting operation
    // sees its flag.
    void recordReceived(const TakenReading& reading);
    // The instrument named its model (raw 8-bit text).
    void modelReceived(const QByteArray& rawName);
    // The device vanished and the port was closed.
    void portClosedUnexpectedly();
    // A frame has just been handed to the serial line.
    void frameSent(const QByteArray& frame);
    void autoMeasureTick();
    void delayDue();
    void handshakeDue();
    void missTickDue();

private:
    static ReplyFlag flagOf(AwaitedReply awaited);
    // What the reply that answered `awaited` carried.
    ReplyValue replyValue(AwaitedReply awaited) const;
    // Waits, letting window events run, until the flag or ReplyTimedOut is set.
    // A nested event loop on purpose: the instrument operations are modal
    // waits the user sees (the window stays live, the dialogs answer), and
    // their callers carry on with the outcome right where they asked.
    void WaitForReply(ReplyFlag flag, int timeoutMs);
    void OnComm();
    void OnReplyTimerTick();
    void OnLineFailed();
    void takeBurst(QByteArray burst);
    // The origin of a reading arriving now: the upload's, the automatic
    // measurement's, the one measurement the PC waits for, or the key's.
    ReadingOrigin originOfReading(bool fresh) const;
    void DispatchReply();
    void discardInput();
    // Lets window events run for `ms` milliseconds.
    static void settle(int ms);
    // Lets window events run until 5 ms after the last wait ended.
    void settleBeforeNextSend();

    SerialLine UartCom;
    Prompter& prompter_;
    int handshakeMisses_ = 0;
    QTimer HandEachTimer;
    QTimer HandOtherOverTimerTimer;
    QTimer AutoMeasureTimer;
    QTimer DelayPromptTimer;
    // One-shot bound of one wait; stopped by every reply that ends a wait.
    QTimer WaitUartReplyTimer;
    ReplyFlags flags_;
    bool requesting_ = false;
    // The reply the request in progress waits for; set while requesting_.
    AwaitedReply awaited_ = AwaitedReply::Done;
    QString instrumentModel_;
    // The reading the request in progress received, if any.
    std::optional<TakenReading> lastReading_;
    bool cancelled_ = false;
    InstrumentConfig instrumentConfig_;
    ReplyDispatcher dispatcher_;
    QByteArray ReceivedFrame;
    int ReceivedLength = 0;
    bool dispatching_ = false;
    // On the line's clock: when the last burst was taken, and when the pause
    // before the next send of an upload begins.
    qint64 replyTakenNs_ = 0;
    std::optional<qint64> pauseFromNs_;
    // Set while a WaitForReply runs: looks at the awaited flag right away.
    std::function<void()> wakeWait_;
};
