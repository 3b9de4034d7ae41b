/*
 * Formats a difference with 'g' at 15 significant digits, switching to fixed notation when 'g'
 * would use an exponent.
 */
#include "table/ToleranceText.h"

#include <algorithm>
#include <cmath>

QString DifferenceText(double difference) {
    if (difference == 0 || !std::isfinite(difference))
        return QStringLiteral("0");
    QString text = QString::number(difference, 'g', 15);
    if (!text.contains(QLatin1Char('e')))
        return text;
    // Very small or very large: write the same 15 significant digits in
    // positional form.
    const int exponent = int(std::floor(std::log10(std::fabs(difference))));
    // Example: for 1.5e-7 the exponent is -7, so 21 decimals keep 15 significant digits. Trimming
    // the trailing zeros then gives "0.00000015".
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
