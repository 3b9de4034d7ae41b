#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Cuts what the reader takes from the port into bursts: the instrument's
// replies are told apart by the quiet on the line between them.
//
// The reader looks at the port now and then (on every arrival, and every few
// milliseconds while a burst is open) and takes every byte waiting there. A
// look that finds nothing proves the line was quiet from the last bytes taken
// up to the moment the look began: had a byte arrived meanwhile, it would have
// been waiting. Bytes found by a look that follows the last ones closer than
// the gap belong to the open burst.
//
// Bytes carry the moment they were read, not the moment they arrived: they
// came at some moment since the look before. Where that stretch, reaching
// back to the earliest moment the open burst's last bytes can have come,
// spans a gap (the program was held up), the line was not watched through
// it, and it never counts as quiet either way. There the frames themselves tell: a whole frame
// (header, length byte, checksum) that is complete within the bytes seen is a
// burst of its own; anything else continues the open burst. The reader
// therefore looks every few milliseconds while a burst is open. While the
// line is idle the port's notifier watches it instead (watchedUntil): bytes
// it wakes the reader for arrived just before. A reader held up beyond a
// gap at that moment can find two replies waiting together, which go on as
// one burst; the frame check takes such a run of whole frames frame by frame.
//
// Pure: every moment is passed in, on one clock in nanoseconds.
class ReplyCutter {
public:
    // A burst is cut short beyond this (a stream without pauses is no reply
    // anyway); it is still taken as one burst, which the frame check refuses.
    static constexpr qsizetype MaxBurstBytes = 4096;

    explicit ReplyCutter(qint64 quietGapNs) : quietGapNs_(quietGapNs) {}

    // The reader began to look at `startNs`, took `bytes` (every byte waiting
    // in the port, possibly none) and was done at `doneNs`. Returns the
    // bursts this look proved complete, oldest first.
    QList<QByteArray> look(qint64 startNs, QByteArrayView bytes, qint64 doneNs);
    // The line is gone for good: whatever is open is complete.
    std::optional<QByteArray> finish();
    // With no burst open, the port's notifier has watched the line: it was
    // quiet up to `ns`, as a look beginning then would prove. Nothing changes
    // while a burst is open.
    void watchedUntil(qint64 ns);
    // Forgets the open burst (input discarded, port closed).
    void reset();

    bool collecting() const { return !burst_.isEmpty(); }
    // The moment from which a look that finds nothing completes the open
    // burst; empty when no burst is open.
    std::optional<qint64> deadlineNs() const;

private:
    void append(QByteArrayView bytes);
    // Cuts whole frames off the front of the open burst where they end within
    // its last `unwatched` bytes.
    void cutWholeFrames(qsizetype unwatched, QList<QByteArray>& bursts);

    qint64 quietGapNs_;
    QByteArray burst_;
    // When the look that last found bytes was done: no byte of the open
    // burst arrived later than this.
    qint64 lastBytesNs_ = 0;
    // When the look before that one began: none of those bytes arrived
    // earlier.
    qint64 lastBytesEarliestNs_ = 0;
    // When the last look began.
    std::optional<qint64> lastLookStartNs_;
};
