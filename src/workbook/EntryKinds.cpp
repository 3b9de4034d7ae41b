/*
 * Decides, without asking the office, whether a typed entry is certainly a plain number or
 * certainly a text; an entry it cannot be sure of gets false from both. isPlainNumber checks the
 * entry in one pass, counting digits and significant digits. isCertainText rejects control
 * characters, blanks at either end and a leading "=" or apostrophe, and accepts an entry without
 * digits. An entry with digits must start with ASCII letters that beginsKnownWord does not match.
 */
#include "workbook/EntryKinds.h"

#include <QLatin1StringView>

#include <array>

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Words that the office's en-US input reading knows at the start of a date,
// a time or a truth value.
constexpr std::array<QLatin1StringView, 23> KnownWords = {
    QLatin1StringView("jan"),  QLatin1StringView("feb"),   QLatin1StringView("mar"),
    QLatin1StringView("apr"),  QLatin1StringView("may"),   QLatin1StringView("jun"),
    QLatin1StringView("jul"),  QLatin1StringView("aug"),   QLatin1StringView("sep"),
    QLatin1StringView("oct"),  QLatin1StringView("nov"),   QLatin1StringView("dec"),
    QLatin1StringView("mon"),  QLatin1StringView("tue"),   QLatin1StringView("wed"),
    QLatin1StringView("thu"),  QLatin1StringView("fri"),   QLatin1StringView("sat"),
    QLatin1StringView("sun"),  QLatin1StringView("am"),    QLatin1StringView("pm"),
    QLatin1StringView("true"), QLatin1StringView("false"),
};

// The letters must start with a whole word, so "Sept" matches "sep" but "Ma" matches nothing. A
// lone "a" or "p" counts because it begins "am" or "pm". Example: "Sat1" matches "sat", but "S001"
// matches nothing and stays certain text.
bool beginsKnownWord(const QString& letters) {
    const QString lower = letters.toLower();
    if (lower == QLatin1String("a") || lower == QLatin1String("p"))
        return true;
    for (const QLatin1StringView word : KnownWords) {
        if (lower.startsWith(word))
            return true;
    }
    return false;
}

} // namespace

namespace EntryKinds {

bool isPlainNumber(const QString& entry) {
    int i = 0;
    const int n = int(entry.size());
    // Only a minus is allowed in front, so "+5" fails at the digit test.
    const bool negative = i < n && entry[i] == QLatin1Char('-');
    if (negative)
        ++i;
    int digits = 0, significant = 0;
    bool nonZero = false, point = false, digitAfterPoint = false;
    for (; i < n; ++i) {
        const QChar c = entry[i];
        if (c == QLatin1Char('.')) {
            // A point before any digit (".5") or a second point makes the entry no plain number.
            if (point || digits == 0)
                return false;
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        ++digits;
        if (point)
            digitAfterPoint = true;
        if (c != QLatin1Char('0'))
            nonZero = true;
        // Counting starts at the first non-zero digit, so leading zeros are free: "00123.40" has 5
        // significant digits.
        if (nonZero)
            ++significant;
    }
    // "12." fails because no digit follows its point, and 16 significant digits fail.
    if (digits == 0 || (point && !digitAfterPoint) || significant > 15)
        return false;
    // "-0" and "-0.00" are refused: a minus with only zero digits.
    return !(negative && !nonZero);
}

bool isCertainText(const QString& entry) {
    if (entry.isEmpty() || entry.front().isSpace() || entry.back().isSpace() ||
        entry.front() == QLatin1Char('=') || entry.front() == QLatin1Char('\''))
        return false;
    bool digit = false;
    for (const QChar c : entry) {
        // Any control character makes the reading uncertain.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
        if (c.isDigit())
            digit = true;
    }
    const QString lower = entry.toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("false"))
        return false;
    // Entries such as "Panel" that passed the checks above contain no digit.
    if (!digit)
        return true;
    // Counts the leading ASCII letters: "Panel 7" gives 5, but "7 Panel" gives 0 and is not
    // certain text.
    int letters = 0;
    while (letters < entry.size() && isAsciiLetter(entry[letters]))
        ++letters;
    return letters > 0 && !beginsKnownWord(entry.left(letters));
}

} // namespace EntryKinds
