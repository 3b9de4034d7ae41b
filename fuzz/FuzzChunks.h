#pragma once

#include <QByteArrayView>

// Cuts a fuzz input into chunks: each chunk is a 16-bit length, high byte
// first, followed by that many bytes; a length that runs past the end takes
// what is left. The cut points are thereby part of the input, so the fuzzer
// can move them like any other byte.
class FuzzChunks {
public:
    explicit FuzzChunks(QByteArrayView input) : rest_(input) {}

    bool atEnd() const { return rest_.isEmpty(); }

    QByteArrayView next() {
        if (rest_.size() < 2) {
            const QByteArrayView last = rest_;
            rest_ = {};
            return last;
        }
        const qsizetype length = qsizetype(quint8(rest_[0])) * 256 + quint8(rest_[1]);
        rest_ = rest_.sliced(2);
        const QByteArrayView chunk = rest_.first(qMin(length, rest_.size()));
        rest_ = rest_.sliced(chunk.size());
        return chunk;
    }

private:
    QByteArrayView rest_;
};
