// tavrin-sheet: the spreadsheet helper of Tavrin. Reads requests from
// standard input, one per line, and answers on standard output (see
// PROTOCOL.md). Starts a private headless LibreOffice on the first request
// that needs it, keeps it for the next ones and shuts it down when its input
// ends.

#include "Commands.h"
#include "LineCodec.h"
#include "OfficeConnection.h"
#include "Uno.h"
#include "Watchdog.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace css;

namespace {

const char* const Usage =
    "usage: tavrin-sheet [--office DIR] [--start-timeout S] [--call-timeout S]\n"
    "  --office DIR        LibreOffice's program folder (default " TAVRIN_OFFICE_PROGRAM ")\n"
    "  --start-timeout S   seconds allowed for the office to start (default 60)\n"
    "  --call-timeout S    seconds allowed for one request before the office is\n"
    "                      taken for hung and ended (default 120)\n"
    "Requests are read from standard input; see PROTOCOL.md.\n";

struct Options {
    std::string office = TAVRIN_OFFICE_PROGRAM;
    int startTimeout = 60;
    int callTimeout = 120;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--office") {
            const char* v = value();
            if (!v)
                return false;
            options.office = v;
        } else if (arg == "--start-timeout" || arg == "--call-timeout") {
            const char* v = value();
            const int seconds = v ? std::atoi(v) : 0;
            if (seconds < 1)
                return false;
            (arg == "--start-timeout" ? options.startTimeout : options.callTimeout) = seconds;
        } else {
            return false;
        }
    }
    return true;
}

// Work folders of earlier runs that were killed (their process is gone).
void removeStaleWorkFolders(const fs::path& root) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "tavrin-sheet-";
        if (name.rfind(prefix, 0) != 0 || !entry.is_directory(ec))
            continue;
        struct stat info {};
        if (stat(entry.path().c_str(), &info) != 0 || info.st_uid != getuid())
            continue;
        const long pid = std::atol(name.c_str() + prefix.size());
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

std::string makeWorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path root = tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
    removeStaleWorkFolders(root);
    std::string pattern =
        (root / ("tavrin-sheet-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return std::string();
    return pattern;
}

// The UNO runtime of this process: the office's own type libraries and
// services, from the installation the helper was built against.
uno::Reference<uno::XComponentContext> bootstrapLocal(const std::string& workFolder) {
    const std::string ure = TAVRIN_OFFICE_PROGRAM;
    const std::string ini = workFolder + "/uno.ini";
    {
        std::ofstream out(ini);
        out << "[Bootstrap]\n"
            << "URE_INTERNAL_LIB_DIR=file://" << ure << "\n"
            << "UNO_TYPES=file://" << ure << "/types.rdb file://" << ure << "/types/offapi.rdb\n"
            << "UNO_SERVICES=file://" << ure << "/services.rdb\n";
    }
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(toOUString(ini), url);
    return cppu::defaultBootstrap_InitialComponentContext(url);
}

// Answers requests until "quit" or the end of the input, then ends the office.
void serve(const Options& options, const std::string& workFolder,
           const uno::Reference<uno::XComponentContext>& local, const Commands::Io& io) {
    OfficeConnection* connection = nullptr;
    Watchdog watchdog([&connection] {
        if (connection)
            connection->killFromWatchdog();
    });
    OfficeConnection office(
        OfficeOptions{options.office, workFolder, std::chrono::seconds(options.startTimeout)},
        local, watchdog);
    connection = &office;
    Commands commands(office, watchdog, std::chrono::seconds(options.callTimeout), io);

    std::string line;
    while (io.readLine(line)) {
        if (!commands.handle(LineCodec::split(line)))
            break;
    }
    commands.closeAll();
    office.shutDown();
    connection = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Requests are read through std::cin alone: unsynchronised with C's
    // stdio it reads in blocks, not a character at a time.
    std::ios::sync_with_stdio(false);

    // The protocol gets its own descriptor; whatever a library prints on
    // standard output goes to standard error instead.
    const int protocolFd = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    FILE* protocol = fdopen(protocolFd, "w");
    if (!protocol)
        return 1;
    auto writeLine = [protocol](const std::vector<std::string>& fields) {
        const std::string line = LineCodec::join(fields) + "\n";
        std::fwrite(line.data(), 1, line.size(), protocol);
        std::fflush(protocol);
    };
    auto readLine = [](std::string& line) {
        if (!std::getline(std::cin, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };

    const std::string workFolder = makeWorkFolder();
    if (workFolder.empty()) {
        writeLine(
            {"error", std::string("No private folder for LibreOffice: ") + std::strerror(errno)});
        return 1;
    }

    int status = 0;
    uno::Reference<uno::XComponentContext> local;
    {
        try {
            local = bootstrapLocal(workFolder);
        } catch (const uno::Exception& e) {
            writeLine({"error", "The office's UNO runtime cannot start: " + toUtf8(e.Message)});
            fs::remove_all(workFolder);
            return 1;
        }

        serve(options, workFolder, local, Commands::Io{readLine, writeLine});
    }
    // The runtime's objects hold each other; only disposing the context
    // lets them go.
    if (const uno::Reference<lang::XComponent> runtime{local, uno::UNO_QUERY}; runtime.is())
        runtime->dispose();
    std::error_code ec;
    fs::remove_all(workFolder, ec);
    return status;
}
