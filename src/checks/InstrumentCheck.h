#pragma once

#include "checks/CheckEvaluation.h"
#include "checks/CheckStandard.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One check of the instrument against a standard, as it is recorded: never
// changed afterwards. The standard is kept as its certificate stood then,
// so a later renewal does not rewrite what was checked against.
struct InstrumentCheck {
    QString uuid;
    QDateTime checkedAtUtc;
    QString station;
    QString operatorName; // the print information's User
    QString instrumentModel;
    CheckStandard standard;
    QList<CheckReading> readings;
    std::array<std::optional<double>, 3> means;
    bool passed = false;

    friend bool operator==(const InstrumentCheck&, const InstrumentCheck&) = default;
};

// Something done to the instrument that changes what it reads: a zero
// correction, a calibration, a write of standard values, configuration or
// adjustment factors.
struct InstrumentEvent {
    QString uuid;
    QDateTime happenedAtUtc;
    QString station;
    QString operatorName;
    QString instrumentModel;
    QString kind; // the stored word, InstrumentEventKinds
    bool succeeded = false;
    QString detail;
};

namespace InstrumentEventKinds {
inline const QString ZeroCorrection = QStringLiteral("zero correction");
inline const QString Calibration = QStringLiteral("calibration");
inline const QString StandardValues = QStringLiteral("standard values");
inline const QString Configuration = QStringLiteral("configuration");
inline const QString AdjustmentFactors = QStringLiteral("adjustment factors");
// Measure or Data Upload in strict mode without a valid check; the detail
// holds the command and the reason typed.
inline const QString UsedWithoutCheck = QStringLiteral("used without a check");
} // namespace InstrumentEventKinds
