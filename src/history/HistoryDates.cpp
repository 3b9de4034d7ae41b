#include "history/HistoryDates.h"

#include "archive/HistoryFilter.h"

#include <QTimeZone>

namespace {
// The first moment of a local day; a day whose midnight a clock change
// skips starts at the first moment after the gap.
QDateTime startOfLocalDay(const QDate& day) {
    return day.startOfDay(Qt::LocalTime).toUTC();
}
} // namespace

void SetDateRange(HistoryFilter& filter, std::optional<QDate> from, std::optional<QDate> to) {
    filter.from = from && from->isValid() ? startOfLocalDay(*from) : QDateTime();
    filter.to = to && to->isValid() ? startOfLocalDay(to->addDays(1)) : QDateTime();
}
