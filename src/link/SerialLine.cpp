#include "link/SerialLine.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QSerialPort>

#include <utility>

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    clock_.start();
    thread_.setObjectName(QStringLiteral("SerialLine"));
    worker_ = new QObject;
    port_ = new QSerialPort(worker_);
    port_->setObjectName(QStringLiteral("UartCom"));
    worker_->moveToThread(&thread_);
    connect(port_, &QSerialPort::readyRead, worker_, [this] { onReadyRead(); });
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
    {
        QMutexLocker lock(&mutex_);
        ++session_;
        chunks_.clear();
    }
    OpenResult result = OpenResult::Failed;
    QMetaObject::invokeMethod(
        worker_,
        [&] {
            port_->setPortName(location);
            if (!port_->open(QIODevice::ReadWrite)) {
                if (port_->error() == QSerialPort::PermissionError)
                    result = OpenResult::Occupied;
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
            open_ = true;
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
        },
        Qt::BlockingQueuedConnection);
    QMutexLocker lock(&mutex_);
    ++session_;
    chunks_.clear();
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
            QMutexLocker lock(&mutex_);
            chunks_.clear();
        },
        Qt::BlockingQueuedConnection);
}

QList<SerialLine::Chunk> SerialLine::takeChunks() {
    QMutexLocker lock(&mutex_);
    notifyPending_ = false;
    return std::exchange(chunks_, {});
}

void SerialLine::onReadyRead() {
    append(port_->readAll());
}

void SerialLine::append(QByteArray bytes) {
    if (bytes.isEmpty())
        return;
    const qint64 arrivalNs = nowNs();
    QMutexLocker lock(&mutex_);
    chunks_.append({arrivalNs, std::move(bytes)});
    if (notifyPending_)
        return;
    notifyPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT chunksArrived(); }, Qt::QueuedConnection);
}

void SerialLine::onPortError(int error) {
    // Once the device is gone Qt reports ResourceError (a vanished USB
    // adapter) or ReadError (a hung-up terminal line) in a tight loop: close
    // on the first one, keeping what was read before.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) ||
        !port_->isOpen())
        return;
    append(port_->readAll());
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
