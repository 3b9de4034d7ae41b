#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

class QSerialPort;

// The serial port, read on a thread of its own. The instrument's replies are
// told apart only by the quiet gaps between them, so every chunk of input
// carries the moment it arrived: a window event loop held up by a repaint or
// a busy machine then cannot merge two replies into one burst.
//
// Opening, closing and writing are asked of the reading thread and happen in
// the order they were asked. All members are called from the owner's thread.
class SerialLine : public QObject {
    Q_OBJECT
public:
    enum class OpenResult { Opened, Occupied, Failed };
    struct Chunk {
        qint64 arrivalNs = 0; // on the clock of nowNs()
        QByteArray bytes;
    };

    explicit SerialLine(QObject* parent = nullptr);
    ~SerialLine() override;

    // Opens the device at `location` at "<baud>,n,8,1" without flow control.
    OpenResult open(const QString& location, int baud);
    void close();
    bool isOpen() const { return open_.load(); }

    // Drops output not yet sent, then queues the frame for sending.
    void write(const QByteArray& frame);
    // Drops the device's input buffer and every chunk not yet taken.
    void discardInput();

    // The chunks received since the last call, oldest first.
    QList<Chunk> takeChunks();
    qint64 nowNs() const { return clock_.nsecsElapsed(); }

Q_SIGNALS:
    // Chunks are waiting in takeChunks(); sent once until they are taken.
    void chunksArrived();
    // The device vanished or the line hung up; the port is already closed.
    // Whatever arrived before is waiting in takeChunks().
    void failed();

private:
    // Runs on the reading thread.
    void onReadyRead();
    void onPortError(int error);
    void append(QByteArray bytes);

    QElapsedTimer clock_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_, owns port_
    QSerialPort* port_ = nullptr;
    std::atomic<bool> open_{false};
    QMutex mutex_; // guards the members below
    QList<Chunk> chunks_;
    bool notifyPending_ = false;
    // Bumped at every open and close: news from an earlier opening is ignored.
    int session_ = 0;
};
