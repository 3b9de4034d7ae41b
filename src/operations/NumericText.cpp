/*
 * Formats numbers for the entry boxes and decides, from a box's current text, which typed keys the
 * two kinds of box accept.
 */
#include "operations/NumericText.h"

namespace NumericText {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString plainText(double value) {
    // 15 significant digits give back what was stored (100.5, not 100.49999…).
    return QString::number(value, 'g', 15);
}

bool acceptsOneDecimalKey(QChar typed, const QString& text, bool hasSelection) {
    if (isAsciiDigit(typed)) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // With "12.3" the point is at 2 of 4 characters, so a digit is refused unless a selection
        // will replace text; with "12." it is accepted.
        const bool somethingAfterPoint = point >= 0 && point < text.size() - 1;
        return !somethingAfterPoint || hasSelection;
    }
    if (typed == QLatin1Char('\b'))
        return true;
    if (typed == QLatin1Char('.'))
        return !text.isEmpty() && !text.contains(QLatin1Char('.'));
    return false;
}

bool acceptsDecimalKey(QChar typed, const QString& text) {
    if (isAsciiDigit(typed) || typed == QLatin1Char('\b'))
        return true;
    if (typed == QLatin1Char('.'))
        return !text.contains(QLatin1Char('.'));
    return false;
}

} // namespace NumericText
