/*
 * Works out which angles an instrument measures and whether a set of check readings agrees with a
 * standard's certificate. evaluate averages each measured angle over all readings and rounds the
 * mean to a tenth. It then compares the rounded deviation with the allowed deviation, also in
 * whole tenths.
 */
#include "checks/CheckEvaluation.h"

#include <cmath>

namespace {

double toTenth(double value) {
    return std::round(value * 10.0) / 10.0;
}

} // namespace

namespace CheckEvaluation {

std::array<bool, 3> anglesOf(const QString& model) {
    const QString name = model.trimmed().toUpper();
    if (name == QLatin1String("VK100") || name == QLatin1String("VK100S"))
        return {false, true, false};
    return {true, true, true};
}

CheckVerdict evaluate(const CheckStandard& standard, const QList<CheckReading>& readings,
                      const std::array<bool, 3>& angles) {
    CheckVerdict verdict;
    bool anyChecked = false;
    bool allPassed = true;
    for (int angle = 0; angle < 3; ++angle) {
        AngleVerdict& a = verdict.angles[angle];
        a.certified = standard.certified[angle];
        if (!angles[angle])
            continue;
        a.checked = true;
        anyChecked = true;
        double sum = 0.0;
        int count = 0;
        // An empty list counts as missing. A reading without this angle also marks it missing, yet
        // the other readings still form a mean for display.
        bool missing = readings.isEmpty();
        for (const CheckReading& reading : readings) {
            if (!reading[angle]) {
                missing = true;
                continue;
            }
            sum += *reading[angle];
            ++count;
        }
        if (count > 0)
            a.mean = toTenth(sum / count);
        if (missing || !a.mean || !a.certified) {
            allPassed = false;
            continue;
        }
        // Example: a mean of 45.3 against a certified 44.3 gives a difference a hair off 1.0,
        // which rounds to 10 tenths and passes when 1.0 is allowed.
        a.deviation = toTenth(*a.mean - *a.certified);
        // Compared in tenths, so that 1.0 allowed takes a deviation shown as 1.0.
        a.passed = std::llround(std::abs(a.deviation) * 10.0) <=
                   std::llround(standard.allowedDeviation * 10.0);
        allPassed = allPassed && a.passed;
    }
    // When no angle is measured, allPassed stays true but the check still fails.
    verdict.passed = anyChecked && allPassed;
    return verdict;
}

} // namespace CheckEvaluation
