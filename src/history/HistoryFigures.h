#pragma once

#include "analysis/StatisticsFigures.h"

struct HistorySummary;

// The Statistics window's figures for the readings of a history filter,
// from the sums the database made: per angle n, mean, SD, min, max and
// range (no Cp or Cpk: the history has no standard sample); the readings,
// the NG readings and their share; and the angle advice.
StatisticsFigures HistoryFigures(const HistorySummary& summary);
