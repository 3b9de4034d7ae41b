/*
 * One scanner sits behind every public reader. Each reader passes a rule saying whether a leading
 * sign and an exponent are taken, scan finds where the number ends, and convert turns the digits
 * after the sign into a double. The readers differ only in that rule and in what they demand of
 * the text after the number.
 */
#include "table/CellNumbers.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace CellNumbers {

namespace {

// MinusOnly takes a "-" but leaves a "+" where it is, so "+5" then starts with no digit and gives
// no number.
enum class Sign { None, MinusOnly, PlusOrMinus };

struct Rule {
    Sign sign = Sign::None;
    bool exponent = false;
};

// A text with no digit gives the default, end 0 and no value, so callers test the value before
// they trust end.
struct Scanned {
    qsizetype end = 0; // one past the number; 0 when there is none
    std::optional<double> value;
};

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only spaces and tabs count here, while wholeNumber trims any white space, a newline included.
qsizetype skipBlanks(QStringView text, qsizetype i = 0) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The digits are plain ASCII, so the number converts without the locale and
// without a heap string for any reading the table can hold.
double convert(QStringView number, bool negative) {
    QVarLengthArray<char, 64> ascii;
    ascii.reserve(number.size());
    for (QChar c : number)
        ascii.append(char(c.unicode()));
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    Q_UNUSED(end);
    // std::from_chars leaves value untouched on this error, so it is set here: "1e400" reads as
    // HUGE_VAL, "1e-400" as 0.0, and 400 plain digits as HUGE_VAL, since no "e" is found.
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: huge unless a negative exponent made it tiny.
        const qsizetype e =
            std::max(number.indexOf(QLatin1Char('e')), number.indexOf(QLatin1Char('E')));
        const bool tiny = e >= 0 && e + 1 < number.size() && number[e + 1] == QLatin1Char('-');
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

Scanned scan(QStringView text, qsizetype from, Rule rule) {
    qsizetype i = from;
    const qsizetype n = text.size();
    bool negative = false;
    // A sign is taken only right after the blanks, so "- 5" loses its number: the "-" is taken,
    // then the blank is no digit.
    if (i < n && rule.sign != Sign::None) {
        if (text[i] == QLatin1Char('-')) {
            negative = true;
            ++i;
        } else if (text[i] == QLatin1Char('+') && rule.sign == Sign::PlusOrMinus) {
            ++i;
        }
    }
    const qsizetype digitsFrom = i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // Digits on both sides of the one "." count together: ".5" and "5." read, while "." alone has
    // no digit and gives no number.
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    // An exponent counts only when digits follow it.
    if (rule.exponent && i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // The slice starts after the sign, so the sign never reaches std::from_chars, which takes no
    // "+"; convert applies it.
    return {i, convert(text.sliced(digitsFrom, i - digitsFrom), negative)};
}

std::optional<double> leading(QStringView text, Rule rule) {
    return scan(text, skipBlanks(text), rule).value;
}

bool isWhiteSpace(QChar c) {
    return c.isSpace();
}

} // namespace

std::optional<double> leadingNumber(QStringView text) {
    return leading(text, {Sign::None, false});
}

std::optional<double> signedLeadingNumber(QStringView text) {
    return leading(text, {Sign::MinusOnly, false});
}

std::optional<double> reading(QStringView text) {
    if (text == QLatin1String("-"))
        return std::nullopt;
    return leadingNumber(text);
}

std::optional<double> entryNumber(QStringView text) {
    return leading(text, {Sign::PlusOrMinus, true});
}

bool isEntryNumber(QStringView text) {
    const Scanned s = scan(text, skipBlanks(text), {Sign::PlusOrMinus, true});
    return s.value && skipBlanks(text, s.end) == text.size();
}

std::optional<double> wholeNumber(QStringView text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isWhiteSpace(text[from]))
        ++from;
    while (to > from && isWhiteSpace(text[to - 1]))
        --to;
    const QStringView trimmed = text.sliced(from, to - from);
    const Scanned s = scan(trimmed, 0, {Sign::PlusOrMinus, true});
    // A number beyond a double, such as "1e400", reads as infinity and is refused here, so that
    // cell sorts as text.
    if (!s.value || s.end != trimmed.size() || !std::isfinite(*s.value))
        return std::nullopt;
    return s.value;
}

} // namespace CellNumbers
