#pragma once

#include "link/GlossValue.h"
#include "link/UartFrame.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How a reading reached the table.
enum class ReadingOrigin {
    Measured,  // asked for from the PC, one measurement
    Automatic, // asked for by the automatic measurement's period
    Unasked,   // sent by the instrument on its own (its key pressed)
    Uploaded,  // read from the instrument's memory
};

// One reading as the link receives it, typed once where its reply is
// dispatched and carried as it is to the table, the evaluation, the chart
// and the archive: nothing downstream reads it back from a cell's text.
struct TakenReading {
    // Per angle (20°, 60°, 85°), in tenths; GlossValue::NoValue for none.
    UartFrame::Readings tenths{GlossValue::NoValue, GlossValue::NoValue, GlossValue::NoValue};
    ReadingOrigin origin = ReadingOrigin::Measured;
    // When the reply was dispatched, the moment the row keeps.
    QDateTime arrived;
    // The model the link had named when the reading arrived; empty if none.
    QString instrumentModel;

    // A measurement just taken, as against one from the instrument's memory.
    bool isFresh() const { return origin != ReadingOrigin::Uploaded; }
    // The value at angle 0 (20°), 1 (60°) or 2 (85°); none for no value.
    std::optional<double> value(int angle) const {
        const quint16 t = tenths[size_t(angle)];
        if (t == GlossValue::NoValue)
            return std::nullopt;
        return t / 10.0; // as GlossValue::fromTenths, kept inline for the archive
    }
};
