#pragma once

#include <QChar>
#include <QString>

// How the instrument dialogs show the numbers in their entry boxes and which
// keys the boxes take; CellNumbers::entryNumber reads them.
namespace NumericText {

// A number as the boxes show it: "100", "100.5", "45.6", without trailing zeros.
QString plainText(double value);

// The key rule of the standard-value and configuration boxes: digits (one at
// most after the "." unless some text is selected), Backspace, and one "."
// that may not come first. `typed` is '\b' for Backspace.
bool acceptsOneDecimalKey(QChar typed, const QString& text, bool hasSelection);

// The key rule of the coefficient boxes: digits, Backspace and one ".".
bool acceptsDecimalKey(QChar typed, const QString& text);

} // namespace NumericText
