/*
 * Checks a table after a tolerance evaluation has filled it in. checkEvaluation finds the standard
 * row, then walks the data rows. For each row it works out the three differences again from the
 * value texts and the standard's values, and from them the OK or NG verdict. nearlyEqual compares
 * those numbers with a margin that grows with their size.
 */
#include "TableChecks.h"

#include "table/CellNumbers.h"
#include "table/MeasureTable.h"

#include <algorithm>
#include <cmath>

using namespace MeasureColumns;

namespace TableChecks {

bool nearlyEqual(double a, double b) {
    // An infinity minus anything is an infinity or NaN, so infinities only match themselves
    // exactly.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // The margin never falls below 1e-12. For 1000 against 1000.0000000005 the gap 5e-10 is within
    // 1e-9, so they count as equal.
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

QString checkEvaluation(const MeasureTable& table, const QString& toleranceText) {
    int standardRow = -1;
    // The search starts at row 1 and keeps the first "TYPE" row it finds.
    for (int r = 1; r < table.rows() && standardRow < 0; ++r)
        if (table.text(r, Sort) == QLatin1String("TYPE"))
            standardRow = r;
    if (standardRow < 0)
        return {};
    const double tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);
    // The walk ends at the first row that is not a data row, so later rows go unchecked.
    for (int r = 1; r < table.rows() && table.isDataRow(r); ++r) {
        bool ng = false;
        // Value20 + k and Diff20 + k require each set of three angle columns to lie side by side.
        for (int k = 0; k < 3; ++k) {
            const QString& value = table.text(r, Value20 + k);
            const QString& diff = table.text(r, Diff20 + k);
            // A text without a number, or one too large for any number, is no reading.
            const std::optional<double> reading = CellNumbers::reading(value);
            if (!reading || !std::isfinite(*reading)) {
                if (diff != QLatin1String("-"))
                    return QStringLiteral("row %1 has the difference \"%2\" without a value")
                        .arg(r)
                        .arg(diff);
                continue;
            }
            // The standard is read with leadingNumber, so a "-" counts as 0.
            double standard =
                CellNumbers::leadingNumber(table.text(standardRow, Value20 + k)).value_or(0.0);
            if (!std::isfinite(standard))
                standard = 0;
            const double d = CellNumbers::signedLeadingNumber(diff).value_or(0.0);
            // For 50.6 against a standard of 50.5, the expected difference is about
            // 0.0999999999999943. A shown "0.1" is within the margin.
            if (!nearlyEqual(d, *reading - standard))
                return QStringLiteral("row %1 shows the difference \"%2\" instead of %3")
                    .arg(r)
                    .arg(diff)
                    .arg(*reading - standard, 0, 'g', 17);
            // The limits are inclusive: with tolerance 3, a difference of 3 stays OK and 3.1 is
            // NG.
            ng = ng || d > tolerance || d < -tolerance;
        }
        const QString expected = ng ? QStringLiteral("NG") : QStringLiteral("OK");
        if (table.text(r, Result) != expected)
            return QStringLiteral("row %1 has the result \"%2\" instead of %3")
                .arg(r)
                .arg(table.text(r, Result), expected);
    }
    return {};
}

} // namespace TableChecks
