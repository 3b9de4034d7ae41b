#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the requests to end that the system sends (SIGTERM at log-out or
// from `kill`, SIGHUP when the terminal or session goes, SIGINT from Ctrl+C)
// into a signal on the event loop, so that the program ends by its own
// shut-down: the port closed and its lock file gone, the single-instance
// lock released. The handler itself only writes the signal's number to a
// socket pair; everything else happens when the event loop reads it.
//
// One per process, living on the main thread; the default handling comes
// back when it is destroyed.
class SignalEnding : public QObject {
    Q_OBJECT
public:
    explicit SignalEnding(QObject* parent = nullptr);
    ~SignalEnding() override;

    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

    // Whether the handlers are in place (a second instance, or a system
    // without socket pairs, has none).
    bool isInstalled() const { return installed_; }

Q_SIGNALS:
    // The system asked the program to end with `signalNumber`.
    void endRequested(int signalNumber);

private:
    void readSignals();

    int sockets_[2] = {-1, -1};      // [0] read here, [1] written by the handler
    struct sigaction previous_[3]{}; // SIGTERM, SIGHUP, SIGINT as they were
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};
