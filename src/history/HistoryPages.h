#pragma once

#include "archive/ArchivedReading.h"

#include <QList>

#include <functional>

// Reads the readings of one filter a page at a time: at most `limit`
// after the first `offset`, oldest first. False when the archive could not
// be read.
using HistoryPageSource =
    std::function<bool(qint64 offset, int limit, QList<ArchivedReading>* page)>;
