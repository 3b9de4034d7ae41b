// vksim: plays a VK gloss meter on a pseudo-terminal.
#include "clock.hpp"
#include "frame_log.hpp"
#include "instrument.hpp"
#include "options.hpp"
#include "pty.hpp"
#include "records.hpp"
#include "simulator.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kUsageError = 2;
constexpr int kSystemError = 1;

int usageError(const std::string& message) {
    std::fprintf(stderr, "vksim: %s\nTry 'vksim --help' for more information.\n", message.c_str());
    return kUsageError;
}
} // namespace

int main(int argc, char** argv) {
    using namespace vksim;
    const ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options)
        return usageError(parsed.error);
    const Options& options = *parsed.options;
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }

    std::vector<Reading> records;
    if (options.recordsFile) {
        RecordsFileResult loaded = loadRecordsFile(*options.recordsFile);
        if (!loaded.error.empty())
            return usageError(loaded.error);
        records = std::move(loaded.records);
    } else {
        records = generateRecords(static_cast<std::size_t>(options.recordCount));
    }

    const TimePoint start = Clock::now();
    std::string error;
    FrameLog log;
    if (options.logPath && !log.open(*options.logPath, start, error))
        return usageError(error);

    PseudoTerminal pty;
    if (!pty.open(error)) {
        std::fprintf(stderr, "vksim: cannot set up the pseudo-terminal: %s\n", error.c_str());
        return kSystemError;
    }
    SymbolicLink link;
    if (options.linkPath && !link.create(*options.linkPath, pty.slavePath(), error))
        return usageError(error);

    std::printf("%s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    Simulator simulator(options, Instrument(options.model, std::move(records)), pty, link, log,
                        start);
    const int code = simulator.run();
    pty.close();
    link.remove();
    return code;
}
