// Workbooks::writeValues: numbers and texts handed to the office as they are.

#include "Workbooks.h"

#include "EditingPause.h"
#include "RowParts.h"
#include "SheetUno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>

#include <algorithm>
#include <utility>

using namespace css;
using namespace SheetUno;

namespace {

// The entries of one part of the block, column by column: each run of
// entries one below the other is written with one call.
void writeEntries(const uno::Reference<sheet::XSpreadsheet>& sheet, int firstColumn, int firstRow,
                  std::vector<std::pair<int, int>> cells, // (column, row) inside the part
                  const std::vector<std::vector<CellValue>>& rows, int partRow) {
    std::sort(cells.begin(), cells.end());
    for (size_t i = 0; i < cells.size();) {
        size_t end = i + 1;
        while (end < cells.size() && cells[end].first == cells[i].first &&
               cells[end].second == cells[end - 1].second + 1)
            ++end;
        const int column = cells[i].first;
        const int top = cells[i].second;
        const int count = static_cast<int>(end - i);
        uno::Sequence<uno::Sequence<OUString>> entries(count);
        auto* out = entries.getArray();
        for (int k = 0; k < count; ++k) {
            const CellValue& value =
                rows[static_cast<size_t>(partRow + top + k)][static_cast<size_t>(column)];
            const OUString entry = toOUString(value.text);
            out[k] = uno::Sequence<OUString>(&entry, 1);
        }
        const CellBlock target{firstColumn + column, firstRow + top, firstColumn + column,
                               firstRow + top + count - 1};
        uno::Reference<sheet::XCellRangeFormula> formula(rangeOf(sheet, target),
                                                         uno::UNO_QUERY_THROW);
        formula->setFormulaArray(entries);
        i = end;
    }
}
// The numbers and texts of one part of the block; the entries among them
// are left empty and listed (column, row inside the part) for writeEntries.
uno::Sequence<uno::Sequence<uno::Any>> partValues(const std::vector<std::vector<CellValue>>& rows,
                                                  int first, int count, int columns,
                                                  std::vector<std::pair<int, int>>& entries) {
    // An empty text leaves the cell empty (a void would be #N/A).
    const uno::Any emptyText(OUString{});
    uno::Sequence<uno::Sequence<uno::Any>> block(count);
    auto* blockRows = block.getArray();
    for (int r = 0; r < count; ++r) {
        const auto& source = rows[static_cast<size_t>(first + r)];
        uno::Sequence<uno::Any> line(columns);
        auto* cells = line.getArray();
        std::fill(cells, cells + columns, emptyText);
        for (int c = 0; c < static_cast<int>(source.size()); ++c) {
            const CellValue& value = source[static_cast<size_t>(c)];
            switch (value.kind) {
            case CellValue::Kind::Empty:
                break;
            case CellValue::Kind::Number:
                cells[c] <<= value.number;
                break;
            case CellValue::Kind::Text:
                cells[c] <<= toOUString(value.text);
                break;
            case CellValue::Kind::Entry:
                entries.emplace_back(c, r);
                break;
            }
        }
        blockRows[r] = line;
    }
    return block;
}

// The office fits the height of every row to its cells after each part of
// the block, cell by cell, which costs more than writing the cells. Here
// that waits until the whole block is written, and then the written rows
// get their optimal height in one step.
class RowHeightsAtTheEnd {
public:
    RowHeightsAtTheEnd(const uno::Reference<sheet::XSpreadsheetDocument>& document,
                       uno::Reference<table::XCellRange> rows)
        : settings_(document, uno::UNO_QUERY_THROW), rows_(std::move(rows)) {
        settings_->getPropertyValue(AdjustHeight) >>= wasEnabled_;
        settings_->setPropertyValue(AdjustHeight, uno::Any(false));
    }
    ~RowHeightsAtTheEnd() {
        try {
            settings_->setPropertyValue(AdjustHeight, uno::Any(wasEnabled_));
        } catch (const uno::Exception&) {
        }
    }
    RowHeightsAtTheEnd(const RowHeightsAtTheEnd&) = delete;
    RowHeightsAtTheEnd& operator=(const RowHeightsAtTheEnd&) = delete;

    void fit() {
        settings_->setPropertyValue(AdjustHeight, uno::Any(wasEnabled_));
        if (!wasEnabled_)
            return;
        uno::Reference<table::XColumnRowRange> range(rows_, uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> heights(range->getRows(), uno::UNO_QUERY_THROW);
        heights->setPropertyValue("OptimalHeight", uno::Any(true));
    }

private:
    static inline const OUString AdjustHeight = "IsAdjustHeightEnabled";
    uno::Reference<beans::XPropertySet> settings_;
    uno::Reference<table::XCellRange> rows_;
    bool wasEnabled_ = true;
};

} // namespace

void Workbooks::writeValues(int workbook, const CellBlock& at,
                            const std::vector<std::vector<CellValue>>& rows,
                            const Progress& progress) {
    const uno::Reference<sheet::XSpreadsheet> sheet = firstSheet(workbook);
    const int total = static_cast<int>(rows.size());
    const int columns = RowParts::widest(rows);
    if (total == 0 || columns == 0)
        return;
    const EditingPause pause(document(workbook), EditingPause::Undo::Off);
    RowHeightsAtTheEnd heights(document(workbook),
                               rangeOf(sheet, CellBlock{at.firstColumn, at.firstRow, at.firstColumn,
                                                        at.firstRow + total - 1}));
    const auto writePart = [&](int first, int count, const CellBlock& target) {
        std::vector<std::pair<int, int>> entries;
        uno::Reference<sheet::XCellRangeData> data(rangeOf(sheet, target), uno::UNO_QUERY_THROW);
        data->setDataArray(partValues(rows, first, count, columns, entries));
        writeEntries(sheet, at.firstColumn, at.firstRow + first, std::move(entries), rows, first);
    };
    RowParts::write(at, total, columns, writePart, progress);
    heights.fit();
}
