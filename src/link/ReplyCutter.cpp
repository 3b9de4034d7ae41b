#include "link/ReplyCutter.h"

#include "link/UartFrame.h"

#include <algorithm>
#include <utility>

namespace {

// The length of the whole frame at the front of `bytes`, or 0.
qsizetype wholeFrameAtFront(QByteArrayView bytes) {
    if (bytes.size() < UartFrame::MinLength || quint8(bytes[0]) != UartFrame::Header0 ||
        quint8(bytes[1]) != UartFrame::Header1)
        return 0;
    const qsizetype length = quint8(bytes[3]);
    if (length < UartFrame::MinLength || length > bytes.size())
        return 0;
    return UartFrame::checksum(bytes.first(length - 1)) == quint8(bytes[length - 1]) ? length : 0;
}

} // namespace

QList<QByteArray> ReplyCutter::look(qint64 startNs, QByteArrayView bytes, qint64 doneNs) {
    QList<QByteArray> bursts;
    const std::optional<qint64> lastLookStartNs = std::exchange(lastLookStartNs_, startNs);
    if (bytes.isEmpty()) {
        if (!burst_.isEmpty() && startNs - lastBytesNs_ >= quietGapNs_)
            bursts.append(std::exchange(burst_, {}));
        return bursts;
    }
    // These bytes were not there when the last look read the port, and were
    // there when this one did, which may have been as late as `doneNs` (the
    // reader can be held up between reading the clock and the port). When
    // that stretch, or the one back to the earliest moment the open burst's
    // last bytes can have come, spans a gap, nothing proves that the line
    // was busy through it.
    const bool unwatched = (!burst_.isEmpty() && doneNs - lastBytesEarliestNs_ >= quietGapNs_) ||
                           (lastLookStartNs && doneNs - *lastLookStartNs >= quietGapNs_);
    const qsizetype before = burst_.size();
    append(bytes);
    lastBytesNs_ = doneNs;
    lastBytesEarliestNs_ = lastLookStartNs.value_or(startNs);
    if (unwatched)
        cutWholeFrames(burst_.size() - before, bursts);
    return bursts;
}

void ReplyCutter::append(QByteArrayView bytes) {
    const qsizetype room = MaxBurstBytes - burst_.size();
    burst_.append(bytes.first(std::clamp<qsizetype>(bytes.size(), 0, room)));
}

void ReplyCutter::cutWholeFrames(qsizetype unwatched, QList<QByteArray>& bursts) {
    for (;;) {
        const qsizetype watched = burst_.size() - unwatched;
        const qsizetype length = wholeFrameAtFront(burst_);
        // A frame that was already whole before the unwatched bytes came, or
        // that they complete, with more bytes behind it.
        if (length == 0 || length < watched || length >= burst_.size())
            return;
        bursts.append(burst_.first(length));
        burst_.remove(0, length);
        unwatched = std::min(unwatched, burst_.size());
    }
}

std::optional<QByteArray> ReplyCutter::finish() {
    if (burst_.isEmpty())
        return std::nullopt;
    return std::exchange(burst_, {});
}

void ReplyCutter::watchedUntil(qint64 ns) {
    if (burst_.isEmpty())
        lastLookStartNs_ = ns;
}

void ReplyCutter::reset() {
    burst_.clear();
    lastLookStartNs_.reset();
}

std::optional<qint64> ReplyCutter::deadlineNs() const {
    if (burst_.isEmpty())
        return std::nullopt;
    return lastBytesNs_ + quietGapNs_;
}
