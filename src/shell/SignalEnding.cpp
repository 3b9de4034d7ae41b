#include "shell/SignalEnding.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler is given no context, so the one descriptor it writes to
// must be reachable from it: set when the handlers go in, cleared when they
// go out, read only by the handler.
std::atomic<int> handlerSocket{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may use only lock-free atomics");

extern "C" void onEndingSignal(int number) {
    const int savedErrno = errno;
    const char byte = char(number);
    // Non-blocking: with the pair full, the signals already waiting say enough.
    [[maybe_unused]] const ssize_t written = ::write(handlerSocket.load(), &byte, 1);
    errno = savedErrno;
}
} // namespace

SignalEnding::SignalEnding(QObject* parent) : QObject(parent) {
    if (handlerSocket.load() != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0)
        return;
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalEnding::readSignals);
    handlerSocket.store(sockets_[1]);

    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the program ends on its own time.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &previous_[i]);
        // A signal ignored by whoever started us (nohup, a background job)
        // stays ignored.
        if (previous_[i].sa_handler != SIG_IGN)
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
    installed_ = true;
}

SignalEnding::~SignalEnding() {
    if (installed_) {
        for (size_t i = 0; i < std::size(EndingSignals); ++i)
            ::sigaction(EndingSignals[i], &previous_[i], nullptr);
        handlerSocket.store(-1);
    }
    delete notifier_;
    for (int socket : sockets_)
        if (socket != -1)
            ::close(socket);
}

void SignalEnding::readSignals() {
    char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(sockets_[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT endRequested(int(numbers[i]));
}
