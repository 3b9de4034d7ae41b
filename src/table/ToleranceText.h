#pragma once

#include <QString>
#include <QStringView>

// Reading numbers out of tolerance and table texts.
//
// The leading number of a text: leading blanks are skipped, then digits with
// at most one decimal point are taken; the first other character ends the
// number. A text without a leading number (the empty text too) reads as 0.
// A sign is no digit, so "-5" has no leading number.
double LeadingNumber(QStringView text);
// Whether the text has a leading number at all (at least one digit).
bool HasLeadingNumber(QStringView text);

// The same rule, but a minus sign right after the blanks makes the number
// negative. Differences are written with a sign and must be read back with
// it, or every negative difference would pass as 0.
double SignedLeadingNumber(QStringView text);

// A difference as the table shows it: at most 15 significant digits, no
// trailing zeros, a minus sign when negative, never an exponent (an exponent
// would not survive the leading-number reading). Only finite differences
// are written; anything else gives "0".
QString DifferenceText(double difference);
