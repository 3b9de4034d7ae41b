#include "OfficeConnection.h"

#include "Uno.h"
#include "Watchdog.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>

#include <osl/file.hxx>

#include <thread>
#include <unistd.h>

using namespace css;

namespace {
// soffice.bin ends with this code after it has set up a new profile; it is
// then simply started again.
constexpr int RestartCode = 81;
constexpr int MaxRestarts = 3;
} // namespace

OfficeConnection::OfficeConnection(OfficeOptions options,
                                   uno::Reference<uno::XComponentContext> localContext,
                                   Watchdog& watchdog)
    : options_(std::move(options)), localContext_(std::move(localContext)), watchdog_(watchdog) {}

OfficeConnection::~OfficeConnection() {
    shutDown();
}

std::string OfficeConnection::pipeName() const {
    return "tavrin-sheet-" + std::to_string(getpid()) + "-" + std::to_string(starts_);
}

bool OfficeConnection::startProcess(std::string& error) {
    const std::string program = options_.programFolder + "/soffice.bin";
    if (access(program.c_str(), X_OK) != 0) {
        error = "LibreOffice is not installed: " + program +
                " was not found (Debian: apt-get install libreoffice-calc).";
        return false;
    }
    OUString profileUrl;
    osl::FileBase::getFileURLFromSystemPath(toOUString(options_.workFolder + "/profile"),
                                            profileUrl);
    const std::vector<std::string> arguments = {
        "-env:UserInstallation=" + toUtf8(profileUrl),
        "--headless",
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        "--accept=pipe,name=" + pipeName() + ";urp;StarOffice.ComponentContext",
    };
    return process_.start(program, arguments, error);
}

bool OfficeConnection::checkAlive() {
    if (!desktop_.is())
        return false;
    if (process_.running())
        return true;
    context_.clear();
    desktop_.clear();
    return false;
}

bool OfficeConnection::ensureRunning(std::string& error) {
    if (checkAlive())
        return true;
    discard();

    ++starts_;
    if (!startProcess(error))
        return false;
    const std::string url =
        "uno:pipe,name=" + pipeName() + ";urp;StarOffice.ComponentContext";
    const uno::Reference<bridge::XUnoUrlResolver> resolver =
        bridge::UnoUrlResolver::create(localContext_);
    const auto deadline = std::chrono::steady_clock::now() + options_.startTimeout;
    int restarts = 0;
    for (;;) {
        try {
            WatchdogScope guard(watchdog_, options_.startTimeout);
            const uno::Reference<uno::XInterface> remote = resolver->resolve(toOUString(url));
            context_.set(remote, uno::UNO_QUERY_THROW);
            if (std::getenv("TAVRIN_SHEET_TRACE"))
                fprintf(stderr, "%ld resolved\n", (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
            desktop_ = frame::Desktop::create(context_);
            if (std::getenv("TAVRIN_SHEET_TRACE"))
                fprintf(stderr, "%ld desktop\n", (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
            ++generation_;
            return true;
        } catch (const connection::NoConnectException&) {
            if (std::getenv("TAVRIN_SHEET_TRACE"))
                fprintf(stderr, "%ld no connect\n", (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
            // not listening yet
        } catch (const uno::Exception& e) {
            context_.clear();
            desktop_.clear();
            if (process_.running()) {
                error = "LibreOffice did not accept the connection: " + toUtf8(e.Message);
                discard();
                return false;
            }
        }
        if (!process_.running()) {
            const int code = process_.exitCode().value_or(-1);
            if (code == RestartCode && restarts < MaxRestarts) {
                ++restarts;
                if (!startProcess(error))
                    return false;
                continue;
            }
            error = "LibreOffice ended during its start (exit code " + std::to_string(code) + ").";
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            discard();
            error = "LibreOffice did not start within " +
                    std::to_string(options_.startTimeout.count() / 1000) + " s.";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void OfficeConnection::discard() {
    context_.clear();
    desktop_.clear();
    process_.kill();
}

void OfficeConnection::shutDown() {
    if (desktop_.is() && process_.running()) {
        try {
            WatchdogScope guard(watchdog_, std::chrono::seconds(10));
            desktop_->terminate();
        } catch (const uno::Exception&) {
            // the office goes away while it answers: expected
        }
    }
    context_.clear();
    desktop_.clear();
    if (!process_.waitForExit(std::chrono::seconds(10)))
        process_.kill();
}
