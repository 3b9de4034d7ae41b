// The cell operations of Workbooks: typed entries, formats, borders, sizes.

#include "Workbooks.h"

#include "EditingPause.h"
#include "RowParts.h"
#include "SheetUno.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <algorithm>

using namespace css;
using namespace SheetUno;

namespace {

// Unknown names on either axis fall back to STANDARD rather than failing; an absent field leaves
// that axis of the cells untouched.
void setAlignment(const uno::Reference<beans::XPropertySet>& cells, const CellStyle& style) {
    if (style.horizontal) {
        table::CellHoriJustify h = table::CellHoriJustify_STANDARD;
        if (*style.horizontal == "left")
            h = table::CellHoriJustify_LEFT;
        else if (*style.horizontal == "center")
            h = table::CellHoriJustify_CENTER;
        else if (*style.horizontal == "right")
            h = table::CellHoriJustify_RIGHT;
        cells->setPropertyValue("HoriJustify", uno::Any(h));
    }
    if (style.vertical) {
        sal_Int32 v = table::CellVertJustify2::STANDARD;
        if (*style.vertical == "top")
            v = table::CellVertJustify2::TOP;
        else if (*style.vertical == "center")
            v = table::CellVertJustify2::CENTER;
        else if (*style.vertical == "bottom")
            v = table::CellVertJustify2::BOTTOM;
        cells->setPropertyValue("VertJustify", uno::Any(v));
    }
}
} // namespace

void Workbooks::write(int workbook, const CellBlock& at,
                      const std::vector<std::vector<std::string>>& rows, const Progress& progress) {
    const uno::Reference<sheet::XSpreadsheet> sheet = firstSheet(workbook);
    const int total = static_cast<int>(rows.size());
    // The block is written as a rectangle as wide as its widest row: rows of 2 and 4 cells write a
    // range 4 columns wide.
    const int columns = RowParts::widest(rows);
    if (total == 0 || columns == 0)
        return;
    // The pause is held across every part, so the whole block is written under it, not just one
    // part.
    const EditingPause pause(document(workbook), EditingPause::Undo::Keep);
    const auto writePart = [&](int first, int count, const CellBlock& target) {
        uno::Sequence<uno::Sequence<OUString>> block(count);
        auto* blockRows = block.getArray();
        for (int r = 0; r < count; ++r) {
            const auto& source = rows[static_cast<size_t>(first + r)];
            // Cells past the end of a shorter row stay empty strings, so each line has exactly
            // `columns` entries to match the width of the target range.
            uno::Sequence<OUString> line(columns);
            auto* cells = line.getArray();
            for (int c = 0; c < columns && c < static_cast<int>(source.size()); ++c)
                cells[c] = toOUString(source[static_cast<size_t>(c)]);
            blockRows[r] = line;
        }
        // target spans `count` rows by `columns` columns, the same shape as `block`; each string
        // goes in as formula text, as if typed into the cell.
        uno::Reference<sheet::XCellRangeFormula> formula(rangeOf(sheet, target),
                                                         uno::UNO_QUERY_THROW);
        formula->setFormulaArray(block);
    };
    RowParts::write(at, total, columns, writePart, progress);
}

std::vector<std::vector<std::string>> Workbooks::read(int workbook, const CellBlock& block) {
    uno::Reference<sheet::XCellRangeData> data(rangeOf(firstSheet(workbook), block),
                                               uno::UNO_QUERY_THROW);
    // The whole block is read in one call; each value becomes text through describeAny, so 2.5
    // comes back as "2.5".
    const uno::Sequence<uno::Sequence<uno::Any>> values = data->getDataArray();
    std::vector<std::vector<std::string>> out;
    for (const auto& row : values) {
        std::vector<std::string> line;
        for (const uno::Any& value : row)
            line.push_back(describeAny(value));
        out.push_back(std::move(line));
    }
    return out;
}

void Workbooks::setNumberFormat(int workbook, const std::vector<CellBlock>& blocks,
                                const std::string& format) {
    const uno::Reference<sheet::XSpreadsheetDocument> doc = document(workbook);
    uno::Reference<util::XNumberFormatsSupplier> supplier(doc, uno::UNO_QUERY_THROW);
    const uno::Reference<util::XNumberFormats> formats = supplier->getNumberFormats();
    // The format code is interpreted with en-US conventions, whatever the office's own locale is.
    const lang::Locale english("en", "US", "");
    sal_Int32 key = formats->queryKey(toOUString(format), english, false);
    // queryKey gives a negative key when the code is not yet in the document, and addNew then
    // registers it.
    if (key < 0)
        key = formats->addNew(toOUString(format), english);
    // The key is registered before this check, so an empty block list still adds the format to the
    // document.
    if (blocks.empty())
        return;

    const uno::Reference<sheet::XSpreadsheet> sheet = firstSheet(workbook);
    uno::Sequence<table::CellRangeAddress> addresses(static_cast<sal_Int32>(blocks.size()));
    auto* a = addresses.getArray();
    // Each block's address is collected so that one SheetCellRanges container can take the format
    // in a single property call.
    for (const CellBlock& b : blocks) {
        uno::Reference<sheet::XCellRangeAddressable> addressable(rangeOf(sheet, b),
                                                                 uno::UNO_QUERY_THROW);
        *a++ = addressable->getRangeAddress();
    }
    uno::Reference<lang::XMultiServiceFactory> factory(doc, uno::UNO_QUERY_THROW);
    uno::Reference<sheet::XSheetCellRangeContainer> ranges(
        factory->createInstance("com.sun.star.sheet.SheetCellRanges"), uno::UNO_QUERY_THROW);
    // false keeps the blocks as given instead of merging them into larger ranges.
    ranges->addRangeAddresses(addresses, false);
    uno::Reference<beans::XPropertySet> cells(ranges, uno::UNO_QUERY_THROW);
    cells->setPropertyValue("NumberFormat", uno::Any(key));
}

void Workbooks::setBorders(int workbook, const CellBlock& block) {
    table::TableBorder2 border;
    // Outer and inner lines are all set and marked valid, so every cell of the block gets a thin
    // grid; the distance is marked invalid and left as it was.
    border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = thinLine();
    border.HorizontalLine = border.VerticalLine = thinLine();
    border.IsTopLineValid = border.IsBottomLineValid = true;
    border.IsLeftLineValid = border.IsRightLineValid = true;
    border.IsHorizontalLineValid = border.IsVerticalLineValid = true;
    border.Distance = 0;
    border.IsDistanceValid = false;
    uno::Reference<beans::XPropertySet> cells(rangeOf(firstSheet(workbook), block),
                                              uno::UNO_QUERY_THROW);
    cells->setPropertyValue("TableBorder2", uno::Any(border));
}

void Workbooks::setRowHeight(int workbook, int firstRow, int lastRow, bool everyRow,
                             double points) {
    const uno::Reference<sheet::XSpreadsheet> sheet = firstSheet(workbook);
    uno::Reference<table::XColumnRowRange> range;
    // everyRow takes every row of the sheet; otherwise a one-column range from firstRow to lastRow
    // stands for those rows. A height of 15 pt is stored as 529 (1/100 mm).
    if (everyRow)
        range.set(sheet, uno::UNO_QUERY_THROW);
    else
        range.set(rangeOf(sheet, CellBlock{0, firstRow, 0, lastRow}), uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> rows(range->getRows(), uno::UNO_QUERY_THROW);
    rows->setPropertyValue("Height", uno::Any(pointsToHmm(points)));
}

void Workbooks::setColumnWidth(int workbook, int firstColumn, int lastColumn, double points) {
    // Only row 0 is in the range; its columns carry the width for the whole of each column from
    // firstColumn to lastColumn.
    uno::Reference<table::XColumnRowRange> range(
        rangeOf(firstSheet(workbook), CellBlock{firstColumn, 0, lastColumn, 0}),
        uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> columns(range->getColumns(), uno::UNO_QUERY_THROW);
    columns->setPropertyValue("Width", uno::Any(pointsToHmm(points)));
}

void Workbooks::setStyle(int workbook, const CellBlock& block, const CellStyle& style) {
    const uno::Reference<table::XCellRange> range = rangeOf(firstSheet(workbook), block);
    uno::Reference<beans::XPropertySet> cells(range, uno::UNO_QUERY_THROW);
    // Every style field is optional and only the ones present are set; font name, size and weight
    // are also set for Asian text so both scripts match.
    if (style.font) {
        cells->setPropertyValue("CharFontName", uno::Any(toOUString(*style.font)));
        cells->setPropertyValue("CharFontNameAsian", uno::Any(toOUString(*style.font)));
    }
    if (style.size) {
        cells->setPropertyValue("CharHeight", uno::Any(static_cast<float>(*style.size)));
        cells->setPropertyValue("CharHeightAsian", uno::Any(static_cast<float>(*style.size)));
    }
    if (style.bold) {
        // A bold of false sets NORMAL explicitly instead of leaving the weight as it was.
        const float weight = *style.bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL;
        cells->setPropertyValue("CharWeight", uno::Any(weight));
        cells->setPropertyValue("CharWeightAsian", uno::Any(weight));
    }
    if (style.italic)
        cells->setPropertyValue(
            "CharPosture", uno::Any(*style.italic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE));
    if (style.color)
        cells->setPropertyValue("CharColor", uno::Any(static_cast<sal_Int32>(*style.color)));
    if (style.background)
        cells->setPropertyValue("CellBackColor",
                                uno::Any(static_cast<sal_Int32>(*style.background)));
    setAlignment(cells, style);
    if (style.wrap)
        cells->setPropertyValue("IsTextWrapped", uno::Any(*style.wrap));
    if (style.shrink)
        cells->setPropertyValue("ShrinkToFit", uno::Any(*style.shrink));
    // Any name other than "medium" or "double" keeps the thin line; "medium" widens it to 53
    // (about 1.5 pt), and "double" switches the style to DOUBLE with a total width of 53.
    if (style.bottomLine) {
        table::BorderLine2 line = thinLine();
        if (*style.bottomLine == "medium")
            line.OuterLineWidth = line.LineWidth = 53;
        else if (*style.bottomLine == "double") {
            line.LineStyle = table::BorderLineStyle::DOUBLE;
            line.LineWidth = 53;
        }
        cells->setPropertyValue("BottomBorder", uno::Any(line));
    }
    // merge(true) joins the block into one cell and merge(false) splits it; merging comes last,
    // after every format has reached every cell of the block.
    if (style.merge) {
        uno::Reference<util::XMergeable> mergeable(range, uno::UNO_QUERY_THROW);
        mergeable->merge(*style.merge);
    }
}
