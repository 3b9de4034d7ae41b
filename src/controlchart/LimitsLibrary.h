#pragma once

#include "control/ControlLimits.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Control limits under a name, as the chart window saves and offers them.
struct NamedLimits {
    QString name;
    int angleDegrees = 60; // 20, 60 or 85
    ControlLimits limits;
    int readings = 0; // in the baseline they were worked out from
    QString baseline; // that baseline, in words
    // Filled in by the library when read back.
    QDateTime savedAt;
    QString savedBy;
    QString station;
};

// Where the chart window keeps limits saved under a name (the archive, shared
// by the plant's stations when it has a server). Left empty, the window
// offers no saving.
struct LimitsLibrary {
    // Empty when saved, otherwise why not.
    std::function<QString(const NamedLimits&)> save;
    // The limits that stand, one per name; nothing (and `problem`) when they
    // cannot be read.
    std::function<std::optional<QList<NamedLimits>>(QString* problem)> saved;
    // The questions the window asks (tests answer them): a name, with a
    // suggestion; a choice among items. Nothing: cancelled. Empty: dialogs.
    std::function<std::optional<QString>(QWidget* owner, const QString& suggested)> askName;
    std::function<std::optional<int>(QWidget* owner, const QStringList& items)> choose;

    bool isAvailable() const { return bool(save) && bool(saved); }
};
