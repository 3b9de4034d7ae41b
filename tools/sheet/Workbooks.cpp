#include "Workbooks.h"

#include "OfficeConnection.h"
#include "Uno.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XMergeableCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/DateTime.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/view/PrintableState.hpp>
#include <com/sun/star/view/XPrintJobBroadcaster.hpp>
#include <com/sun/star/view/XPrintJobListener.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unistd.h>

using namespace css;
namespace fs = std::filesystem;

namespace {

constexpr int WriteChunkRows = 1000;

beans::PropertyValue property(const char* name, const uno::Any& value) {
    beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// Lengths: the office counts 1/100 mm, the program points.
sal_Int32 pointsToHmm(double points) {
    return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}
double hmmToPoints(sal_Int32 hmm) {
    return hmm * 72.0 / 2540.0;
}

OUString fileUrl(const std::string& path) {
    OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(fs::absolute(path).string()), url) !=
        osl::FileBase::E_None)
        throw SheetError("The file name " + path + " cannot be used.");
    return url;
}

std::string lowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

uno::Reference<table::XCellRange> rangeOf(const uno::Reference<sheet::XSpreadsheet>& sheet,
                                          const CellBlock& b) {
    return sheet->getCellRangeByPosition(b.firstColumn, b.firstRow, b.lastColumn, b.lastRow);
}

table::BorderLine2 thinLine() {
    table::BorderLine2 line;
    line.Color = 0;
    line.InnerLineWidth = 0;
    line.OuterLineWidth = 26; // 0.75 pt: "thin" in a saved workbook
    line.LineDistance = 0;
    line.LineStyle = table::BorderLineStyle::SOLID;
    line.LineWidth = 26;
    return line;
}

std::string describeAny(const uno::Any& value) {
    double number = 0;
    OUString text;
    if (value >>= number) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", number);
        return buffer;
    }
    if (value >>= text)
        return toUtf8(text);
    return std::string();
}

// Records how a print job ends; the office calls it from its own thread.
class PrintJobWatcher : public cppu::WeakImplHelper1<view::XPrintJobListener> {
public:
    void SAL_CALL printJobEvent(const view::PrintJobEvent& event) override {
        std::lock_guard lock(mutex_);
        last_ = event.State;
        seen_ = true;
        changed_.notify_all();
    }
    void SAL_CALL disposing(const lang::EventObject&) override {}

    // The last state, waiting a little for a final one.
    std::optional<view::PrintableState> finalState(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [this] { return seen_ && isFinal(last_); });
        if (!seen_)
            return std::nullopt;
        return last_;
    }

private:
    static bool isFinal(view::PrintableState s) {
        return s == view::PrintableState_JOB_COMPLETED || s == view::PrintableState_JOB_SPOOLED ||
               s == view::PrintableState_JOB_ABORTED || s == view::PrintableState_JOB_FAILED ||
               s == view::PrintableState_JOB_SPOOLING_FAILED;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    view::PrintableState last_ = view::PrintableState_JOB_STARTED;
    bool seen_ = false;
};

// A file written beside its target under a temporary name; removed unless
// it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(const std::string& target, int counter) {
        const fs::path t = fs::absolute(target);
        path_ = (t.parent_path() / (".~tavrin-" + std::to_string(getpid()) + "-" +
                                    std::to_string(counter) + "-" + t.filename().string()))
                    .string();
    }
    ~TemporaryFile() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void moveTo(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw SheetError("The file " + target + " cannot be written: " + std::strerror(errno) +
                             ".");
        path_.clear();
    }

private:
    std::string path_;
};

// Says plainly why a file cannot be written, before the office tries.
void checkWritable(const std::string& target) {
    const fs::path t = fs::absolute(target);
    const fs::path folder = t.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw SheetError("The folder " + folder.string() + " does not exist.");
    if (fs::is_directory(t, ec))
        throw SheetError(t.string() + " is a folder, not a file.");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw SheetError("The folder " + folder.string() + " is not writable.");
    if (fs::exists(t, ec) && ::access(t.c_str(), W_OK) != 0)
        throw SheetError("The file " + t.string() + " is read-only.");
}

void closeComponent(const uno::Reference<uno::XInterface>& component) {
    try {
        uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
        if (closeable.is()) {
            closeable->close(true);
            return;
        }
        uno::Reference<lang::XComponent> c(component, uno::UNO_QUERY);
        if (c.is())
            c->dispose();
    } catch (const uno::Exception&) {
        // closing a document that is going away anyway
    }
}

} // namespace

// ---- opening ---------------------------------------------------------------

uno::Reference<lang::XComponent> Workbooks::load(const std::string& path, bool asCopy) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw SheetError("The file " + path + " does not exist.");
    if (!fs::is_regular_file(path, ec) || ::access(path.c_str(), R_OK) != 0)
        throw SheetError("The file " + path + " cannot be read.");
    if (fs::file_size(path, ec) == 0)
        throw SheetError("The file " + path + " is empty, not a workbook.");

    uno::Reference<frame::XComponentLoader> loader(office_.desktop(), uno::UNO_QUERY_THROW);
    const uno::Sequence<beans::PropertyValue> args = sequenceOf<beans::PropertyValue>({
        property("Hidden", uno::Any(true)),
        property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)),
        property(asCopy ? "AsTemplate" : "ReadOnly", uno::Any(true)),
    });
    uno::Reference<lang::XComponent> component;
    try {
        component = loader->loadComponentFromURL(fileUrl(path), "_blank", 0, args);
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::RuntimeException&) {
        throw;
    } catch (const uno::Exception& e) {
        throw SheetError("The file " + path + " cannot be opened: " + toUtf8(e.Message));
    }
    if (!component.is())
        throw SheetError("The file " + path + " cannot be opened as a workbook.");
    return component;
}

int Workbooks::adopt(const uno::Reference<uno::XInterface>& component) {
    uno::Reference<sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY);
    if (!document.is()) {
        closeComponent(component);
        throw SheetError("not a workbook");
    }
    const int id = next_++;
    workbooks_[id] = Entry{document, office_.generation()};
    return id;
}

int Workbooks::open(const std::string& path) {
    const uno::Reference<lang::XComponent> component = load(path, true);
    try {
        return adopt(component);
    } catch (const SheetError&) {
        throw SheetError("The file " + path + " is not a workbook.");
    }
}

int Workbooks::create() {
    uno::Reference<frame::XComponentLoader> loader(office_.desktop(), uno::UNO_QUERY_THROW);
    const auto args = sequenceOf<beans::PropertyValue>({property("Hidden", uno::Any(true))});
    return adopt(loader->loadComponentFromURL("private:factory/scalc", "_blank", 0, args));
}

Workbooks::TemplateOpened Workbooks::openTemplate(const std::string& path) {
    TemplateOpened result;
    std::error_code ec;
    if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
        result.workbook = open(path);
        result.how = "opened";
        return result;
    }
    result.workbook = create();
    try {
        checkWritable(path);
        TemporaryFile temp(path, ++tempCounter_);
        uno::Reference<frame::XStorable> storable(document(result.workbook), uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(temp.path()),
                             sequenceOf<beans::PropertyValue>({property("FilterName", uno::Any(toOUString(filterFor(path)))),
                              property("Overwrite", uno::Any(true))}));
        temp.moveTo(path);
        result.how = "created";
    } catch (const SheetError& e) {
        result.how = "created-unsaved";
        result.note = e.what();
    } catch (const io::IOException& e) {
        result.how = "created-unsaved";
        result.note = "The template " + path + " cannot be written: " + toUtf8(e.Message);
    }
    return result;
}

// ---- access ----------------------------------------------------------------

uno::Reference<sheet::XSpreadsheetDocument> Workbooks::document(int workbook) const {
    const auto it = workbooks_.find(workbook);
    if (it == workbooks_.end())
        throw SheetError("No workbook " + std::to_string(workbook) + " is open.");
    if (it->second.generation != office_.generation() || !office_.isConnected())
        throw SheetError("The workbook was lost: LibreOffice stopped meanwhile.");
    return it->second.document;
}

uno::Reference<sheet::XSpreadsheet> Workbooks::firstSheet(int workbook) const {
    uno::Reference<container::XIndexAccess> sheets(document(workbook)->getSheets(),
                                                   uno::UNO_QUERY_THROW);
    if (sheets->getCount() < 1)
        throw SheetError("The workbook has no worksheet.");
    return uno::Reference<sheet::XSpreadsheet>(sheets->getByIndex(0), uno::UNO_QUERY_THROW);
}

// ---- cells -----------------------------------------------------------------

void Workbooks::write(int workbook, const CellBlock& at,
                      const std::vector<std::vector<std::string>>& rows, const Progress& progress) {
    const uno::Reference<sheet::XSpreadsheet> sheet = firstSheet(workbook);
    const int total = static_cast<int>(rows.size());
    int columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    if (total == 0 || columns == 0)
        return;
    for (int first = 0; first < total; first += WriteChunkRows) {
        const int count = std::min(WriteChunkRows, total - first);
        uno::Sequence<uno::Sequence<OUString>> block(count);
        auto* blockRows = block.getArray();
        for (int r = 0; r < count; ++r) {
            const auto& source = rows[static_cast<size_t>(first + r)];
            uno::Sequence<OUString> line(columns);
            auto* cells = line.getArray();
            for (int c = 0; c < columns && c < static_cast<int>(source.size()); ++c)
                cells[c] = toOUString(source[static_cast<size_t>(c)]);
            blockRows[r] = line;
        }
        const CellBlock target{at.firstColumn, at.firstRow + first, at.firstColumn + columns - 1,
                               at.firstRow + first + count - 1};
        uno::Reference<sheet::XCellRangeFormula> formula(rangeOf(sheet, target),
                                                         uno::UNO_QUERY_THROW);
        formula->setFormulaArray(block);
        if (progress)
            progress(first + count, total);
    }
}

std::vector<std::vector<std::string>> Workbooks::read(int workbook, const CellBlock& block) {
    uno::Reference<sheet::XCellRangeData> data(rangeOf(firstSheet(workbook), block),
                                               uno::UNO_QUERY_THROW);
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

void Workbooks::setNumberFormat(int workbook, const CellBlock& block, const std::string& format) {
    uno::Reference<util::XNumberFormatsSupplier> supplier(document(workbook),
                                                          uno::UNO_QUERY_THROW);
    const uno::Reference<util::XNumberFormats> formats = supplier->getNumberFormats();
    const lang::Locale english("en", "US", "");
    sal_Int32 key = formats->queryKey(toOUString(format), english, false);
    if (key < 0)
        key = formats->addNew(toOUString(format), english);
    uno::Reference<beans::XPropertySet> cells(rangeOf(firstSheet(workbook), block),
                                              uno::UNO_QUERY_THROW);
    cells->setPropertyValue("NumberFormat", uno::Any(key));
}

void Workbooks::setBorders(int workbook, const CellBlock& block) {
    table::TableBorder2 border;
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
    if (everyRow)
        range.set(sheet, uno::UNO_QUERY_THROW);
    else
        range.set(rangeOf(sheet, CellBlock{0, firstRow, 0, lastRow}), uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> rows(range->getRows(), uno::UNO_QUERY_THROW);
    rows->setPropertyValue("Height", uno::Any(pointsToHmm(points)));
}

void Workbooks::setColumnWidth(int workbook, int firstColumn, int lastColumn, double points) {
    uno::Reference<table::XColumnRowRange> range(
        rangeOf(firstSheet(workbook), CellBlock{firstColumn, 0, lastColumn, 0}),
        uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> columns(range->getColumns(), uno::UNO_QUERY_THROW);
    columns->setPropertyValue("Width", uno::Any(pointsToHmm(points)));
}

void Workbooks::setStyle(int workbook, const CellBlock& block, const CellStyle& style) {
    const uno::Reference<table::XCellRange> range = rangeOf(firstSheet(workbook), block);
    uno::Reference<beans::XPropertySet> cells(range, uno::UNO_QUERY_THROW);
    if (style.font) {
        cells->setPropertyValue("CharFontName", uno::Any(toOUString(*style.font)));
        cells->setPropertyValue("CharFontNameAsian", uno::Any(toOUString(*style.font)));
    }
    if (style.size) {
        cells->setPropertyValue("CharHeight", uno::Any(static_cast<float>(*style.size)));
        cells->setPropertyValue("CharHeightAsian", uno::Any(static_cast<float>(*style.size)));
    }
    if (style.bold) {
        const float weight = *style.bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL;
        cells->setPropertyValue("CharWeight", uno::Any(weight));
        cells->setPropertyValue("CharWeightAsian", uno::Any(weight));
    }
    if (style.italic)
        cells->setPropertyValue("CharPosture", uno::Any(*style.italic ? awt::FontSlant_ITALIC
                                                                       : awt::FontSlant_NONE));
    if (style.color)
        cells->setPropertyValue("CharColor", uno::Any(static_cast<sal_Int32>(*style.color)));
    if (style.background)
        cells->setPropertyValue("CellBackColor",
                                uno::Any(static_cast<sal_Int32>(*style.background)));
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
    if (style.wrap)
        cells->setPropertyValue("IsTextWrapped", uno::Any(*style.wrap));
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
    if (style.merge) {
        uno::Reference<util::XMergeable> mergeable(range, uno::UNO_QUERY_THROW);
        mergeable->merge(*style.merge);
    }
}

// ---- page ------------------------------------------------------------------

namespace {
uno::Reference<beans::XPropertySet> pageStyleOf(const uno::Reference<sheet::XSpreadsheetDocument>& doc,
                                                const uno::Reference<sheet::XSpreadsheet>& sheet) {
    uno::Reference<beans::XPropertySet> sheetProps(sheet, uno::UNO_QUERY_THROW);
    OUString styleName;
    sheetProps->getPropertyValue("PageStyle") >>= styleName;
    uno::Reference<style::XStyleFamiliesSupplier> families(doc, uno::UNO_QUERY_THROW);
    uno::Reference<container::XNameAccess> pageStyles(
        families->getStyleFamilies()->getByName("PageStyles"), uno::UNO_QUERY_THROW);
    return uno::Reference<beans::XPropertySet>(pageStyles->getByName(styleName),
                                               uno::UNO_QUERY_THROW);
}
} // namespace

PageMargins Workbooks::margins(int workbook) {
    const uno::Reference<beans::XPropertySet> page =
        pageStyleOf(document(workbook), firstSheet(workbook));
    sal_Int32 left = 0, right = 0, top = 0, bottom = 0;
    page->getPropertyValue("LeftMargin") >>= left;
    page->getPropertyValue("RightMargin") >>= right;
    page->getPropertyValue("TopMargin") >>= top;
    page->getPropertyValue("BottomMargin") >>= bottom;
    return PageMargins{hmmToPoints(left), hmmToPoints(right), hmmToPoints(top),
                       hmmToPoints(bottom)};
}

void Workbooks::setPage(int workbook, const PageSetup& setup) {
    const uno::Reference<beans::XPropertySet> page =
        pageStyleOf(document(workbook), firstSheet(workbook));
    const sal_Int32 shortSide = 21000, longSide = 29700; // A4
    page->setPropertyValue("IsLandscape", uno::Any(setup.landscape));
    page->setPropertyValue("Width", uno::Any(setup.landscape ? longSide : shortSide));
    page->setPropertyValue("Height", uno::Any(setup.landscape ? shortSide : longSide));
    page->setPropertyValue("LeftMargin", uno::Any(static_cast<sal_Int32>(setup.leftMm * 100)));
    page->setPropertyValue("RightMargin", uno::Any(static_cast<sal_Int32>(setup.rightMm * 100)));
    page->setPropertyValue("TopMargin", uno::Any(static_cast<sal_Int32>(setup.topMm * 100)));
    page->setPropertyValue("BottomMargin",
                           uno::Any(static_cast<sal_Int32>(setup.bottomMm * 100)));
    page->setPropertyValue("CenterHorizontally", uno::Any(setup.centerHorizontally));
    page->setPropertyValue("HeaderIsOn", uno::Any(false));
    page->setPropertyValue("FooterIsOn", uno::Any(!setup.footer.empty()));
    if (!setup.footer.empty()) {
        uno::Reference<sheet::XHeaderFooterContent> footer(
            page->getPropertyValue("RightPageFooterContent"), uno::UNO_QUERY_THROW);
        footer->getLeftText()->setString("");
        footer->getRightText()->setString("");
        footer->getCenterText()->setString(toOUString(setup.footer));
        page->setPropertyValue("RightPageFooterContent", uno::Any(footer));
    }
}

void Workbooks::setSheetName(int workbook, const std::string& name) {
    uno::Reference<container::XNamed> named(firstSheet(workbook), uno::UNO_QUERY_THROW);
    named->setName(toOUString(name));
}

void Workbooks::setProperties(int workbook, const std::string& title, const std::string& subject) {
    uno::Reference<document::XDocumentPropertiesSupplier> supplier(document(workbook),
                                                                   uno::UNO_QUERY_THROW);
    const uno::Reference<document::XDocumentProperties> props =
        supplier->getDocumentProperties();
    util::DateTime fixed;
    fixed.Year = 2024;
    fixed.Month = 1;
    fixed.Day = 1;
    props->setTitle(toOUString(title));
    props->setSubject(toOUString(subject));
    props->setAuthor("Tavrin");
    props->setModifiedBy("Tavrin");
    props->setGenerator("Tavrin");
    props->setCreationDate(fixed);
    props->setModificationDate(fixed);
    props->setPrintDate(util::DateTime());
    props->setEditingCycles(1);
    props->setEditingDuration(0);
}

// ---- saving, printing, closing ----------------------------------------------

std::string Workbooks::filterFor(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".xlsx")
        return "Calc MS Excel 2007 XML";
    if (ext == ".ods")
        return "calc8";
    return "MS Excel 97"; // ".xls", and any other name: as the save dialog offers
}

std::string Workbooks::saveAs(int workbook, const std::string& path,
                              const std::optional<CellBlock>& verify) {
    const uno::Reference<sheet::XSpreadsheetDocument> doc = document(workbook);
    checkWritable(path);
    const std::string filter = filterFor(path);
    TemporaryFile temp(path, ++tempCounter_);
    try {
        uno::Reference<frame::XStorable> storable(doc, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(temp.path()),
                             sequenceOf<beans::PropertyValue>({property("FilterName", uno::Any(toOUString(filter))),
                              property("Overwrite", uno::Any(true))}));
    } catch (const io::IOException& e) {
        throw SheetError("The file " + path + " cannot be written" +
                         (e.Message.isEmpty() ? std::string(".") : ": " + toUtf8(e.Message)));
    }

    // Read the copy back before it takes the target's place.
    const uno::Reference<lang::XComponent> copy = load(temp.path(), false);
    try {
        uno::Reference<sheet::XSpreadsheetDocument> reread(copy, uno::UNO_QUERY);
        if (!reread.is())
            throw SheetError("The saved file " + path + " did not read back as a workbook.");
        if (verify) {
            uno::Reference<container::XIndexAccess> sheets(reread->getSheets(),
                                                           uno::UNO_QUERY_THROW);
            uno::Reference<sheet::XSpreadsheet> sheet(sheets->getByIndex(0), uno::UNO_QUERY_THROW);
            uno::Reference<sheet::XCellRangeData> written(rangeOf(firstSheet(workbook), *verify),
                                                          uno::UNO_QUERY_THROW);
            uno::Reference<sheet::XCellRangeData> back(rangeOf(sheet, *verify),
                                                       uno::UNO_QUERY_THROW);
            const auto expected = written->getDataArray();
            const auto found = back->getDataArray();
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
        closeComponent(copy);
        throw;
    }
    closeComponent(copy);
    temp.moveTo(path);
    return filter;
}

void Workbooks::exportPdf(int workbook, const std::string& path) {
    const uno::Reference<sheet::XSpreadsheetDocument> doc = document(workbook);
    checkWritable(path);
    TemporaryFile temp(path, ++tempCounter_);
    try {
        uno::Reference<frame::XStorable> storable(doc, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(temp.path()),
                             sequenceOf<beans::PropertyValue>({property("FilterName", uno::Any(OUString("calc_pdf_Export"))),
                              property("Overwrite", uno::Any(true))}));
    } catch (const io::IOException& e) {
        throw SheetError("The PDF file " + path + " cannot be written" +
                         (e.Message.isEmpty() ? std::string(".") : ": " + toUtf8(e.Message)));
    }
    std::error_code ec;
    if (fs::file_size(temp.path(), ec) == 0 || ec)
        throw SheetError("LibreOffice wrote an empty PDF file.");
    temp.moveTo(path);
}

std::string Workbooks::print(int workbook, const std::string& printer) {
    uno::Reference<view::XPrintable> printable(document(workbook), uno::UNO_QUERY_THROW);
    printable->setPrinter(
        sequenceOf<beans::PropertyValue>({property("Name", uno::Any(toOUString(printer)))}));
    OUString chosen;
    for (const beans::PropertyValue& p : printable->getPrinter()) {
        if (p.Name == "Name")
            p.Value >>= chosen;
    }
    if (toUtf8(chosen) != printer)
        throw SheetError("The printer \"" + printer + "\" is not available to LibreOffice" +
                         (chosen.isEmpty() ? std::string(".")
                                           : " (it offered \"" + toUtf8(chosen) + "\" instead)."));

    PrintJobWatcher* const watcher = new PrintJobWatcher;
    const uno::Reference<view::XPrintJobListener> listener(watcher);
    uno::Reference<view::XPrintJobBroadcaster> broadcaster(printable, uno::UNO_QUERY);
    if (broadcaster.is())
        broadcaster->addPrintJobListener(listener);
    printable->print(sequenceOf<beans::PropertyValue>({property("Wait", uno::Any(true))}));
    const auto state = watcher->finalState(std::chrono::seconds(5));
    if (broadcaster.is())
        broadcaster->removePrintJobListener(listener);
    if (state && (*state == view::PrintableState_JOB_ABORTED ||
                  *state == view::PrintableState_JOB_FAILED ||
                  *state == view::PrintableState_JOB_SPOOLING_FAILED))
        throw SheetError("LibreOffice could not print on \"" + printer + "\".");
    return toUtf8(chosen);
}

void Workbooks::close(int workbook) {
    const auto it = workbooks_.find(workbook);
    if (it == workbooks_.end())
        return;
    const Entry entry = it->second;
    workbooks_.erase(it);
    if (entry.generation == office_.generation() && office_.isConnected())
        closeComponent(entry.document);
}

void Workbooks::closeAll() {
    while (!workbooks_.empty())
        close(workbooks_.begin()->first);
}
