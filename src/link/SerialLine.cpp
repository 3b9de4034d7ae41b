#include "link/SerialLine.h"

#include "link/ReceiveTiming.h"
#include "platform/SerialPortPermission.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <poll.h>
#include <sys/ioctl.h>

namespace {
constexpr qint64 LookPeriodNs = qint64(ReceiveTiming::FrameTimerPeriodMs) * 1000000;
} // namespace

SerialLine::SerialLine(QObject* parent) : QObject(parent), cutter_(ReceiveTiming::QuietGapNs) {
    clock_.start();
    thread_.setObjectName(QStringLiteral("SerialLine"));
    worker_ = new QObject;
    port_ = new QSerialPort(worker_);
    port_->setObjectName(QStringLiteral("UartCom"));
    lookTimer_ = new QTimer(worker_);
    lookTimer_->setObjectName(QStringLiteral("UartRxdOneFrameDataTimer"));
    lookTimer_->setTimerType(Qt::PreciseTimer);
    lookTimer_->setSingleShot(true);
    worker_->moveToThread(&thread_);
    connect(port_, &QSerialPort::readyRead, worker_, [this] { look(); });
    connect(lookTimer_, &QTimer::timeout, worker_, [this] { look(); });
    connect(port_, &QSerialPort::errorOccurred, worker_,
            [this](QSerialPort::SerialPortError error) { onPortError(int(error)); });
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

SerialLine::~SerialLine() {
    close();
    thread_.quit();
    thread_.wait();
}

SerialLine::OpenResult SerialLine::open(const QString& location, int baud) {
    close();
    OpenResult result = OpenResult::Failed;
    QMetaObject::invokeMethod(
        worker_,
        [&] {
            port_->setPortName(location);
            if (!port_->open(QIODevice::ReadWrite)) {
                if (port_->error() == QSerialPort::PermissionError)
                    result = SerialPortPermission::isDenied(location) ? OpenResult::NoPermission
                                                                      : OpenResult::Occupied;
                port_->clearError();
                return;
            }
            const bool configured = port_->setBaudRate(baud) &&
                                    port_->setDataBits(QSerialPort::Data8) &&
                                    port_->setParity(QSerialPort::NoParity) &&
                                    port_->setStopBits(QSerialPort::OneStop) &&
                                    port_->setFlowControl(QSerialPort::NoFlowControl);
            if (!configured) {
                port_->close();
                port_->clearError();
                return;
            }
            lineFailed_ = false;
            open_ = true;
            cutter_.reset();
            scheduleLook(nowNs());
            result = OpenResult::Opened;
        },
        Qt::BlockingQueuedConnection);
    return result;
}

void SerialLine::close() {
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            if (port_->isOpen())
                port_->close();
            port_->clearError();
            open_ = false;
            lookTimer_->stop();
            cutter_.reset();
            collecting_ = false;
            QMutexLocker lock(&mutex_);
            ++session_;
            bursts_.clear();
        },
        Qt::BlockingQueuedConnection);
}

void SerialLine::write(const QByteArray& frame) {
    if (!isOpen())
        return;
    // Not waited for: the frame leaves while the caller goes on.
    QMetaObject::invokeMethod(
        worker_,
        [this, frame] {
            if (!port_->isOpen())
                return;
            port_->clear(QSerialPort::Output);
            port_->write(frame);
            // Handed to the device now rather than on the next pass of this
            // thread's event loop.
            port_->flush();
            lastWriteNs_ = nowNs();
        },
        Qt::QueuedConnection);
}

void SerialLine::discardInput() {
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            if (port_->isOpen()) {
                port_->clear(QSerialPort::Input);
                port_->readAll();
            }
            cutter_.reset();
            collecting_ = false;
            scheduleLook(nowNs());
            QMutexLocker lock(&mutex_);
            bursts_.clear();
        },
        Qt::BlockingQueuedConnection);
}

std::optional<QByteArray> SerialLine::takeBurst() {
    QMutexLocker lock(&mutex_);
    notifyPending_ = false;
    if (bursts_.isEmpty())
        return std::nullopt;
    return bursts_.dequeue();
}

void SerialLine::look() {
    // Reading the device below may report new input or an error from within.
    if (looking_)
        return;
    looking_ = true;
    const qint64 startNs = nowNs();
    // Woken from idle by the notifier: it stood watch over the quiet line
    // until now, as the periodic looks do while a burst is open.
    if (!cutter_.collecting())
        cutter_.watchedUntil(startNs);
    const QByteArray bytes = takeWaitingBytes();
    const qint64 doneNs = nowNs();
    for (QByteArray& burst : cutter_.look(startNs, bytes, doneNs))
        deliver(std::move(burst));
    looking_ = false;
    if (lineFailed_) {
        failLine();
        return;
    }
    scheduleLook(doneNs);
    collecting_ = cutter_.collecting();
}

QByteArray SerialLine::takeWaitingBytes() {
    if (!port_->isOpen())
        return {};
    // Qt reads the device when its event loop sees input; bytes still in the
    // device are fetched here, so that none is left behind when the burst's
    // end is judged.
    for (;;) {
        int waiting = 0;
        if (lineFailed_ || ::ioctl(port_->handle(), FIONREAD, &waiting) < 0 || waiting <= 0)
            break;
        if (!port_->waitForReadyRead(0))
            break;
    }
    return port_->readAll();
}

void SerialLine::scheduleLook(qint64 nowNs) {
    if (!port_->isOpen()) {
        lookTimer_->stop();
        return;
    }
    // An idle line is left to the port's notifier: the thread sleeps until
    // input arrives, and the program costs nothing while the instrument is
    // quiet. While a burst is open, every period, so that a break in the
    // looks shows where this program was held up, and right at the end of
    // the burst's gap.
    const std::optional<qint64> deadline = cutter_.deadlineNs();
    if (!deadline) {
        lookTimer_->stop();
        return;
    }
    const qint64 waitNs = std::clamp<qint64>(*deadline - nowNs, 0, LookPeriodNs);
    lookTimer_->start(int((waitNs + 999999) / 1000000));
}

void SerialLine::deliver(QByteArray burst) {
    QMutexLocker lock(&mutex_);
    bursts_.enqueue(std::move(burst));
    if (notifyPending_)
        return;
    notifyPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT burstsArrived(); }, Qt::QueuedConnection);
}

void SerialLine::onPortError(int error) {
    // Once the device is gone Qt reports ResourceError (a vanished USB
    // adapter) or ReadError (a hung-up terminal line) in a tight loop: close
    // on the first one, keeping what was read before.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) ||
        !port_->isOpen() || lineFailed_)
        return;
    // A raw terminal line answers a read with nothing, not "try again", and
    // Qt takes that for a read error. It happens whenever the input that
    // woke Qt was taken by a look of this reader first, most often on a busy
    // machine: only a line that has hung up has failed.
    if (error == QSerialPort::ReadError && !hungUp()) {
        port_->clearError();
        return;
    }
    lineFailed_ = true;
    if (!looking_)
        failLine();
}

bool SerialLine::hungUp() const {
    pollfd fd{port_->handle(), POLLIN, 0};
    if (::poll(&fd, 1, 0) < 0)
        return errno != EINTR;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void SerialLine::failLine() {
    // The line has gone quiet for good: the open burst is complete, and
    // taken now, the instrument's last reply is not lost with the port.
    const qint64 startNs = nowNs();
    for (QByteArray& burst : cutter_.look(startNs, port_->readAll(), nowNs()))
        deliver(std::move(burst));
    if (std::optional<QByteArray> burst = cutter_.finish())
        deliver(std::move(*burst));
    lookTimer_->stop();
    collecting_ = false;
    port_->close();
    port_->clearError();
    open_ = false;
    int session = 0;
    {
        QMutexLocker lock(&mutex_);
        session = session_;
    }
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            bool current = false;
            {
                QMutexLocker lock(&mutex_);
                current = session == session_;
            }
            if (current)
                Q_EMIT failed();
        },
        Qt::QueuedConnection);
}
