#pragma once

#include "archive/ArchivedReading.h"

#include <QList>

#include <functional>

class DataFileCommands;
class DocumentState;
class MeasureTable;
class Tolerance;

// The rows of a new table made of archived readings: for each, in order,
// its number, an unticked box, its name, its three values as the intake
// writes them ("95.3", "100", "-" for none), "Sample", and the moment it
// was taken, in local time. At least the 24 blank rows of an empty table.
void FillTableWithReadings(MeasureTable& table, const QList<ArchivedReading>& readings);

// "Open as Table": the readings become a new untitled document. As for a new
// measurement file, unsaved changes are asked about first ("Whether to save
// the changes?"); Cancel, or a save that did not happen, keeps the table as
// it is. The new table is evaluated against the tolerance as usual and
// counts as changed until it is saved.
class HistoryTableOpener {
public:
    struct Hooks {
        // Rebuilds the trend chart from the table.
        std::function<void()> refreshChart;
        // The table now holds a new document (the archive starts a new one).
        std::function<void()> documentStarted;
    };

    HistoryTableOpener(MeasureTable& table, DocumentState& document, const Tolerance& tolerance,
                       DataFileCommands& dataFiles, Hooks hooks = {});

    // True when the table was replaced.
    bool Open(const QList<ArchivedReading>& readings);

    // Said when an operation (an upload, a file being saved) has the table.
    static QString busyMessage();

private:
    MeasureTable& table_;
    DocumentState& document_;
    const Tolerance& tolerance_;
    DataFileCommands& dataFiles_;
    Hooks hooks_;
};
