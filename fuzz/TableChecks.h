#pragma once

#include <QString>

class MeasureTable;

namespace TableChecks {

// Whether every data row is evaluated against the standard sample (the
// first "TYPE" row): each difference as the values say ("-" without a
// value, a missing standard value counting as 0), each result "NG" exactly
// when a difference lies outside the tolerance. Without a standard sample
// there is nothing to check. Empty when it holds, otherwise what broke.
QString checkEvaluation(const MeasureTable& table, const QString& toleranceText);

// Whether two numbers agree to about 15 significant digits.
bool nearlyEqual(double a, double b);

} // namespace TableChecks
