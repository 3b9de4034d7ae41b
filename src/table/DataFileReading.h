#pragma once

#include "documents/DataFileFormat.h"
#include "table/MeasureTable.h"

#include <QString>

#include <functional>
#include <vector>

class TextCodePage;

// A data file read and checked whole, or why not.
struct DataFileReading {
    enum class Failure { None, CannotOpen, CannotRead };
    Failure failure = Failure::None;
    QString reason; // the system's words when the file could not be opened or read
    DataFileFormat::ParseResult parsed; // meaningful when failure is None
    // What the caller's preparation made of a file that parsed whole.
    std::vector<MeasureRow> rows;
};

// Turns the contents of a file that parsed whole into table rows; runs on the
// worker that read the file.
using PrepareRows = std::function<std::vector<MeasureRow>(const DataFileContents&)>;

// Reads and parses the file at `path` on a worker thread. The calling thread
// keeps handling its events meanwhile (user input excepted), so the windows
// go on painting; a busy indication appears over the active window when the
// reading takes longer than ShowProgressAfterMs. A file that parsed whole is
// handed to `prepare` on the worker too, so that the long work on a large
// file stays off the calling thread. Returns once the worker is done: the
// caller alone changes anything with the result.
DataFileReading ReadDataFileKeepingEventsFlowing(const QString& path, const TextCodePage& codePage,
                                                 const PrepareRows& prepare);

inline constexpr int ShowProgressAfterMs = 300;
