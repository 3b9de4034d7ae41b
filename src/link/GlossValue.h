#pragma once

#include <QtGlobal>

// A gloss value travels as an unsigned 16-bit number of tenths; 0xFFFF means
// that the instrument has no value.
namespace GlossValue {
constexpr quint16 NoValue = 0xFFFF;
constexpr double NoValueReal = 6553.5;

// value x 10 rounded to the nearest integer, halves to the even neighbour,
// then truncated to 16 bits as the instrument's field is.
quint16 toTenths(double value);
double fromTenths(quint16 tenths);

// Whether a value goes into a field of tenths as toTenths rounds it without
// wrapping: 0 <= tenths <= maxTenths. NaN and infinities never fit.
bool fitsTenths(double value, double maxTenths);
} // namespace GlossValue
