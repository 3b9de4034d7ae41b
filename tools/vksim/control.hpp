// Line commands read from stdin under --stdin-control.
#pragma once

#include "frame.hpp"
#include "instrument.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vksim {

struct ControlCommand {
    enum class Kind { Send, SetModel, SetRecords, Close, Unplug } kind;
    Bytes bytes;                // Send
    Model model = Model::VK300; // SetModel
    std::size_t records = 0;    // SetRecords
    int unplugMs = 0;           // Unplug: how long the cable stays out
};

struct ControlParse {
    std::optional<ControlCommand> command; // empty: see error (or a blank line)
    std::string error;                     // empty for a blank line
};

// "send HEX", "model NAME", "records N", "close", "unplug MS"; surrounding
// blanks are ignored.
ControlParse parseControlLine(std::string_view line);

} // namespace vksim
