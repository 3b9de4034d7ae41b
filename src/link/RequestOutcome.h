#pragma once

#include "link/InstrumentConfig.h"
#include "link/TakenReading.h"

#include <variant>

// How a request to the instrument ended.
enum class RequestEnd {
    Answered,   // the awaited reply arrived
    TimedOut,   // every attempt ran into its time-out
    Cancelled,  // cancel() ended it; no further attempt was sent
    PortClosed, // no answer, and the port is closed (it was, or it went)
};

// The instrument's count of stored records.
struct RecordCount {
    int count = 0;
};
// The instrument's acknowledgement of a record request past the last record.
struct EndOfRecords {};

// What the awaited reply carried: nothing for an operation's "done", the
// count, a reading (a measurement or a stored record), the end of the
// records, or the configuration.
using ReplyValue =
    std::variant<std::monostate, RecordCount, TakenReading, EndOfRecords, InstrumentConfig>;

// The end of a request and, when it was answered, the reply as a value, so
// the caller reads what it asked for from the answer itself.
struct RequestOutcome {
    RequestEnd end = RequestEnd::TimedOut;
    ReplyValue reply;

    bool answered() const { return end == RequestEnd::Answered; }
    // The reply as T, or null when it carried something else.
    template <typename T> const T* replyAs() const { return std::get_if<T>(&reply); }
};
