/*
 * Evaluates measurement rows against a standard sample. basisOf finds the first row below the
 * header whose Sort cell reads TYPE, and takes its three readings and the tolerance's leading
 * number. evaluateRow writes a row's three differences and its OK or NG. The whole-table path
 * clears colours and evaluates inside one editBodyColumns call, then stores the basis on the
 * table, stamped with the table's values version. EvaluateAppendedRow can then reuse that basis
 * for a single new row, as long as nothing else changed. SetStandardSample moves the TYPE mark and
 * evaluates again.
 */
#include "table/ToleranceEvaluation.h"

#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/ToleranceText.h"

#include <array>
#include <cmath>
#include <unordered_map>

using namespace MeasureColumns;

namespace {
// These literals are compared with cell texts and written into cells as they stand;
// QT_TRANSLATE_NOOP only marks them for the translation tools.
const QString TypeText = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "TYPE"));
const QString SampleText = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Sample"));
const QString NoValueText = QStringLiteral("-");

const QString& textOf(const std::vector<MeasureRow>& rows, int r, int c) {
    return rows[size_t(r)].cells[size_t(c)].text;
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
    // On a miss, the difference is formatted and its text read back. Later equal differences
    // return the same entry, whose QString copies share one buffer.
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

// Reading k goes to column Diff20 + k. A missing or non-finite reading gets "-"; it colours
// nothing and does not count toward NG, so a row without readings reads OK. Example: standard
// 10.0, reading 15.3, tolerance 5.2. The difference is written as 5.3, and 5.3 > 5.2, so the cell
// turns red and the row is NG.
void evaluateRow(MeasureRow& row, const std::array<double, 3>& standard, double tolerance,
                 DifferenceTexts& differences) {
    bool ng = false;
    for (int k = 0; k < 3; ++k) {
        TableCell& diff = row.cells[size_t(Diff20 + k)];
        const std::optional<double>& value = row.readings[size_t(k)];
        if (!value || !std::isfinite(*value)) {
            diff.text = NoValueText;
            continue;
        }
        const DifferenceTexts::Written& written = differences.of(*value - standard[size_t(k)]);
        diff.text = written.text;
        // Compared as written, so that a difference shown as 5.2 passes a
        // tolerance of 5.2 whatever binary remainder the subtraction left.
        const double d = written.asWritten;
        // The bound is inclusive: a difference of exactly plus or minus the tolerance passes. With
        // a tolerance of 0, any nonzero difference is NG. With a negative tolerance, every
        // evaluated difference is NG.
        if (d > tolerance || d < -tolerance) {
            diff.textColor = ToleranceColors::OutOfTolerance;
            ng = true;
        }
    }
    // The result cell is coloured only on NG. Both callers have already reset it to Normal with
    // clearEvaluation.
    TableCell& result = row.cells[Result];
    result.text = ng ? QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NG"))
                     : QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "OK"));
    if (ng)
        result.textColor = ToleranceColors::OutOfTolerance;
}

void clearEvaluation(MeasureRow& row) {
    for (int c = Diff20; c <= Result; ++c)
        row.cells[size_t(c)].textColor = ToleranceColors::Normal;
}

void writeNoEvaluation(MeasureRow& row) {
    for (int c = Diff20; c <= Result; ++c)
        row.cells[size_t(c)].text = NoValueText;
}

// The standard sample (the first row whose "Sort" reads "TYPE") and the
// tolerance an evaluation compares with.
template <typename RowAt>
EvaluationBasis basisOf(RowAt rowAt, int rowCount, const QString& toleranceText) {
    EvaluationBasis basis;
    basis.toleranceText = toleranceText;
    // Row 0 is the header, so the search starts at row 1. Rows with an empty No are examined too.
    int standardRow = 1;
    while (standardRow < rowCount && rowAt(standardRow).cells[Sort].text != TypeText)
        ++standardRow;
    basis.hasStandard = standardRow < rowCount;
    if (basis.hasStandard) {
        for (int k = 0; k < 3; ++k) {
            // A missing value ("-") counts as 0.
            const double v = rowAt(standardRow).readings[size_t(k)].value_or(0.0);
            // A non-finite reading also counts as 0, so no NaN or infinity reaches the
            // subtractions.
            basis.standard[size_t(k)] = std::isfinite(v) ? v : 0;
        }
    }
    basis.tolerance = CellNumbers::leadingNumber(toleranceText).value_or(0.0);
    return basis;
}

EvaluationBasis evaluateRows(std::vector<MeasureRow>& rows, const QString& toleranceText) {
    const int count = int(rows.size());
    for (int r = 1; r < count; ++r)
        clearEvaluation(rows[size_t(r)]);

    // A data row is one whose No cell has text.
    const auto isDataRow = [&](int r) { return !textOf(rows, r, No).isEmpty(); };
    EvaluationBasis basis =
        basisOf([&](int r) -> const MeasureRow& { return rows[size_t(r)]; }, count, toleranceText);
    if (!basis.hasStandard) {
        // This loop stops at the first row without a No. The evaluation below skips such rows and
        // goes on.
        for (int r = 1; r < count && isDataRow(r); ++r)
            writeNoEvaluation(rows[size_t(r)]);
        return basis;
    }
    DifferenceTexts differences;
    for (int r = 1; r < count; ++r)
        if (isDataRow(r))
            evaluateRow(rows[size_t(r)], basis.standard, basis.tolerance, differences);
    return basis;
}
} // namespace

void EvaluateTolerance(std::vector<MeasureRow>& rows, const QString& toleranceText) {
    evaluateRows(rows, toleranceText);
}

void EvaluateTolerance(MeasureTable& table, const QString& toleranceText) {
    EvaluationBasis basis;
    // Only columns Diff20 to Result are handed to the edit, the cells evaluateRows writes. The
    // basis is carried out of the lambda and stamped with the version read after the edit, so it
    // describes the table as now evaluated.
    table.editBodyColumns(Diff20, Result, [&](std::vector<MeasureRow>& rows) {
        basis = evaluateRows(rows, toleranceText);
    });
    basis.tableVersion = table.valuesVersion();
    table.setEvaluationBasis(std::move(basis));
}

void NoteEvaluated(MeasureTable& table, const QString& toleranceText) {
    // Only reads the table: finding the standard sample is one comparison a
    // row, against the evaluation itself.
    EvaluationBasis basis = basisOf([&](int r) -> const MeasureRow& { return table.row(r); },
                                    table.rows(), toleranceText);
    basis.tableVersion = table.valuesVersion();
    table.setEvaluationBasis(std::move(basis));
}

void EvaluateAppendedRow(MeasureTable& table, int row, const QString& toleranceText,
                         quint64 versionBeforeRow) {
    // The stored basis is reused only if it was recorded at exactly the version before this row
    // was filled, and for the same tolerance text. Any other edit since then, or a new tolerance
    // text, takes the whole-table path.
    const std::optional<EvaluationBasis>& basis = table.evaluationBasis();
    if (!basis || basis->tableVersion != versionBeforeRow ||
        basis->toleranceText != toleranceText) {
        EvaluateTolerance(table, toleranceText);
        return;
    }
    table.editRow(row, Diff20, Result, [&](MeasureRow& r) {
        clearEvaluation(r);
        if (!basis->hasStandard) {
            writeNoEvaluation(r);
            return;
        }
        // A fresh cache for one row, which holds at most three differences.
        DifferenceTexts differences;
        evaluateRow(r, basis->standard, basis->tolerance, differences);
    });
    // The copy gets a new version stamp, so the next appended row can take the one-row path again.
    EvaluationBasis next = *basis;
    next.tableVersion = table.valuesVersion();
    table.setEvaluationBasis(std::move(next));
}

bool SetStandardSample(MeasureTable& table, int row, const QString& toleranceText) {
    if (!table.isDataRow(row))
        return false;
    // The batch lives until the function returns, so the Sort edits and the re-evaluation all fall
    // inside it.
    const MeasureTable::ChangeBatch batch(table);
    // Only the first TYPE row is demoted. When `row` is that row, it is demoted here and marked
    // again below.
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
