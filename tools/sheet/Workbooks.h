#pragma once

#include "CellRef.h"
#include "CellValue.h"
#include "ReadyTemplates.h"
#include "SheetError.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class OfficeConnection;

struct PageMargins {
    double left = 0, right = 0, top = 0, bottom = 0; // points
};

// How a template or blank workbook looks; everything optional.
struct CellStyle {
    std::optional<std::string> font;
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<std::string> horizontal; // left, center, right
    std::optional<std::string> vertical;   // top, center, bottom
    std::optional<bool> wrap;
    std::optional<bool> shrink; // a text too long for its cell is drawn smaller
    std::optional<bool> merge;
    std::optional<uint32_t> color;         // text, 0xRRGGBB
    std::optional<uint32_t> background;    // 0xRRGGBB
    std::optional<std::string> bottomLine; // thin, medium, double
};

struct PageSetup {
    bool landscape = false;
    double leftMm = 20, rightMm = 20, topMm = 20, bottomMm = 20;
    bool centerHorizontally = false;
    bool fitToWidth = false; // scale the print to one page wide
    int titleRows = 0;       // rows 1..n repeated on every printed page
    // Footer texts; "&P" is the page number, "&N" the number of pages.
    std::string footerLeft, footerCenter, footerRight;
};

// The open workbooks of the office, addressed by a number that the
// protocol hands out. Every workbook is loaded hidden, as an untitled copy of
// its file (so the file itself is never written back, nor locked), with
// macros off.
class Workbooks {
public:
    explicit Workbooks(OfficeConnection& office) : office_(office) {}

    using Progress = std::function<void(int done, int total)>;

    int open(const std::string& path);
    int create();
    struct TemplateOpened {
        int workbook = 0;
        std::string how; // "opened", "created" or "created-unsaved"
        std::string note;
    };
    // Opens the template, or creates a blank workbook and saves it under the
    // template's name first. A copy of the template loaded ahead (see
    // prepareAhead()) is taken when it is still the file's.
    TemplateOpened openTemplate(const std::string& path);
    // Work left for after a request's answer: the office closes the
    // workbooks closed by the request and, when one was opened from a
    // template, loads the next copy of that template, so that the next
    // export need not wait for either.
    void afterAnswer();
    bool hasWorkAfterAnswer() const { return !closeLater_.empty(); }

    // Writes typed entries (as a user types them: "12.3" becomes a number,
    // "'12" the text 12) into the first sheet, the block's top left corner at
    // `at`, in blocks of rows.
    void write(int workbook, const CellBlock& at, const std::vector<std::vector<std::string>>& rows,
               const Progress& progress);
    // Writes numbers, texts and empty cells as they are, in blocks of rows,
    // the block's top left corner at `at`; entries among them are taken as
    // `write` takes them. Cells read back exactly as the same cells written
    // by `write` as typed entries ("95.3", "'12"), only without the office
    // reading every one of them as typed. The written rows get their optimal
    // height once at the end (as `write` gives rows of automatic height
    // after every part of the block); a fixed height of a written row is not
    // kept.
    void writeValues(int workbook, const CellBlock& at,
                     const std::vector<std::vector<CellValue>>& rows, const Progress& progress);
    // One format for many cells at once (a few calls, however many blocks).
    void setNumberFormat(int workbook, const std::vector<CellBlock>& blocks,
                         const std::string& format);
    // A thin continuous line on every edge of every cell of the block.
    void setBorders(int workbook, const CellBlock& block);
    // Rows first..last (zero-based), or every row of the sheet when
    // `everyRow` is set.
    void setRowHeight(int workbook, int firstRow, int lastRow, bool everyRow, double points);
    void setColumnWidth(int workbook, int firstColumn, int lastColumn, double points);
    void setStyle(int workbook, const CellBlock& block, const CellStyle& style);
    void setPage(int workbook, const PageSetup& page);
    // What the first sheet prints: only this block (its chart objects with
    // it), so that rows formatted beyond it add no pages.
    void setPrintArea(int workbook, const CellBlock& block);
    // Rows printed again at the top of every page that follows them
    // (nullopt: none).
    void setTitleRows(int workbook, const std::optional<RowSpan>& rows);
    void setSheetName(int workbook, const std::string& name);
    // Fixed document properties, so that a produced file does not change
    // from one run to the next.
    void setProperties(int workbook, const std::string& title, const std::string& subject);
    PageMargins margins(int workbook);
    // Cell contents as text, row by row (numbers in their shortest form).
    std::vector<std::vector<std::string>> read(int workbook, const CellBlock& block);

    // Saves a copy in the format that the extension asks for. The copy is
    // written beside the target under a temporary name, read back (the
    // block `verify`, when given, must hold what the workbook holds) and only
    // then renamed to the target, so a failed save leaves no partial file
    // and an existing file untouched. Returns the filter used.
    std::string saveAs(int workbook, const std::string& path,
                       const std::optional<CellBlock>& verify);
    void exportPdf(int workbook, const std::string& path);
    // The office's own conversion, for comparison: loads `source` with the
    // filter the office picks (a ".csv" as comma separated UTF-8, read the
    // en-US way) and stores it as `target` in the format of its extension,
    // with no read back.
    void convert(const std::string& source, const std::string& target);
    // Prints on the named printer; the office's answer for the printer is
    // read back first, since the office silently replaces an unknown name.
    std::string print(int workbook, const std::string& printer);
    void close(int workbook);
    void closeAll();

    css::uno::Reference<css::sheet::XSpreadsheetDocument> document(int workbook) const;
    css::uno::Reference<css::sheet::XSpreadsheet> firstSheet(int workbook) const;

    static std::string filterFor(const std::string& path);

private:
    int adopt(const css::uno::Reference<css::uno::XInterface>& component);
    // An untitled copy of the workbook file `path`; SheetError when the
    // file is not a workbook.
    css::uno::Reference<css::lang::XComponent> loadWorkbookCopy(const std::string& path);
    css::uno::Reference<css::lang::XComponent> load(const std::string& path, bool asCopy);
    // Reads the copy `saved` of the target `path` back: SheetError when it
    // is not a workbook or the block `verify` does not hold what the
    // workbook holds.
    void checkSavedCopy(int workbook, const std::string& saved, const std::string& path,
                        const std::string& filter, const std::optional<CellBlock>& verify);
    // Whether the cells of the .xls file `saved` are those of the workbook,
    // read from the file's bytes; false too when that reader cannot tell.
    bool savedCellsMatch(int workbook, const std::string& saved,
                         const std::optional<CellBlock>& verify);
    void readBackThroughOffice(int workbook, const std::string& saved, const std::string& path,
                               const std::optional<CellBlock>& verify);

    struct Entry {
        css::uno::Reference<css::sheet::XSpreadsheetDocument> document;
        int generation = 0;
        std::string templatePath; // when opened as a template
    };
    void closeInOffice(const Entry& entry);
    OfficeConnection& office_;
    std::map<int, Entry> workbooks_;
    int next_ = 1;
    int tempCounter_ = 0;
    ReadyTemplates ready_;
    std::vector<Entry> closeLater_; // closed by a request, not yet by the office
};
