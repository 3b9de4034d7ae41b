#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// What the "Standard Value Write" dialog checks before it sends the three
// standard values (index 0 = 20°, 1 = 60°, 2 = 85°), and the frame it sends.
namespace StandardValueEntries {

constexpr double Lowest = 95.0;
constexpr double Highest = 109.0; // for all three angles, whatever the captions say

using Texts = std::array<QString, 3>;
using Values = std::array<double, 3>;

struct Refusal {
    QString message;
    int focusAngle = -1; // the box to put the focus into; -1 for none
};

// The leading number of each box (an empty or non-numeric box reads as 0).
Values valuesOf(const Texts& texts);

// The checks of the model's boxes: for a VK300 every angle in 95-109; for a
// VK100/VK100S the 60° value in 95-109, and the two values it sends without
// a range test (as loaded from the settings) must at least fit the frame's
// 16-bit fields (an empty box goes out as 0); any other model writes nothing. A box whose text is
// not a number is out of range. Empty when the values may be sent.
std::optional<Refusal> check(const QString& model, const Texts& texts);

// The write frame for the three values (the instrument takes 60° first).
QByteArray frame(const Values& values);

} // namespace StandardValueEntries
