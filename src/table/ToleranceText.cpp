#include "table/ToleranceText.h"

#include <algorithm>
#include <cmath>

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype skipBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Reads digits with at most one decimal point from `from` on; `digits` says
// how many digits were taken.
double readUnsigned(QStringView text, qsizetype from, int* digits) {
    QString taken;
    bool sawPoint = false;
    int count = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            taken.append(c);
            ++count;
        } else if (c == QLatin1Char('.') && !sawPoint) {
            taken.append(c);
            sawPoint = true;
        } else {
            break;
        }
    }
    if (digits)
        *digits = count;
    if (count == 0)
        return 0;
    if (taken.startsWith(QLatin1Char('.')))
        taken.prepend(QLatin1Char('0'));
    if (taken.endsWith(QLatin1Char('.')))
        taken.chop(1);
    return taken.toDouble();
}
} // namespace

double LeadingNumber(QStringView text) {
    return readUnsigned(text, skipBlanks(text), nullptr);
}

bool HasLeadingNumber(QStringView text) {
    int digits = 0;
    readUnsigned(text, skipBlanks(text), &digits);
    return digits > 0;
}

double SignedLeadingNumber(QStringView text) {
    const qsizetype start = skipBlanks(text);
    if (start < text.size() && text[start] == QLatin1Char('-'))
        return -readUnsigned(text, start + 1, nullptr);
    return readUnsigned(text, start, nullptr);
}

QString DifferenceText(double difference) {
    if (difference == 0 || !std::isfinite(difference))
        return QStringLiteral("0");
    QString text = QString::number(difference, 'g', 15);
    if (!text.contains(QLatin1Char('e')))
        return text;
    // Very small or very large: write the same 15 significant digits in
    // positional form.
    const int exponent = int(std::floor(std::log10(std::fabs(difference))));
    const int decimals = std::max(0, 14 - exponent);
    text = QString::number(difference, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}
