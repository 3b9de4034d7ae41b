#pragma once

#include <QDate>

#include <optional>

struct HistoryFilter;

// The time range of a filter from the dates a user picks, read in local
// time as the user sees the readings: from the first moment of `from` up to
// (not including) the first moment of the day after `to`. Either may be
// empty: no bound on that side. The archive compares moments, so the zone
// of the bounds does not matter; they are given in UTC.
void SetDateRange(HistoryFilter& filter, std::optional<QDate> from, std::optional<QDate> to);
