#pragma once

#include <QStringView>

#include <optional>

// Every way the program reads a number out of a text, by name. The table
// keeps its cells as text (the data files hold text), and each reader picks
// the rule it has always used; the scanning itself is done here, once.
//
// All rules skip leading blanks (spaces and tabs), take "." as the decimal
// point whatever the locale, and give no number when no digit is found.
// Digits past the range of a double read as infinity (a huge value).
namespace CellNumbers {

// Digits with at most one "."; the first other character ends the number.
// A sign is no digit, so "-5" has no leading number. The tolerance box and
// the standard sample's values are read so.
std::optional<double> leadingNumber(QStringView text);

// The same, but a "-" right after the blanks makes the number negative.
// Differences are written with a sign and read back so; the chart reads its
// cells so.
std::optional<double> signedLeadingNumber(QStringView text);

// A value cell as a reading: none for the no-value mark "-", none for a text
// without a leading number (only a hand-edited file holds one), otherwise
// its leading number. Tolerance evaluation and statistics count these.
std::optional<double> reading(QStringView text);

// The instrument dialogs' entry boxes: an optional "+" or "-", digits with
// at most one ".", and an exponent when digits follow the "e".
std::optional<double> entryNumber(QStringView text);
// Whether the whole text, blanks around it aside, is one entry number.
bool isEntryNumber(QStringView text);

// The whole text, white space around it aside, as one finite number (sign,
// "." and exponent allowed). Sorting and a column's decimals use it: a text
// that is more than a number sorts and shows as text.
std::optional<double> wholeNumber(QStringView text);

} // namespace CellNumbers
