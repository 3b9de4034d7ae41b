/*
 * Handles the current-row highlight and the " SEL" tick boxes, touching body rows only, since row
 * 0 is the header.
 */
#include "table/RowSelection.h"

#include "table/MeasureTable.h"

using namespace MeasureColumns;

void HighlightRow(MeasureTable& table, int row) {
    const MeasureTable::ChangeBatch batch(table);
    const int last = table.rows() - 1;
    table.setBackground(1, Sel, last, Result, RowColors::Plain);
    // For row 0, a negative row or a row past the end, every body row is left plain.
    if (row >= 1 && row <= last)
        table.setBackground(row, Sel, row, Result, RowColors::CurrentRow);
}

bool ToggleTick(MeasureTable& table, int row) {
    if (!table.isDataRow(row))
        return false;
    table.setCheck(row, Sel,
                   table.check(row, Sel) == CellCheck::Ticked ? CellCheck::Unticked
                                                              : CellCheck::Ticked);
    return true;
}

void TickAllDataRows(MeasureTable& table, bool ticked) {
    // With no data rows, firstBlankRow() is 1, lastData is 0 and nothing is changed.
    const int lastData = table.firstBlankRow() - 1;
    if (lastData >= 1)
        table.setCheck(1, Sel, lastData, Sel, ticked ? CellCheck::Ticked : CellCheck::Unticked);
}

bool HasTickedRow(const MeasureTable& table) {
    // Scans every body row, blank ones included.
    for (int r = 1; r < table.rows(); ++r)
        if (table.check(r, Sel) == CellCheck::Ticked)
            return true;
    return false;
}
