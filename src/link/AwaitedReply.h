#pragma once

// The reply a request waits for.
enum class AwaitedReply {
    Count,         // the stored record count
    Record,        // a stored record, or the acknowledgement past the last one
    Done,          // an operation has finished
    Config,        // the instrument's configuration
    ConfigWritten, // the configuration has been stored
    Measurement,   // a measurement just taken
};
