#pragma once

#include "link/ReplyCutter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QThread>

#include <atomic>
#include <optional>

class QSerialPort;
class QTimer;

// The serial port, read on a thread of its own, which also cuts the input
// into bursts. While the port is open the reading thread looks at it on every
// arrival and, while a burst is open, at least every frame-timer period; an
// idle line costs no wake-ups. Each look takes every byte waiting in the port
// before the burst's end is judged. So a burst ends only
// after the line was seen quiet for the whole gap, and a program held up
// while a reply arrives still takes the reply whole.
//
// Opening, closing and writing are asked of the reading thread and happen in
// the order they were asked. All public members are called from the owner's
// thread.
class SerialLine : public QObject {
    Q_OBJECT
public:
    // NoPermission: the device exists but this user may not open it.
    enum class OpenResult { Opened, Occupied, NoPermission, Failed };

    explicit SerialLine(QObject* parent = nullptr);
    ~SerialLine() override;

    // Opens the device at `location` at "<baud>,n,8,1" without flow control.
    OpenResult open(const QString& location, int baud);
    void close();
    bool isOpen() const { return open_.load(); }

    // Drops output not yet sent, then sends the frame.
    void write(const QByteArray& frame);
    // Drops the device's input buffer, the open burst and every burst not
    // yet taken.
    void discardInput();

    // The oldest complete burst not yet taken.
    std::optional<QByteArray> takeBurst();
    // Whether bytes of a burst have arrived whose end is not yet seen.
    bool isCollecting() const { return collecting_.load(); }

    qint64 nowNs() const { return clock_.nsecsElapsed(); }
    // When the last frame was handed to the device (on the clock of nowNs()).
    qint64 lastWriteNs() const { return lastWriteNs_.load(); }

Q_SIGNALS:
    // Bursts are waiting in takeBurst(); sent once until one is taken.
    void burstsArrived();
    // The device vanished or the line hung up; the port is already closed.
    // Every burst that arrived before is waiting in takeBurst().
    void failed();

private:
    // Run on the reading thread.
    void look();
    QByteArray takeWaitingBytes();
    void scheduleLook(qint64 nowNs);
    void deliver(QByteArray burst);
    void onPortError(int error);
    // The far end has hung up, or the device has failed.
    bool hungUp() const;
    void failLine();

    QElapsedTimer clock_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_, owns port_ and lookTimer_
    QSerialPort* port_ = nullptr;
    QTimer* lookTimer_ = nullptr;
    ReplyCutter cutter_;
    bool looking_ = false;
    bool lineFailed_ = false;
    std::atomic<bool> open_{false};
    std::atomic<bool> collecting_{false};
    std::atomic<qint64> lastWriteNs_{0};

    QMutex mutex_; // guards the members below
    QQueue<QByteArray> bursts_;
    bool notifyPending_ = false;
    // Bumped at every open and close: news from an earlier opening is ignored.
    int session_ = 0;
};
