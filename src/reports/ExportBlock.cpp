/*
 * Builds the export's cell block: each table row from 1 on with a ticked Sel box becomes one
 * spreadsheet row, numbered from 1, with its name and the three angle texts.
 */
#include "reports/ExportBlock.h"

#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "workbook/WorkbookRequests.h"

namespace {
const QString NoValue = QStringLiteral("-");
const QString ExportedNoValue = QStringLiteral("\\");
} // namespace

QList<int> SelectedTableRows(const MeasureTable& table) {
    QList<int> rows;
    // Row 0 is never exported.
    for (int r = 1; r < table.rows(); ++r) {
        if (table.check(r, MeasureColumns::Sel) == CellCheck::Ticked)
            rows.append(r);
    }
    return rows;
}

QString ExportBlock::blockRange() const {
    return WorkbookRequests::range(0, FirstRow, Columns - 1, lastRow());
}

ExportBlock ExportBlock::ofSelectedRows(const MeasureTable& table) {
    ExportBlock block;
    block.tableRows = SelectedTableRows(table);
    int j = 1;
    for (const int r : std::as_const(block.tableRows)) {
        QStringList row{QString::number(j++),
                        WorkbookRequests::typedEntry(table.text(r, MeasureColumns::Name))};
        for (int c = MeasureColumns::Value20; c <= MeasureColumns::Value85; ++c) {
            const QString& text = table.text(r, c);
            // "-" is written as "\" as it stands; every other text goes through typedEntry, so
            // numeric texts land as numbers.
            row.append(text == NoValue ? ExportedNoValue : WorkbookRequests::typedEntry(text));
        }
        block.cells.append(row);
    }
    return block;
}
