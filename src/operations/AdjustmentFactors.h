#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// The thirteen adjustment factors the instrument takes, each written for one
// angle with a coefficient between 0 and 20 (sent in tenths).
namespace AdjustmentFactors {

constexpr int Count = 13;
constexpr double LowestCoefficient = 0.0;
constexpr double HighestCoefficient = 20.0;

// Angle list positions and the codes they send; no choice counts as 60°.
constexpr int Angle20 = 0;
constexpr int Angle60 = 1;
constexpr int Angle85 = 2;
constexpr int NoAngle = -1;
constexpr int AngleCount = 3;
const std::array<QString, AngleCount>& angleNames(); // "20度角", "60度角", "85度角"
quint8 angleCode(int listPosition);

// Factor i is written with the command code 0xE1 + i.
quint8 commandCode(int factor);
// The caption of factor i's frame, with its band of reference values.
const QString& caption(int factor);

// A coefficient box may be sent when it holds a number between 0 and 20.
bool isValidCoefficient(const QString& text);
// The coefficient in tenths (0 to 200); only for a valid coefficient.
quint8 coefficientByte(const QString& text);

QByteArray writeFrame(int factor, int anglePosition, const QString& coefficient);

} // namespace AdjustmentFactors
