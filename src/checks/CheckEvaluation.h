#pragma once

#include "checks/CheckStandard.h"

#include <QList>

#include <array>
#include <optional>

// One reading of a check: 20°, 60°, 85°, nothing where the instrument gave none.
using CheckReading = std::array<std::optional<double>, 3>;

// How one angle of a check came out.
struct AngleVerdict {
    bool checked = false; // the instrument and the certificate both have the angle
    std::optional<double> mean;
    std::optional<double> certified;
    double deviation = 0.0; // mean - certified, when both are known
    bool passed = false;
};

struct CheckVerdict {
    std::array<AngleVerdict, 3> angles;
    // Every checked angle within the allowed deviation, and at least one checked.
    bool passed = false;
};

namespace CheckEvaluation {

// Which angles an instrument of `model` measures: a VK100 or VK100S only 60°.
std::array<bool, 3> anglesOf(const QString& model);

// Compares each measured angle's mean with the certificate. An angle the
// instrument measures but the certificate lacks, or whose readings are
// missing, fails: the check cannot say the instrument is right there.
// Means are compared as the instrument shows them, to a tenth.
CheckVerdict evaluate(const CheckStandard& standard, const QList<CheckReading>& readings,
                      const std::array<bool, 3>& angles);

} // namespace CheckEvaluation
