#include "operations/NumericText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>

namespace NumericText {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Length of the number at `from` (0 when there is none).
qsizetype numberLength(const QString& text, qsizetype from) {
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < n && isAsciiDigit(text[j])) {
            while (j < n && isAsciiDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - from;
}

qsizetype firstNonBlank(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

} // namespace

double leadingNumber(const QString& text) {
    const qsizetype start = firstNonBlank(text);
    const qsizetype length = numberLength(text, start);
    if (length == 0)
        return 0.0;
    // from_chars ignores the process locale and takes no leading "+".
    QByteArray number = text.mid(start, length).toLatin1();
    const bool negative = number.startsWith('-');
    if (number.startsWith('+') || negative)
        number.remove(0, 1);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Beyond double: huge with a positive exponent, otherwise next to nothing.
        const qsizetype e = number.indexOf('e') >= 0 ? number.indexOf('e') : number.indexOf('E');
        const bool tiny = e >= 0 && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

bool isNumber(const QString& text) {
    const qsizetype start = firstNonBlank(text);
    const qsizetype length = numberLength(text, start);
    if (length == 0)
        return false;
    for (qsizetype i = start + length; i < text.size(); ++i) {
        if (!isBlank(text[i]))
            return false;
    }
    return true;
}

QString plainText(double value) {
    // 15 significant digits give back what was stored (100.5, not 100.49999…).
    return QString::number(value, 'g', 15);
}

bool acceptsOneDecimalKey(QChar typed, const QString& text, bool hasSelection) {
    if (isAsciiDigit(typed)) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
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
