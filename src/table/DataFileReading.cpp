#include "table/DataFileReading.h"

#include "platform/TextCodePage.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {
DataFileReading readAndParse(const QString& path, const TextCodePage& codePage,
                             const PrepareRows& prepare) {
    DataFileReading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.failure = DataFileReading::Failure::CannotOpen;
        reading.reason = file.errorString();
        return reading;
    }
    {
        // The file's bytes go before the rows are made: a large file is not
        // held three times over.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            reading.failure = DataFileReading::Failure::CannotRead;
            reading.reason = file.errorString();
            return reading;
        }
        reading.parsed = DataFileFormat::parse(bytes, codePage);
    }
    if (reading.parsed.contents && prepare)
        reading.rows = prepare(*reading.parsed.contents);
    return reading;
}

// A busy bar without a cancel button, over the window the user works in.
std::unique_ptr<QProgressDialog> showBusy(const QString& path) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("DataFileReadingProgress"));
    dialog->setWindowTitle(QCoreApplication::applicationName());
    dialog->setLabelText(QCoreApplication::translate("Tavrin", "Opening %1 ...")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())));
    dialog->setCancelButton(nullptr);
    dialog->setRange(0, 0);
    dialog->setMinimumDuration(0);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}
} // namespace

DataFileReading ReadDataFileKeepingEventsFlowing(const QString& path, const TextCodePage& codePage,
                                                 const PrepareRows& prepare) {
    // Without an application there is no event loop to keep going.
    if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance())
        return readAndParse(path, codePage, prepare);
    DataFileReading reading;
    std::atomic<bool> done = false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    std::thread worker([&] {
        reading = readAndParse(path, codePage, prepare);
        done = true;
        dispatcher->wakeUp();
    });

    std::unique_ptr<QProgressDialog> progress;
    QTimer progressDelay;
    progressDelay.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the busy bar shows after its
    // delay, not before.
    progressDelay.setTimerType(Qt::PreciseTimer);
    QObject::connect(&progressDelay, &QTimer::timeout, [&] { progress = showBusy(path); });
    progressDelay.start(ShowProgressAfterMs);
    // At least one pass, so that what waits (a repaint, a timer) is served
    // even when the worker is quick. No user input meanwhile: no command
    // can start while this one waits for its file.
    QEventLoop loop;
    do {
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    } while (!done);
    worker.join();
    return reading;
}
