#pragma once

#include "archive/ArchiveEvent.h"

#include <QString>

#include <functional>
#include <optional>

// Where a station's chain is known to end: kept beside the chain (the PC's
// own head, or what the station has sent to a server).
struct ChainHead {
    qint64 stationSeq = 0;
    QString hash;
};

// The first place where a station's chain is not as it was written.
struct ChainBreak {
    enum class Kind {
        Changed,   // an event's content (or its hash) is not what was written
        Removed,   // an event is missing from the middle or the start
        Inserted,  // an event is there that the chain never held
        Reordered, // an event stands where another one followed
        TailCut,   // the last events are missing
    };
    Kind kind = Kind::Changed;
    QString station;
    // The event named: its number in the station's chain; for Removed and
    // TailCut the first missing number.
    qint64 stationSeq = 0;
    // The event found there (Changed, Inserted, Reordered) or the one after
    // the gap (Removed); its uuid and the archive's own row number.
    QString uuid;
    qint64 seq = 0;
    qint64 atMs = 0;
    QString eventKind;
};

// Walks one station's events in the archive's order, one at a time, and
// stops at the first break. Checking a link costs one hash; only at a break
// does it ask `positionOfHash` (the seq of the station's event with that
// hash, if any) to tell a move from a gap.
class ChainCheck {
public:
    using PositionOfHash = std::function<std::optional<qint64>(const QString& hash)>;

    ChainCheck(QString station, std::optional<ChainHead> head, PositionOfHash positionOfHash);

    // False once a break is found: the rest need not be read.
    bool feed(const StoredEvent& event);
    // After the last event: the tail against the head.
    void finish();

    const std::optional<ChainBreak>& found() const { return break_; }
    qint64 checked() const { return checked_; }

private:
    void judge(const StoredEvent& event, const StoredEvent* next);
    void accept(const StoredEvent& event);
    void report(ChainBreak::Kind kind, const StoredEvent& event);

    QString station_;
    std::optional<ChainHead> head_;
    PositionOfHash positionOfHash_;
    std::optional<StoredEvent> pending_;
    std::optional<StoredEvent> last_; // the last event accepted
    QString expectedPrevious_ = GenesisHash;
    qint64 lastStationSeq_ = 0;
    qint64 checked_ = 0;
    std::optional<ChainBreak> break_;
};
