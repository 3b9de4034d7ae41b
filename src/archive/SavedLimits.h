#pragma once

#include "archive/SqlDialect.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Control limits saved under a name: the two centres every line of the
// chart follows from, the chart they belong to, and where they came from.
struct SavedLimits {
    QString uuid;
    QString name;
    QDateTime savedAtUtc;
    QString station;
    QString operatorName;
    int angle = 60;    // 20, 60 or 85
    QString chartKind; // "individuals", "mean-range", "mean-deviation"
    int subgroupSize = 1;
    double centre = 0;
    double spreadCentre = 0;
    int readings = 0; // how many readings the baseline held
    QString baseline; // the points or dates it was worked out from, in words
};

namespace SavedLimitsStore {

// Adds `limits`; a later save under the same name stands for it from then on.
bool save(QSqlDatabase& db, SqlDialect dialect, const SavedLimits& limits, QString* problem);
// The limits that stand, one per name, by name; nothing (and `problem`)
// when they cannot be read.
std::optional<QList<SavedLimits>> current(QSqlDatabase& db, SqlDialect dialect, QString* problem);

} // namespace SavedLimitsStore
