#pragma once

#include <QString>

#include <optional>

// Which geometry judges a surface best, following ASTM D523 and ISO 2813:
// measure at 60° first; above 70 GU the surface is high gloss and 20°
// separates such samples better, below 10 GU it is low gloss and 85° does;
// from 10 to 70 GU, both included, 60° is right.
enum class AdvisedAngle { Deg20, Deg60, Deg85 };

struct AngleAdvice {
    AdvisedAngle angle = AdvisedAngle::Deg60;
    // The reason in words, with the 60° figure it rests on.
    QString reason;
};

namespace AngleAdviceLimits {
inline constexpr double HighGlossAbove = 70.0;
inline constexpr double LowGlossBelow = 10.0;
} // namespace AngleAdviceLimits

// The advice for a 60° figure, judged on the figure as shown with one
// decimal, so that the words never contradict the number beside them (a
// mean of 70.04 shows as 70.0 and is not "above 70").
AdvisedAngle AdvisedAngleFor(double gloss60);

// For readings taken at all three angles (VK300): which angle to judge by.
AngleAdvice ThreeAngleAdvice(double gloss60);
// For readings taken at 60° only (VK100, VK100S): outside 10-70 GU another
// angle would tell the samples apart better than 60° does.
AngleAdvice SixtyOnlyAdvice(double gloss60);

// "20°", "60°", "85°".
QString AngleName(AdvisedAngle angle);

// The advice for one table row from its three value texts: three-angle
// advice when all three are numbers, 60°-only advice when only 60° is;
// empty when the row has no 60° number or only some of the other angles.
std::optional<AngleAdvice> RowAngleAdvice(const QString& text20, const QString& text60,
                                          const QString& text85);
