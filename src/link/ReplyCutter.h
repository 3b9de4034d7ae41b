#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Cuts what the reader takes from the port into bursts: the instrument's
// replies are told apart only by the quiet on the line between them.
//
// The reader looks at the port now and then (on every arrival, and every few
// milliseconds while a burst is open) and takes every byte waiting there. A
// look that finds nothing proves the line was quiet from the last bytes taken
// up to the moment the look began: had a byte arrived meanwhile, it would have
// been waiting. A look that finds bytes after a long break of the reader's
// own (the program was held up) proves nothing about when they arrived, so
// that break never counts as quiet: the bytes belong to the open burst.
//
// Pure: every moment is passed in, on one clock in nanoseconds.
class ReplyCutter {
public:
    // A burst is cut short beyond this (a stream without pauses is no reply
    // anyway); it is still taken as one burst, which the frame check refuses.
    static constexpr qsizetype MaxBurstBytes = 4096;

    explicit ReplyCutter(qint64 quietGapNs) : quietGapNs_(quietGapNs) {}

    // The reader began to look at `startNs`, took `bytes` (every byte waiting
    // in the port, possibly none) and was done at `doneNs`. Returns the burst
    // this look proved complete, if any.
    std::optional<QByteArray> look(qint64 startNs, QByteArrayView bytes, qint64 doneNs);
    // The line is gone for good: whatever is open is complete.
    std::optional<QByteArray> finish();
    // Forgets the open burst (input discarded, port closed).
    void reset();

    bool collecting() const { return !burst_.isEmpty(); }
    // The moment from which a look that finds nothing completes the open
    // burst; empty when no burst is open.
    std::optional<qint64> deadlineNs() const;

private:
    qint64 quietGapNs_;
    QByteArray burst_;
    // When the look that last found bytes was done: no byte of the open
    // burst arrived later than this.
    qint64 lastBytesNs_ = 0;
};
