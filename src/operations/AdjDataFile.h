#pragma once

#include "operations/AdjustmentFactors.h"

#include <QString>

#include <array>
#include <optional>

class TextCodePage;

// data/AdjData.ini: the coefficient texts of the thirteen factors exactly as
// typed and the chosen angle's list position, one item a line (14 lines,
// each ended by CR LF) in the installation's code page.
struct AdjData {
    std::array<QString, AdjustmentFactors::Count> coefficients;
    int anglePosition = AdjustmentFactors::NoAngle; // as stored: -1, 0, 1, 2 or anything else
};

namespace AdjDataFile {

// Files larger than this are no coefficient file.
constexpr qint64 MaxFileSize = 64 * 1024;

// Empty when the file is missing, cannot be read, holds fewer than 14 lines,
// is not text in the code page, or its 14th line is no whole number.
std::optional<AdjData> read(const QString& path, const TextCodePage& codePage);

// The file's bytes for the data; empty when a text cannot be written in the
// code page or would break the one-item-a-line layout.
std::optional<QByteArray> encode(const AdjData& data, const TextCodePage& codePage);

// Replaces the file as a whole (never half-written). False, with `error`
// set, when it cannot be written.
bool write(const QString& path, const AdjData& data, const TextCodePage& codePage,
           QString* error = nullptr);

} // namespace AdjDataFile
