#pragma once

#include <QString>

#include <array>

// What the last evaluation of the whole table was made against, so that a
// reading appended to an otherwise unchanged table is evaluated alone, the
// way the whole table would evaluate it.
struct EvaluationBasis {
    // MeasureTable::valuesVersion() when the evaluation ended.
    quint64 tableVersion = 0;
    QString toleranceText;
    bool hasStandard = false;
    std::array<double, 3> standard{};
    double tolerance = 0;
};
