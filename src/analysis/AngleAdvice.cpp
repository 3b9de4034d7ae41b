/*
 * Chooses a measuring angle from a 60° gloss figure and puts the choice into words.
 * AdvisedAngleFor judges the figure only after rounding it to one decimal. ThreeAngleAdvice and
 * SixtyOnlyAdvice take that angle and fill in a translated sentence with the same rounded text.
 * RowAngleAdvice reads a row's three value texts and chooses between the two wordings by which
 * angles hold a reading.
 */
#include "analysis/AngleAdvice.h"

#include "table/CellNumbers.h"

#include <QCoreApplication>
#include <cmath>

using namespace AngleAdviceLimits;

namespace {
// The figure as the user sees it: one decimal, written as every figure
// of the windows is, so that a mean of 70.05 (in binary just below) is
// judged and quoted as the 70.0 shown beside it, not rounded up on its own.
QString glossText(double gloss60) {
    return QString::number(gloss60, 'f', 1);
}

double shown(double gloss60) {
    // The round trip through the text makes the limits apply to the shown figure. For example,
    // 9.96 becomes "10.0", which is 10.0 and not below 10.
    return glossText(gloss60).toDouble();
}

} // namespace

AdvisedAngle AdvisedAngleFor(double gloss60) {
    const double v = shown(gloss60);
    // Both comparisons are strict, so exactly 70.0 or 10.0 stays at 60°, while 70.1 gives 20°.
    if (v > HighGlossAbove)
        return AdvisedAngle::Deg20;
    if (v < LowGlossBelow)
        return AdvisedAngle::Deg85;
    return AdvisedAngle::Deg60;
}

QString AngleName(AdvisedAngle angle) {
    switch (angle) {
    case AdvisedAngle::Deg20:
        return QStringLiteral("20°");
    case AdvisedAngle::Deg85:
        return QStringLiteral("85°");
    case AdvisedAngle::Deg60:
        // Deg60, and any value outside the listed cases, reaches the return after the switch.
        break;
    }
    return QStringLiteral("60°");
}

AngleAdvice ThreeAngleAdvice(double gloss60) {
    AngleAdvice advice{AdvisedAngleFor(gloss60), {}};
    // The sentence quotes the same rounded text the angle was judged on, so words and verdict
    // agree.
    const QString gu = glossText(gloss60);
    switch (advice.angle) {
    case AdvisedAngle::Deg20:
        advice.reason = QCoreApplication::translate(
                            "Tavrin", "Judge at 20°: 60° gives %1 GU, above 70 GU, so the surface "
                                      "is high gloss and 20° tells such samples apart better.")
                            .arg(gu);
        break;
    case AdvisedAngle::Deg85:
        advice.reason = QCoreApplication::translate(
                            "Tavrin", "Judge at 85°: 60° gives %1 GU, below 10 GU, so the surface "
                                      "is low gloss and 85° tells such samples apart better.")
                            .arg(gu);
        break;
    case AdvisedAngle::Deg60:
        advice.reason = QCoreApplication::translate(
                            "Tavrin", "Judge at 60°: 60° gives %1 GU, within 10 to 70 GU, so the "
                                      "surface is medium gloss.")
                            .arg(gu);
        break;
    }
    return advice;
}

AngleAdvice SixtyOnlyAdvice(double gloss60) {
    // The angle is judged just as for three angles; only the wording differs.
    AngleAdvice advice{AdvisedAngleFor(gloss60), {}};
    const QString gu = glossText(gloss60);
    switch (advice.angle) {
    case AdvisedAngle::Deg20:
        advice.reason =
            QCoreApplication::translate(
                "Tavrin", "60° gives %1 GU, above 70 GU: a high-gloss surface, which a 20° "
                          "measurement (VK300) would differentiate better.")
                .arg(gu);
        break;
    case AdvisedAngle::Deg85:
        advice.reason =
            QCoreApplication::translate(
                "Tavrin", "60° gives %1 GU, below 10 GU: a low-gloss surface, which an 85° "
                          "measurement (VK300) would differentiate better.")
                .arg(gu);
        break;
    case AdvisedAngle::Deg60:
        advice.reason =
            QCoreApplication::translate(
                "Tavrin", "60° gives %1 GU, within 10 to 70 GU: 60° is the right angle.")
                .arg(gu);
        break;
    }
    return advice;
}

std::optional<AngleAdvice> RowAngleAdvice(const QString& text20, const QString& text60,
                                          const QString& text85) {
    const std::optional<double> g60 = CellNumbers::reading(text60);
    // Without a 60° reading there is nothing to judge, whatever the other cells hold.
    if (!g60)
        return std::nullopt;
    // Only the presence of the 20° and 85° readings matters; their values never enter the advice.
    const bool has20 = CellNumbers::reading(text20).has_value();
    const bool has85 = CellNumbers::reading(text85).has_value();
    if (has20 && has85)
        return ThreeAngleAdvice(*g60);
    if (!has20 && !has85)
        return SixtyOnlyAdvice(*g60);
    // Only one of 20° and 85° is present, which fits neither wording.
    return std::nullopt;
}
