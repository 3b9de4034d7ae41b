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

const QString& textOf(const std::vector<MeasureRow>& rows, int r, int c) {
    return rows[size_t(r)].cells[size_t(c)].text;
}

TableCell& cellOf(std::vector<MeasureRow>& rows, int r, int c) {
    return rows[size_t(r)].cells[size_t(c)];
}

int findStandardSample(const std::vector<MeasureRow>& rows) {
    for (int r = 1; r < int(rows.size()); ++r)
        if (textOf(rows, r, Sort) == TypeText)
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

void evaluateRow(std::vector<MeasureRow>& rows, int r, const std::array<double, 3>& standard,
                 double tolerance, DifferenceTexts& differences) {
    bool ng = false;
    for (int k = 0; k < 3; ++k) {
        TableCell& diff = cellOf(rows, r, Diff20 + k);
        const std::optional<double> value = CellNumbers::reading(textOf(rows, r, Value20 + k));
        if (!value || !std::isfinite(*value)) {
            diff.text = NoValueText;
            continue;
        }
        const DifferenceTexts::Written& written = differences.of(*value - standard[size_t(k)]);
        diff.text = written.text;
        // Compared as written, so that a difference shown as 5.2 passes a
        // tolerance of 5.2 whatever binary remainder the subtraction left.
        const double d = written.asWritten;
        if (d > tolerance || d < -tolerance) {
            diff.textColor = ToleranceColors::OutOfTolerance;
            ng = true;
        }
    }
    TableCell& result = cellOf(rows, r, Result);
    result.text = ng ? QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NG"))
                     : QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "OK"));
    if (ng)
        result.textColor = ToleranceColors::OutOfTolerance;
}
} // namespace

void EvaluateTolerance(std::vector<MeasureRow>& rows, const QString& toleranceText) {
    const int count = int(rows.size());
    for (int r = 1; r < count; ++r)
        for (int c = Diff20; c <= Result; ++c)
            cellOf(rows, r, c).textColor = ToleranceColors::Normal;

    const auto isDataRow = [&](int r) { return !textOf(rows, r, No).isEmpty(); };
    const int standardRow = findStandardSample(rows);
    if (standardRow < 0) {
        for (int r = 1; r < count && isDataRow(r); ++r)
            for (int c = Diff20; c <= Result; ++c)
                cellOf(rows, r, c).text = NoValueText;
        return;
    }
    std::array<double, 3> standard{};
    for (int k = 0; k < 3; ++k) {
        // A missing value ("-") counts as 0.
        standard[size_t(k)] =
            CellNumbers::leadingNumber(textOf(rows, standardRow, Value20 + k)).value_or(0.0);
        if (!std::isfinite(standard[size_t(k)]))
            standard[size_t(k)] = 0;
    }
    const double tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);
    DifferenceTexts differences;
    for (int r = 1; r < count; ++r)
        if (isDataRow(r))
            evaluateRow(rows, r, standard, tolerance, differences);
}

void EvaluateTolerance(MeasureTable& table, const QString& toleranceText) {
    table.editBodyColumns(Diff20, Result, [&](std::vector<MeasureRow>& rows) {
        EvaluateTolerance(rows, toleranceText);
    });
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
