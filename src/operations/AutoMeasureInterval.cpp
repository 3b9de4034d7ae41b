/*
 * Handles the interval box: it filters keys, reads the seconds the text starts with, checks them
 * against 0.5 to 3600, and converts them to the timer's milliseconds.
 */
#include "operations/AutoMeasureInterval.h"

#include <cmath>

namespace AutoMeasureInterval {

bool acceptsCharacter(const QString& text, bool hasSelection, QChar typed) {
    if (typed == Backspace)
        return true;
    // Only the last point matters, because the point rule below never lets a second one in.
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    // For example, "12." takes another digit, "12.5" refuses one unless it replaces a selection,
    // and "12" takes any digit.
    if (typed >= QLatin1Char('0') && typed <= QLatin1Char('9'))
        return point < 0 || point == text.size() - 1 || hasSelection;
    // A point cannot come first nor appear twice.
    if (typed == QLatin1Char('.'))
        return !text.isEmpty() && point < 0;
    return false;
}

double secondsOf(const QString& text) {
    qsizetype end = 0;
    // The ASCII check stops the scan at other scripts' digits, which `isDigit` would accept; for
    // example, "2.5s" reads as 2.5, while "." or "abc" reads as 0.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

int toMilliseconds(double seconds) {
    // For example, 0.0005 s gives 0.5 ms, which rounds to the even 0 and so yields 0.
    const double ms = std::nearbyint(seconds * 1000.0); // round-to-nearest-even by default
    if (ms <= 0)
        return 0;
    // Values above the maximum are capped at 3,600,000 ms.
    return ms >= MaxSeconds * 1000.0 ? int(MaxSeconds * 1000.0) : int(ms);
}

Verdict check(double seconds) {
    if (seconds < MinSeconds)
        return Verdict::TooShort;
    if (seconds > MaxSeconds)
        return Verdict::TooLong;
    return Verdict::Accepted;
}

} // namespace AutoMeasureInterval
