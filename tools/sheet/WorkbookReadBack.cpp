// Workbooks::checkSavedCopy: a saved copy is read back before it takes the
// target's place.

#include "Workbooks.h"

#include "BiffSheet.h"
#include "FileBytes.h"
#include "SheetUno.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>

#include <algorithm>

using namespace css;
using namespace SheetUno;

namespace {

using Cells = uno::Sequence<uno::Sequence<uno::Any>>;

// Returns the block's values row by row, each cell as an Any holding a number or a text.
Cells cellsOf(const uno::Reference<sheet::XSpreadsheet>& sheet, const CellBlock& block) {
    uno::Reference<sheet::XCellRangeData> data(rangeOf(sheet, block), uno::UNO_QUERY_THROW);
    return data->getDataArray();
}

// Numbers must match exactly, with no tolerance. Texts are compared UTF-16 unit by unit.
bool sameCell(const uno::Any& expected, const BiffCell& found) {
    double number = 0;
    OUString text;
    if (expected >>= number)
        return found.kind == BiffCell::Kind::Number && found.number == number;
    // A value that is neither number nor text cannot be confirmed here, which sends the check on
    // to the office read-back.
    if (!(expected >>= text))
        return false;
    // The office gives an empty cell as an empty text.
    if (text.isEmpty() && found.kind == BiffCell::Kind::Empty)
        return true;
    // The lengths are compared first, so std::equal never runs past the end of the shorter text.
    return found.kind == BiffCell::Kind::Text &&
           static_cast<size_t>(text.getLength()) == found.text.size() &&
           std::equal(found.text.begin(), found.text.end(), text.getStr(),
                      [](char16_t a, sal_Unicode b) { return a == b; });
}

} // namespace

// false means "not confirmed", not "different". The caller then lets the office decide.
bool Workbooks::savedCellsMatch(int workbook, const std::string& saved,
                                const std::optional<CellBlock>& verify) {
    const std::optional<std::string> bytes = fileBytes(saved);
    if (!bytes)
        return false;
    BiffSheet::Block block;
    // Without a verify block, the default Block is passed and only the parse has to succeed.
    if (verify)
        block = {verify->firstRow, verify->firstColumn, verify->rows(), verify->columns()};
    const auto found = BiffSheet::read(*bytes, block);
    if (!found)
        return false;
    if (!verify)
        return true;
    const Cells expected = cellsOf(firstSheet(workbook), *verify);
    // A row or column count that differs from the requested block is treated as not confirmed.
    if (expected.getLength() != block.rows)
        return false;
    for (sal_Int32 r = 0; r < expected.getLength(); ++r) {
        const auto& row = expected[r];
        const auto& foundRow = (*found)[static_cast<size_t>(r)];
        if (row.getLength() != block.columns)
            return false;
        for (sal_Int32 c = 0; c < row.getLength(); ++c) {
            if (!sameCell(row[c], foundRow[static_cast<size_t>(c)]))
                return false;
        }
    }
    return true;
}

// Opens the saved file read-only (asCopy false) and compares the verify block with the open
// workbook. The copy is closed on every path.
void Workbooks::readBackThroughOffice(int workbook, const std::string& saved,
                                      const std::string& path,
                                      const std::optional<CellBlock>& verify) {
    const uno::Reference<lang::XComponent> copy = load(saved, false);
    try {
        // UNO_QUERY instead of UNO_QUERY_THROW, so a non-spreadsheet result gets the error message
        // below.
        uno::Reference<sheet::XSpreadsheetDocument> reread(copy, uno::UNO_QUERY);
        if (!reread.is())
            throw SheetError("The saved file " + path + " did not read back as a workbook.");
        if (verify) {
            uno::Reference<container::XIndexAccess> sheets(reread->getSheets(),
                                                           uno::UNO_QUERY_THROW);
            uno::Reference<sheet::XSpreadsheet> sheet(sheets->getByIndex(0), uno::UNO_QUERY_THROW);
            const Cells expected = cellsOf(firstSheet(workbook), *verify);
            const Cells found = cellsOf(sheet, *verify);
            // The loops follow the expected values, and a shorter found array counts as a
            // mismatch. For example, a mismatch at r=1, c=2 in a block starting at column 3, row 5
            // reports the cell at column 5, row 6.
            for (sal_Int32 r = 0; r < expected.getLength(); ++r) {
                for (sal_Int32 c = 0; c < expected[r].getLength(); ++c) {
                    if (r >= found.getLength() || c >= found[r].getLength() ||
                        expected[r][c] != found[r][c]) {
                        const CellBlock cell{verify->firstColumn + c, verify->firstRow + r,
                                             verify->firstColumn + c, verify->firstRow + r};
                        throw SheetError("The saved file " + path +
                                         " did not read back as written (cell " +
                                         CellRef::format(cell) + ": \"" +
                                         describeAny(expected[r][c]) + "\" became \"" +
                                         (r < found.getLength() && c < found[r].getLength()
                                              ? describeAny(found[r][c])
                                              : std::string()) +
                                         "\").");
                    }
                }
            }
        }
    } catch (...) {
        // Closing before rethrowing keeps a failed check from leaving a hidden document open.
        closeComponent(copy);
        throw;
    }
    closeComponent(copy);
}

// Without a verify block, both paths only prove that the saved file reads back as a workbook.
void Workbooks::checkSavedCopy(int workbook, const std::string& saved, const std::string& path,
                               const std::string& filter, const std::optional<CellBlock>& verify) {
    // An .xls copy is read from its bytes: cheap, and it proves the cells
    // are in the file. Anything that reader does not confirm (another
    // format, a cell it cannot take a value from, a difference) is read back
    // by the office, whose answer stands.
    if (filter == "MS Excel 97" && savedCellsMatch(workbook, saved, verify))
        return;
    readBackThroughOffice(workbook, saved, path, verify);
}
