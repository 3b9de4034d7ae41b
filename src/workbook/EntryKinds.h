#pragma once

#include <QString>

// What the office makes of a typed entry, where that is certain without
// asking it. Anything these do not recognise is left to the office.
namespace EntryKinds {
// "95.3", "-12", "00123": an optional minus, digits, an optional decimal
// point with digits, at most 15 significant digits and not a negative zero.
// The office reads such an entry as exactly the number that the C locale
// reads.
bool isPlainNumber(const QString& entry);
// An entry the office keeps as that very text: no digit at all (nor the
// words TRUE and FALSE), or a start with a letter that begins no month or
// day name, no AM/PM and no truth value ("S001", "Panel 7"); never one with
// control characters, blanks at either end, or a leading "=" or apostrophe.
bool isCertainText(const QString& entry);
} // namespace EntryKinds
