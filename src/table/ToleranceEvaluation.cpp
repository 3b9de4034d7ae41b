#include "table/ToleranceEvaluation.h"

#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/ToleranceText.h"

#include <array>
#include <cmath>
#include <unordered_map>

using namespace MeasureColumns;

namespace {
const QString TypeText = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "TYPE"));
const QString SampleText = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Sample"));
const QString NoValueText = QStringLiteral("-");

int findStandardSample(const MeasureTable& table) {
    for (int r = 0; r < table.rows(); ++r)
        if (table.text(r, Sort) == TypeText)
            return r;
    return -1;
}

// The difference texts of one evaluation by difference. Readings have few
// decimals, so a large table repeats the same differences over and over:
// each is written and read back once, and equal cells share one string.
class DifferenceTexts {
public:
    struct Written {
        QString text;
        double asWritten = 0; // the text read back as a number
    };
    const Written& of(double difference) {
        auto found = written_.find(difference);
        if (found == written_.end()) {
            QString text = DifferenceText(difference);
            const double asWritten = CellNumbers::signedLeadingNumber(text).value_or(0.0);
            found = written_.emplace(difference, Written{std::move(text), asWritten}).first;
        }
        return found->second;
    }

private:
    std::unordered_map<double, Written> written_;
};

void evaluateRow(MeasureTable& table, int r, const std::array<double, 3>& standard,
                 double tolerance, DifferenceTexts& differences) {
    bool ng = false;
    for (int k = 0; k < 3; ++k) {
        const int diffColumn = Diff20 + k;
        const std::optional<double> value = table.reading(r, k);
        if (!value || !std::isfinite(*value)) {
            table.setText(r, diffColumn, NoValueText);
            continue;
        }
        const DifferenceTexts::Written& written = differences.of(*value - standard[size_t(k)]);
        table.setText(r, diffColumn, written.text);
        // Compared as written, so that a difference shown as 5.2 passes a
        // tolerance of 5.2 whatever binary remainder the subtraction left.
        const double d = written.asWritten;
        if (d > tolerance || d < -tolerance) {
            table.setTextColor(r, diffColumn, ToleranceColors::OutOfTolerance);
            ng = true;
        }
    }
    table.setText(r, Result,
                  ng ? QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NG"))
                     : QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "OK")));
    if (ng)
        table.setTextColor(r, Result, ToleranceColors::OutOfTolerance);
}
} // namespace

void EvaluateTolerance(MeasureTable& table, const QString& toleranceText) {
    const MeasureTable::ChangeBatch batch(table);
    const int standardRow = findStandardSample(table);
    const int last = table.rows() - 1;
    table.setTextColor(1, Diff20, last, Result, ToleranceColors::Normal);

    if (standardRow < 0) {
        table.setText(1, Diff20, table.firstBlankRow() - 1, Result, NoValueText);
        return;
    }
    std::array<double, 3> standard{};
    for (int k = 0; k < 3; ++k) {
        // A missing value ("-") counts as 0.
        standard[size_t(k)] =
            CellNumbers::leadingNumber(table.text(standardRow, Value20 + k)).value_or(0.0);
        if (!std::isfinite(standard[size_t(k)]))
            standard[size_t(k)] = 0;
    }
    const double tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);
    DifferenceTexts differences;
    for (int r = 1; r <= last; ++r)
        if (table.isDataRow(r))
            evaluateRow(table, r, standard, tolerance, differences);
}

bool SetStandardSample(MeasureTable& table, int row, const QString& toleranceText) {
    if (!table.isDataRow(row))
        return false;
    const MeasureTable::ChangeBatch batch(table);
    for (int r = 1; r < table.rows(); ++r) {
        if (table.text(r, Sort) == TypeText) {
            table.setTextColor(r, Sort, ToleranceColors::Normal);
            table.setBold(r, Sort, false);
            table.setText(r, Sort, SampleText);
            break;
        }
    }
    table.setTextColor(row, Sort, ToleranceColors::StandardSample);
    table.setBold(row, Sort, true);
    table.setText(row, Sort, TypeText);
    EvaluateTolerance(table, toleranceText);
    return true;
}
