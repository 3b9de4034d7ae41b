/*
 * Splits each reading into one chart point for each angle it has a value for, so the three series
 * can differ in length; a reading with only a 60° value adds a point to angles[1] only.
 */
#include "history/HistoryChartInput.h"

ChartInput HistoryChartInput(const QList<ArchivedReading>& readings) {
    ChartInput input;
    for (auto& angle : input.angles)
        angle.reserve(size_t(readings.size()));
    for (const ArchivedReading& r : readings) {
        const std::array<std::optional<double>, 3> values = {r.value20, r.value60, r.value85};
        const QDateTime when = r.takenAtUtc.toLocalTime();
        for (size_t k = 0; k < 3; ++k)
            if (values[k])
                input.angles[k].push_back({*values[k], r.rowName, when, r.documentNo});
    }
    return input;
}
