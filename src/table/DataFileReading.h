#pragma once

#include "documents/DataFileFormat.h"

#include <QString>

class TextCodePage;

// A data file read and checked whole, or why not.
struct DataFileReading {
    enum class Failure { None, CannotOpen, CannotRead };
    Failure failure = Failure::None;
    QString reason; // the system's words when the file could not be opened or read
    DataFileFormat::ParseResult parsed; // meaningful when failure is None
};

// Reads and parses the file at `path` on a worker thread. The calling thread
// keeps handling its events meanwhile (user input excepted), so the windows
// go on painting; a busy indication appears over the active window when the
// reading takes longer than ShowProgressAfterMs. Returns once the worker is
// done: the caller alone changes anything with the result.
DataFileReading ReadDataFileKeepingEventsFlowing(const QString& path, const TextCodePage& codePage);

inline constexpr int ShowProgressAfterMs = 300;
