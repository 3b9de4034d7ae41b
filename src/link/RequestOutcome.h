#pragma once

// How a request to the instrument ended.
enum class RequestOutcome {
    Answered,   // the awaited reply arrived
    TimedOut,   // every attempt ran into its time-out
    Cancelled,  // cancel() ended it; no further attempt was sent
    PortClosed, // no answer, and the port is closed (it was, or it went)
};
