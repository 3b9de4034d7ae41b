// The system's requests to end reach the event loop as a Qt signal, and the
// handlers leave the process as they found it.
#include "shell/SignalEnding.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
using Handler = void (*)(int);

// Passing no new action only reads the handler that is installed.
Handler currentHandler(int number) {
    struct sigaction action {};
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

// Installs handler with an empty mask and no flags and returns the one it replaced, so a test can
// put it back afterwards.
Handler setHandler(int number, Handler handler) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, &previous);
    return previous.sa_handler;
}

// Does nothing; its address serves to recognise a handler installed by another party.
extern "C" void someoneElsesHandler(int) {}
} // namespace

class TestSignalEnding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalArrivesOnTheEventLoop_data();
    void signalArrivesOnTheEventLoop();
    void ignoredSignalStaysIgnored();
    void previousHandlingComesBack();
    void secondInstanceLeavesTheFirstInCharge();
};

void TestSignalEnding::signalArrivesOnTheEventLoop_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSignalEnding::signalArrivesOnTheEventLoop() {
    QFETCH(int, number);
    SignalEnding ending;
    QVERIFY(ending.isInstalled());
    // The spy is attached before raise, so the later emission cannot be missed.
    QSignalSpy requests(&ending, &SignalEnding::endRequested);
    // Without the handler the test itself would end here.
    QCOMPARE(::raise(number), 0);
    // Nothing is done inside the handler: the request waits for the loop.
    QCOMPARE(requests.count(), 0);
    // Up to 30 s for the event loop to deliver. One raise must give one emission, carrying the
    // signal number as its argument.
    QVERIFY(requests.wait(30000));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), number);
}

void TestSignalEnding::ignoredSignalStaysIgnored() {
    // SIGHUP is ignored before SignalEnding is built; it must stay ignored, while SIGTERM is still
    // taken over.
    const Handler before = setHandler(SIGHUP, SIG_IGN);
    {
        SignalEnding ending;
        QVERIFY(currentHandler(SIGHUP) == SIG_IGN);
        QVERIFY(currentHandler(SIGTERM) != SIG_DFL);
    }
    // The test restores the handler SIGHUP had, so later tests start as before.
    setHandler(SIGHUP, before);
}

void TestSignalEnding::previousHandlingComesBack() {
    // A foreign SIGTERM handler is replaced while SignalEnding lives and must return when it is
    // destroyed; SIGINT must likewise go back to what it was.
    const Handler before = setHandler(SIGTERM, someoneElsesHandler);
    const Handler interruptBefore = currentHandler(SIGINT);
    {
        SignalEnding ending;
        QVERIFY(currentHandler(SIGTERM) != someoneElsesHandler);
    }
    QVERIFY(currentHandler(SIGTERM) == someoneElsesHandler);
    QVERIFY(currentHandler(SIGINT) == interruptBefore);
    setHandler(SIGTERM, before);
}

void TestSignalEnding::secondInstanceLeavesTheFirstInCharge() {
    SignalEnding first;
    QSignalSpy requests(&first, &SignalEnding::endRequested);
    {
        SignalEnding second;
        // The second instance does not install, and its destruction must not remove the first's
        // handlers; the SIGTERM raised afterwards still reaches the first.
        QVERIFY(!second.isInstalled());
    }
    QCOMPARE(::raise(SIGTERM), 0);
    QVERIFY(requests.wait(30000));
    QCOMPARE(requests.count(), 1);
}

QTEST_GUILESS_MAIN(TestSignalEnding)
#include "tst_signalending.moc"
