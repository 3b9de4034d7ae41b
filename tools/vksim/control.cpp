/*
 * Parses one control line into a command. The line is trimmed, its first word picks the command,
 * and the trimmed rest is that command's argument, checked in full before a ControlCommand is
 * built. A blank line gives neither a command nor an error. Any other failure gives an error text
 * naming what was expected.
 */
#include "control.hpp"

#include <charconv>

namespace vksim {

namespace {
// One hour, the longest unplug accepted.
constexpr int kMaxUnplugMs = 3'600'000;

// Strips spaces, tabs and line ends from both ends; a string of blanks only gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
} // namespace

ControlParse parseControlLine(std::string_view line) {
    line = trim(line);
    if (line.empty())
        return {};
    // The verb ends at the first space or tab. With none, substr takes the whole line as the verb
    // and the argument stays empty.
    const auto space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    const std::string_view arg =
        space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
    auto error = [](std::string text) { return ControlParse{std::nullopt, std::move(text)}; };

    if (verb == "send") {
        const auto bytes = parseHex(arg);
        if (!bytes)
            return error("send: expected hex bytes, got '" + std::string(arg) + "'");
        return {ControlCommand{ControlCommand::Kind::Send, *bytes}, {}};
    }
    if (verb == "model") {
        const auto m = parseModel(arg);
        if (!m)
            return error("model: unknown model '" + std::string(arg) +
                         "' (VK300, VK100, VK100S, silent)");
        ControlCommand c{ControlCommand::Kind::SetModel, {}};
        c.model = *m;
        return {c, {}};
    }
    if (verb == "records") {
        unsigned long n = 0;
        // from_chars must consume the whole argument, so "12x" or an empty argument fails, and a
        // count above kMaxRecords is refused as well.
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
        if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || n > kMaxRecords)
            return error("records: expected a count 0.." + std::to_string(kMaxRecords) + ", got '" +
                         std::string(arg) + "'");
        ControlCommand c{ControlCommand::Kind::SetRecords, {}};
        c.records = n;
        return {c, {}};
    }
    if (verb == "close") {
        if (!arg.empty())
            return error("close takes no argument");
        return {ControlCommand{ControlCommand::Kind::Close, {}}, {}};
    }
    if (verb == "unplug") {
        int ms = 0;
        // A value beyond int's range sets ec, so it is refused rather than wrapped; the ms < 0
        // test catches "-5".
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), ms);
        if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || ms < 0 ||
            ms > kMaxUnplugMs)
            return error("unplug: expected a time in ms 0.." + std::to_string(kMaxUnplugMs) +
                         ", got '" + std::string(arg) + "'");
        ControlCommand c{ControlCommand::Kind::Unplug, {}};
        c.unplugMs = ms;
        return {c, {}};
    }
    // Any other verb, including a wrong-case one such as "Send", ends here.
    return error("unknown command '" + std::string(verb) +
                 "' (send, model, records, close, unplug)");
}

} // namespace vksim
