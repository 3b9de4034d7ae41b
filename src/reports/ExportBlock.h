#pragma once

#include <QList>
#include <QStringList>

class MeasureTable;

// What the export writes: one spreadsheet row per ticked table row, in
// table order, from spreadsheet row 2: A = running number, B = name, C..E =
// the three angle texts with "-" (no value) written as "\". Cells are typed
// entries, so numeric texts land as numbers.
struct ExportBlock {
    static constexpr int FirstRow = 2;
    static constexpr int Columns = 5;

    QList<int> tableRows;     // the exported table rows
    QList<QStringList> cells; // one entry per exported row, columns A..E

    int rowCount() const { return int(cells.size()); }
    int lastRow() const { return FirstRow + rowCount() - 1; }
    // "A2:E<k+1>": the bordered block.
    QString blockRange() const;

    static ExportBlock ofSelectedRows(const MeasureTable& table);
};

// Table rows 1 .. rows()-1 whose " SEL" box is ticked.
QList<int> SelectedTableRows(const MeasureTable& table);
