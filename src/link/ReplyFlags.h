#pragma once

#include <QtGlobal>

// What the reply dispatcher has seen, polled by the instrument operations.
// Owned by ToolsForm; every member starts false or 0.
struct ReplyFlags {
    bool ReplyTimedOut = false;
    bool AckReceived = false;
    bool RecordArrived = false;
    bool CountArrived = false;
    qint32 StoredCount = 0;
    bool OperationDone = false;
    bool ConfigArrived = false;
    bool ConfigWritten = false;
    bool MeasureArrived = false;
};

// Names one of the bool members above, so an operation can say which flag it awaits.
using ReplyFlag = bool ReplyFlags::*;
