#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// How long the event loop keeps a short timer waiting beyond its period:
// the longest stall is the longest time the window could not have reacted
// to the user. Nested loops (the operations' waits) count as well.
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
        longestMs_ = 0;
        timer_.start();
    }
    void stop() { timer_.stop(); }
    qint64 longestStallMs() const { return longestMs_; }

private:
    void tick() {
        const qint64 now = clock_.elapsed();
        longestMs_ = std::max(longestMs_, now - last_ - periodMs_);
        last_ = now;
    }

    int periodMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longestMs_ = 0;
};
