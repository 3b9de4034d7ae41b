#pragma once

#include "archive/ArchivedReading.h"
#include "controlchart/ChartInput.h"

#include <QList>

// The readings of a History search as a control chart's readings: each
// named by its row, dated by when it reached the PC (local time), and
// grouped by its Document NO. The history keeps no standard sample, so
// there are no tolerance limits.
ChartInput HistoryChartInput(const QList<ArchivedReading>& readings);
