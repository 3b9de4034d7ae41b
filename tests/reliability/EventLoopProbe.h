#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

// How long the event loop keeps a short timer waiting beyond its period:
// the longest stall is the longest time the window could not have reacted
// to the user. Nested loops (the operations' waits) count as well.
//
// On a loaded PC much of a stall is time the thread stood ready while others
// had the processors. The kernel counts that time per thread (schedstat);
// the program's own stall leaves it out, and is what its work can be judged
// by. Where the kernel does not count it, both are the same.
class EventLoopProbe {
public:
    explicit EventLoopProbe(int periodMs = 10) : periodMs_(periodMs) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(periodMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    EventLoopProbe(const EventLoopProbe&) = delete;
    EventLoopProbe& operator=(const EventLoopProbe&) = delete;

    void start() {
        clock_.start();
        last_ = 0;
        lastWaitNs_ = readyWaitNs();
        longestMs_ = 0;
        longestOwnMs_ = 0;
        timer_.start();
    }
    void stop() { timer_.stop(); }
    // Goes on after a stop, keeping the longest stalls so far: the time
    // stopped does not count. For a test's own blocking waits in between.
    void resume() {
        last_ = clock_.elapsed();
        lastWaitNs_ = readyWaitNs();
        timer_.start();
    }
    qint64 longestStallMs() const { return longestMs_; }
    // The longest stall less the time this thread waited for a processor.
    qint64 longestOwnStallMs() const { return longestOwnMs_; }

private:
    void tick() {
        const qint64 now = clock_.elapsed();
        const qint64 waitNs = readyWaitNs();
        const qint64 stall = now - last_ - periodMs_;
        longestMs_ = std::max(longestMs_, stall);
        longestOwnMs_ = std::max(longestOwnMs_, stall - (waitNs - lastWaitNs_) / 1000000);
        last_ = now;
        lastWaitNs_ = waitNs;
    }

    // Nanoseconds this thread has stood ready to run without a processor.
    static qint64 readyWaitNs() {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        return stat.readAll().split(' ').value(1).trimmed().toLongLong();
    }

    int periodMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 lastWaitNs_ = 0;
    qint64 longestMs_ = 0;
    qint64 longestOwnMs_ = 0;
};
