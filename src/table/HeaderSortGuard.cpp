/*
 * Takes the blank body rows out before a header sort and puts them back after it; prepare must run
 * first, since finish appends the count it stored.
 */
#include "table/HeaderSortGuard.h"

#include "table/MeasureTable.h"

using namespace MeasureColumns;

bool HeaderSortGuard::prepare(MeasureTable& table, int column) {
    removedBlankRows_ = 0;
    if (column == Sel || !table.isDataRow(1))
        return false;
    removedBlankRows_ =
        table.removeBodyRowsIf([&](int r) { return r >= 2 && table.text(r, No).isEmpty(); });
    return true;
}

void HeaderSortGuard::finish(MeasureTable& table) {
    {
        const MeasureTable::ChangeBatch batch(table);
        for (int r = 1; r < table.rows(); ++r)
            table.setText(r, No, QString::number(r));
    }
    table.appendRows(removedBlankRows_);
    removedBlankRows_ = 0;
}
