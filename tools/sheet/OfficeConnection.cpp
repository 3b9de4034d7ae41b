/*
 * Starts a private soffice.bin with a seeded profile and a pipe name unique to this helper and
 * start count, then connects over that pipe and keeps the remote component context and desktop.
 * ensureRunning reuses a live connection, or else discards the old office, bumps starts_ so the
 * pipe name changes, starts a new process and retries resolve every 50 ms. It stops when the
 * connection succeeds, the process ends for good, or startTimeout passes. Each successful
 * connection raises generation_, so callers can tell that workbooks of an earlier office are gone.
 * discard kills and forgets the office; shutDown asks it to terminate and kills it after 10 s.
 */
#include "OfficeConnection.h"

#include "Uno.h"
#include "Watchdog.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>

#include <osl/file.hxx>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace css;

namespace {
// soffice.bin ends with this code after it has set up a new profile; it is
// then simply started again.
constexpr int RestartCode = 81;
// A start that ends with RestartCode is started again at most this many times within one
// ensureRunning; the next such exit is reported as an error with its code.
constexpr int MaxRestarts = 3;

// Settings of the private profile, written before its first start:
// - typed entries are read in the en-US way ("12.3" is a number, "1/2" a
//   date) whatever the user's locale;
// - the profile counts as already used by this version, which spares the
//   graphics self-test (tens of seconds of drawing) that a new profile runs.
const char* const ProfileSettings =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>en-US</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>en-US</value></prop></item>
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// Writes the settings only when the "user" folder does not exist yet, so a profile already set up
// in this work folder is reused as it is.
bool seedProfile(const std::string& profileFolder, std::string& error) {
    std::error_code ec;
    const std::filesystem::path user = std::filesystem::path(profileFolder) / "user";
    if (std::filesystem::exists(user, ec))
        return true;
    std::filesystem::create_directories(user, ec);
    std::ofstream out(user / "registrymodifications.xcu");
    out << ProfileSettings;
    // A failure to create the folder and a failure to write the file give the same message.
    if (ec || !out.flush()) {
        error = "The private LibreOffice profile cannot be written in " + profileFolder + ".";
        return false;
    }
    return true;
}
} // namespace

OfficeConnection::OfficeConnection(OfficeOptions options,
                                   uno::Reference<uno::XComponentContext> localContext,
                                   Watchdog& watchdog)
    : options_(std::move(options)), localContext_(std::move(localContext)), watchdog_(watchdog) {}

OfficeConnection::~OfficeConnection() {
    shutDown();
}

// Built from the helper's pid and starts_, e.g. pid 4242 on its third start gives
// "tavrin-sheet-4242-3". startProcess, the connection URL and discard's unlink all rebuild it, so
// starts_ must not change between them.
std::string OfficeConnection::pipeName() const {
    return "tavrin-sheet-" + std::to_string(getpid()) + "-" + std::to_string(starts_);
}

bool OfficeConnection::startProcess(std::string& error) {
    const std::string program = options_.programFolder + "/soffice.bin";
    // Checked before forking, so the user gets an install hint instead of a child that ends with
    // 127.
    if (access(program.c_str(), X_OK) != 0) {
        error = "LibreOffice is not installed: " + program +
                " was not found (Debian: apt-get install libreoffice-calc).";
        return false;
    }
    const std::string profile = options_.workFolder + "/profile";
    if (!seedProfile(profile, error))
        return false;
    // UserInstallation takes a file URL, not a system path.
    OUString profileUrl;
    osl::FileBase::getFileURLFromSystemPath(toOUString(profile), profileUrl);
    // The --accept name must be the one ensureRunning resolves; urp with
    // StarOffice.ComponentContext exports the context that the resolver returns.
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

// A dead process also clears both references, so isConnected turns false; running() reaps it as a
// side effect.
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
    // Must come before ++starts_: discard unlinks the pipe under the current name, which the
    // increment would change.
    discard();

    ++starts_;
    if (!startProcess(error))
        return false;
    const std::string url = "uno:pipe,name=" + pipeName() + ";urp;StarOffice.ComponentContext";
    const uno::Reference<bridge::XUnoUrlResolver> resolver =
        bridge::UnoUrlResolver::create(localContext_);
    // One deadline for the whole loop, including restarts after RestartCode.
    const auto deadline = std::chrono::steady_clock::now() + options_.startTimeout;
    int restarts = 0;
    for (;;) {
        try {
            WatchdogScope guard(watchdog_, options_.startTimeout);
            const uno::Reference<uno::XInterface> remote = resolver->resolve(toOUString(url));
            context_.set(remote, uno::UNO_QUERY_THROW);
            desktop_ = frame::Desktop::create(context_);
            // Raised only after the desktop is created, so a failed attempt leaves the generation
            // as it was.
            ++generation_;
            return true;
        } catch (const connection::NoConnectException&) {
            // not listening yet
        } catch (const uno::Exception& e) {
            // If the process still runs, it is a live office that refused, so the connection gives
            // up and kills it. If it ended, the exit code is handled below.
            context_.clear();
            desktop_.clear();
            if (process_.running()) {
                error = "LibreOffice did not accept the connection: " + toUtf8(e.Message);
                discard();
                return false;
            }
        }
        if (!process_.running()) {
            // -1 when no exit code was recorded. A restart keeps starts_ and so the pipe name,
            // which keeps url valid.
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
            // Whole seconds by integer division, e.g. 60000 ms gives "60 s" and 1500 ms gives "1
            // s".
            error = "LibreOffice did not start within " +
                    std::to_string(options_.startTimeout.count() / 1000) + " s.";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The references are cleared before the kill, so nothing keeps using a dead office. With starts_
// still 0 no pipe name was ever used, so nothing is unlinked.
void OfficeConnection::discard() {
    context_.clear();
    desktop_.clear();
    process_.kill();
    // A killed office leaves its listening pipe behind in /tmp.
    if (starts_ > 0)
        ::unlink(("/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipeName()).c_str());
}

// Also runs from the destructor when no office was ever started. Then terminate is skipped, and
// waitForExit returns at once because no child is known.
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
