#pragma once

#include <QChar>
#include <QString>

// The interval of the automatic measurement as the user types it into the
// measurement dialog, in seconds, and the period the timer runs with.
namespace AutoMeasureInterval {

constexpr double MinSeconds = 0.5;
// An hour between two readings is more than any run needs, and keeps the
// period well within the timer's range.
constexpr double MaxSeconds = 3600.0;

inline const QString TooShortMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Time intervals not less than 0.5 seconds!"));
inline const QString TooLongMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Time intervals not more than 3600 seconds!"));

constexpr QChar Backspace = QChar(0x08);

// Whether a character typed into the interval box is taken: digits (at most
// one after the point, unless typed over a selection), Backspace, and one
// point after at least one character. `hasSelection`: some text is selected.
bool acceptsCharacter(const QString& text, bool hasSelection, QChar typed);

// The number the text starts with (digits with at most one point), as the
// dialog reads it; 0 when the text does not start with a number.
double secondsOf(const QString& text);

// seconds x 1000, rounded to the nearest integer, halves to the even one.
int toMilliseconds(double seconds);

enum class Verdict { Accepted, TooShort, TooLong };
Verdict check(double seconds);

} // namespace AutoMeasureInterval
