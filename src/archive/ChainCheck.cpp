#include "archive/ChainCheck.h"

ChainCheck::ChainCheck(QString station, std::optional<ChainHead> head,
                       PositionOfHash positionOfHash)
    : station_(std::move(station)), head_(std::move(head)),
      positionOfHash_(std::move(positionOfHash)) {}

bool ChainCheck::feed(const StoredEvent& event) {
    if (break_)
        return false;
    // Each event is judged with the one after it in view: an inserted event
    // shows by the next one linking past it.
    if (pending_) {
        const StoredEvent current = std::move(*pending_);
        pending_.reset();
        judge(current, &event);
        if (break_)
            return false;
    }
    pending_ = event;
    return true;
}

void ChainCheck::finish() {
    if (pending_ && !break_) {
        const StoredEvent current = std::move(*pending_);
        pending_.reset();
        judge(current, nullptr);
    }
    if (break_ || !head_)
        return;
    if (lastStationSeq_ < head_->stationSeq) {
        ChainBreak cut;
        cut.kind = ChainBreak::Kind::TailCut;
        cut.station = station_;
        cut.stationSeq = lastStationSeq_ + 1;
        break_ = cut;
    } else if (last_ && lastStationSeq_ == head_->stationSeq && last_->hash != head_->hash) {
        report(ChainBreak::Kind::Changed, *last_);
    }
}

void ChainCheck::accept(const StoredEvent& event) {
    expectedPrevious_ = event.hash;
    lastStationSeq_ = event.stationSeq;
    last_ = event;
    ++checked_;
}

void ChainCheck::report(ChainBreak::Kind kind, const StoredEvent& event) {
    ChainBreak found;
    found.kind = kind;
    found.station = station_;
    found.stationSeq = event.stationSeq;
    found.uuid = event.uuid;
    found.seq = event.seq;
    found.atMs = event.atMs;
    found.eventKind = event.kind;
    break_ = found;
}

void ChainCheck::judge(const StoredEvent& event, const StoredEvent* next) {
    const bool whole = chainHashOf(event) == event.hash;
    const bool linked = event.previousHash == expectedPrevious_;
    const bool beyondHead = head_ && event.stationSeq > head_->stationSeq;
    if (linked && whole && event.stationSeq == lastStationSeq_ + 1 && !beyondHead)
        return accept(event);

    // Linked to an event that comes later: it was moved ahead of it.
    std::optional<qint64> linkedTo;
    if (!linked)
        linkedTo = positionOfHash_(event.previousHash);
    if (linkedTo && *linkedTo > event.seq)
        return report(ChainBreak::Kind::Reordered, event);
    // The next one follows the one before: this one was put in between.
    if (next && next->previousHash == expectedPrevious_)
        return report(ChainBreak::Kind::Inserted, event);
    if (beyondHead)
        return report(ChainBreak::Kind::Inserted, event);
    if (linked)
        return report(ChainBreak::Kind::Changed, event);
    if (linkedTo.has_value() && last_ && linkedTo.value() != last_->seq)
        return report(ChainBreak::Kind::Reordered, event);
    if (event.stationSeq == lastStationSeq_ + 1) {
        // In its place but not linked to the one before: whichever of the
        // two no longer matches its own hash was changed; when both do, the
        // one before had its hash written anew.
        if (!whole || !last_)
            return report(ChainBreak::Kind::Changed, event);
        return report(ChainBreak::Kind::Changed, *last_);
    }
    if (event.stationSeq > lastStationSeq_ + 1) {
        ChainBreak gap;
        gap.kind = ChainBreak::Kind::Removed;
        gap.station = station_;
        gap.stationSeq = lastStationSeq_ + 1;
        gap.uuid = event.uuid;
        gap.seq = event.seq;
        gap.atMs = event.atMs;
        gap.eventKind = event.kind;
        break_ = gap;
        return;
    }
    report(ChainBreak::Kind::Inserted, event);
}
