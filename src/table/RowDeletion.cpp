/*
 * Removes rows at the user's request and keeps the data rows numbered from 1. When the standard
 * sample, whose "Sort" cell is "TYPE", is among the rows going, both functions first clear the
 * evaluation columns of the other rows. They then remove the rows and rewrite each numbered "NO."
 * cell to its new index.
 */
#include "table/RowDeletion.h"

#include "table/MeasureTable.h"
#include "table/ToleranceEvaluation.h"

using namespace MeasureColumns;

namespace {
const QString TypeText = QStringLiteral("TYPE");
const QString NoValueText = QStringLiteral("-");

// Without its standard sample no row has a difference or a result.
void dropEvaluation(MeasureTable& table, int lastRow) {
    if (lastRow < 1)
        return;
    // Recolours "Sort" through "Result" in every body row up to lastRow, then sets "-" from
    // "20°diff." to "Result".
    table.setTextColor(1, Sort, lastRow, Result, ToleranceColors::Normal);
    table.setText(1, Diff20, lastRow, Result, NoValueText);
}
} // namespace

int DeleteTickedRows(MeasureTable& table) {
    const MeasureTable::ChangeBatch batch(table);
    bool standardTicked = false;
    // Stops at the first ticked "TYPE" row, since one is enough.
    for (int r = 1; r < table.rows() && !standardTicked; ++r)
        standardTicked =
            table.check(r, Sel) == CellCheck::Ticked && table.text(r, Sort) == TypeText;
    if (standardTicked)
        dropEvaluation(table, table.rows() - 1);

    // One pass, whatever the number of ticked rows.
    const int removed =
        table.removeBodyRowsIf([&](int r) { return table.check(r, Sel) == CellCheck::Ticked; });

    // Only rows that have a number are renumbered. Example: with rows 1 to 5 and rows 2 and 4
    // ticked, the old rows 3 and 5 become "2" and "3".
    for (int r = 1; r < table.rows(); ++r)
        if (!table.text(r, No).isEmpty())
            table.setText(r, No, QString::number(r));
    if (table.rows() < InitialRows)
        table.appendRows(InitialRows - table.rows(), BodyRowHeightTwips);
    return removed;
}

bool DeleteDataRow(MeasureTable& table, int row) {
    if (!table.isDataRow(row))
        return false;
    const MeasureTable::ChangeBatch batch(table);
    if (table.text(row, Sort) == TypeText)
        dropEvaluation(table, table.firstBlankRow() - 1);
    table.removeRow(row);

    for (int r = 1; r < table.rows(); ++r) {
        // Data rows form one block from the top, so the first empty "NO." ends the renumbering.
        if (table.text(r, No).isEmpty())
            return true; // blank rows are left: the table keeps its size minus one
        table.setText(r, No, QString::number(r));
    }
    if (table.rows() < InitialRows)
        table.appendRow();
    return true;
}
