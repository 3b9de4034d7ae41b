// The command line of vksim.
#pragma once

#include "frame.hpp"
#include "hold.hpp"
#include "instrument.hpp"
#include "pace.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vksim {

struct GarbageBurst {
    int count = 0;
    int atMs = 0;
};

// The NTH request with a command code pulls the cable for MS ms.
struct UnplugAt {
    int nth = 1;
    int ms = 0;
    bool operator==(const UnplugAt&) const = default;
};

struct UnsolicitedMeasurements {
    int count = 0;
    int gapMs = 0;
};

struct Options {
    Model model = Model::VK300;
    int recordCount = 5;
    std::optional<std::string> recordsFile;
    Pace pace = Pace::None;
    int delayMs = 0;
    // all keyed by command code
    std::map<std::uint8_t, int> delayForMs;
    std::map<std::uint8_t, int> ignore;
    std::map<std::uint8_t, int> corrupt;
    std::map<std::uint8_t, int> doubled;
    std::map<std::uint8_t, int> splitMs;
    std::vector<std::pair<std::uint8_t, Bytes>> sendOn;
    std::optional<GarbageBurst> garbage;
    std::optional<int> closeAfter;
    std::optional<std::uint8_t> closeMid;
    std::map<std::uint8_t, UnplugAt> unplugOn;
    std::optional<UnsolicitedMeasurements> unsolicited;
    std::optional<int> holdPid;
    std::vector<HoldAt> holdAt;
    std::optional<std::string> logPath;
    std::optional<std::string> linkPath;
    bool stdinControl = false;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

// `args` excludes the program name. Accepts "--name value" and "--name=value".
ParseResult parseOptions(const std::vector<std::string>& args);

std::string helpText();

} // namespace vksim
