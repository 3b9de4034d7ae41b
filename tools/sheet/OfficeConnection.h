#pragma once

#include "OfficeProcess.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <chrono>
#include <string>

class Watchdog;

struct OfficeOptions {
    std::string programFolder; // holds soffice.bin
    std::string workFolder;    // private to this helper run; the profile goes inside
    std::chrono::milliseconds startTimeout{60000};
};

// The private office: started on demand with its own profile and pipe,
// connected over that pipe, kept for the next request, shut down at the end.
class OfficeConnection {
public:
    OfficeConnection(OfficeOptions options,
                     css::uno::Reference<css::uno::XComponentContext> localContext,
                     Watchdog& watchdog);
    ~OfficeConnection();

    // Starts and connects the office when it is not running. False with a
    // message for the user when it cannot be done.
    bool ensureRunning(std::string& error);
    bool isConnected() const { return desktop_.is(); }
    // Whether the office process is still there; forgets a dead office.
    bool checkAlive();

    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
    // Counts the offices started; workbooks of an earlier one are gone.
    int generation() const { return generation_; }
    // The office process, for diagnostics; -1 when none runs.
    int processId() const { return static_cast<int>(process_.pid()); }

    // For the watchdog's thread: kill the office now.
    void killFromWatchdog() const { process_.signalKill(); }
    // Kills the office (after a hang or a lost connection) and forgets it.
    void discard();
    // Asks the office to end, kills it when it does not.
    void shutDown();

private:
    bool startProcess(std::string& error);
    std::string pipeName() const;

    OfficeOptions options_;
    css::uno::Reference<css::uno::XComponentContext> localContext_;
    Watchdog& watchdog_;
    OfficeProcess process_;
    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
    int generation_ = 0;
    int starts_ = 0;
};
