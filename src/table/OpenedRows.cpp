#include "table/OpenedRows.h"

#include "documents/DataFileFormat.h"
#include "table/ToleranceEvaluation.h"

#include <algorithm>

namespace {
using namespace MeasureColumns;

// Empties a kept row as a freshly opened file expects it: no texts, no
// check box, a plain "Sort" cell.
void clearRow(MeasureRow& row) {
    for (TableCell& cell : row.cells) {
        cell.text.clear();
        cell.check = CellCheck::None;
    }
    row.readings = {};
    row.cells[Sort].textColor = ToleranceColors::Normal;
    row.cells[Sort].bold = false;
}

void fillRow(MeasureRow& row, int r, const DataFileContents::RowFields& fields) {
    row.cells[No].text = QString::number(r);
    row.cells[Sel].check = CellCheck::Unticked;
    for (int f = 0; f < DataFileContents::RowFieldCount; ++f)
        row.cells[size_t(Name + f)].text = fields[size_t(f)];
    // The file's texts stay as they are; their numbers are read here, once.
    row.readingsFromTexts();
    if (row.cells[Sort].text == QLatin1String("TYPE")) {
        row.cells[Sort].textColor = ToleranceColors::StandardSample;
        row.cells[Sort].bold = true;
    }
}
} // namespace

std::vector<MeasureRow> OpenedRows(const DataFileContents& contents,
                                   std::vector<MeasureRow> keptRows) {
    std::vector<MeasureRow> rows = std::move(keptRows);
    if (rows.empty())
        rows.push_back(MeasureRow::blank());
    const size_t records = contents.rows.size();
    // Room for the readings that follow, so that the first of them does not
    // move a large table to new storage.
    rows.reserve(std::max(rows.size(), records + 1 + std::max<size_t>(records / 4, 64)));
    while (rows.size() < records + 1)
        rows.push_back(MeasureRow::blank());
    for (size_t r = 1; r < rows.size(); ++r) {
        clearRow(rows[r]);
        if (r <= records)
            fillRow(rows[r], int(r), contents.rows[r - 1]);
    }
    EvaluateTolerance(rows, contents.tolerance);
    return rows;
}
