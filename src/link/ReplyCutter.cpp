#include "link/ReplyCutter.h"

#include <algorithm>
#include <utility>

std::optional<QByteArray> ReplyCutter::look(qint64 startNs, QByteArrayView bytes, qint64 doneNs) {
    if (!bytes.isEmpty()) {
        // However long since the last look, nothing was seen of the line in
        // between: the bytes continue the open burst.
        const qsizetype room = MaxBurstBytes - burst_.size();
        burst_.append(bytes.first(std::clamp<qsizetype>(bytes.size(), 0, room)));
        lastBytesNs_ = doneNs;
        return std::nullopt;
    }
    if (burst_.isEmpty() || startNs - lastBytesNs_ < quietGapNs_)
        return std::nullopt;
    return finish();
}

std::optional<QByteArray> ReplyCutter::finish() {
    if (burst_.isEmpty())
        return std::nullopt;
    return std::exchange(burst_, {});
}

void ReplyCutter::reset() {
    burst_.clear();
}

std::optional<qint64> ReplyCutter::deadlineNs() const {
    if (burst_.isEmpty())
        return std::nullopt;
    return lastBytesNs_ + quietGapNs_;
}
