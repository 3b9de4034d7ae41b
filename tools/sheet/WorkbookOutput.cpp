// What leaves the office: saved files, PDF files, printed pages.

#include "Workbooks.h"

#include "OfficeConnection.h"
#include "PrintJobWatcher.h"
#include "SheetUno.h"
#include "TargetFile.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/view/XPrintJobBroadcaster.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace css;
using namespace SheetUno;
namespace fs = std::filesystem;

namespace {
// Only the final extension is taken and lowercased. For example, "Report.V2.XLSX" gives ".xlsx",
// and a name without a dot gives an empty string.
std::string lowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}
} // namespace

// saveAs(), convert() and openTemplate() pick their export filter here, so an extension differing
// only in case chooses the same filter.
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
    TargetFile::checkWritable(path);
    const std::string filter = filterFor(path);
    // Only the .xls filter gets the size check, because the other two formats have no such small
    // limits.
    if (filter == "MS Excel 97") {
        // The office would cut the sheet off at the format's limits and say nothing.
        uno::Reference<sheet::XSheetCellCursor> cursor = firstSheet(workbook)->createCursor();
        uno::Reference<sheet::XUsedAreaCursor> used(cursor, uno::UNO_QUERY_THROW);
        // gotoEndOfUsedArea(false) moves the cursor onto the last used cell, so its zero-based
        // address holds the highest used row and column. For example, data down to row index 70000
        // gives EndRow 70000, which is at least 65536, so the save is refused.
        used->gotoEndOfUsedArea(false);
        uno::Reference<sheet::XCellRangeAddressable> end(cursor, uno::UNO_QUERY_THROW);
        const table::CellRangeAddress last = end->getRangeAddress();
        if (last.EndRow >= 65536 || last.EndColumn >= 256)
            throw SheetError("An .xls file holds at most 65,536 rows and 256 columns; this "
                             "workbook has " +
                             std::to_string(last.EndRow + 1) +
                             " rows. Save it under a name ending .xlsx or .ods.");
    }
    // Each save gets a new counter value for its temporary name. The target itself changes only in
    // moveIntoPlace(), after the read-back.
    TargetFile temp(path, ++tempCounter_);
    try {
        uno::Reference<frame::XStorable> storable(doc, uno::UNO_QUERY_THROW);
        // storeToURL writes a copy and leaves the document's own location unchanged, so later
        // saves start from the same document.
        storable->storeToURL(
            fileUrl(temp.temporaryPath()),
            sequenceOf<beans::PropertyValue>({property("FilterName", uno::Any(toOUString(filter))),
                                              property("Overwrite", uno::Any(true))}));
    } catch (const io::IOException& e) {
        // Only IOException is reworded; other exceptions propagate. An empty office message ends
        // the sentence with a period.
        throw SheetError("The file " + path + " cannot be written" +
                         (e.Message.isEmpty() ? std::string(".") : ": " + toUtf8(e.Message)));
    }

    // checkSavedCopy() throws on any mismatch, which skips moveIntoPlace() and leaves an existing
    // target as it was.
    checkSavedCopy(workbook, temp.temporaryPath(), path, filter, verify);
    temp.moveIntoPlace();
    // The caller learns which format was written, for example "calc8" for an ".ods" name.
    return filter;
}

void Workbooks::convert(const std::string& source, const std::string& target) {
    std::error_code ec;
    // With the error_code overload, an unreadable path counts as not a regular file and gets the
    // same message.
    if (!fs::is_regular_file(source, ec))
        throw SheetError("The file " + source + " does not exist.");
    // Without a FilterName the office detects the source type itself; only CSV gets an explicit
    // import filter.
    std::vector<beans::PropertyValue> args{property("Hidden", uno::Any(true))};
    if (lowerExtension(source) == ".csv") {
        // Comma, double quote, UTF-8 (76), from line 1, en-US (1033).
        args.push_back(property("FilterName", uno::Any(OUString("Text - txt - csv (StarCalc)"))));
        args.push_back(property("FilterOptions", uno::Any(OUString("44,34,76,1,,1033"))));
    }
    uno::Reference<frame::XComponentLoader> loader(office_.desktop(), uno::UNO_QUERY_THROW);
    const uno::Reference<lang::XComponent> component = loader->loadComponentFromURL(
        fileUrl(source), "_blank", 0,
        uno::Sequence<beans::PropertyValue>(args.data(), static_cast<sal_Int32>(args.size())));
    if (!component.is())
        throw SheetError("The file " + source + " cannot be opened.");
    // Any failure while storing closes the loaded document before rethrowing, so no hidden
    // document stays open in the office.
    try {
        uno::Reference<frame::XStorable> storable(component, uno::UNO_QUERY_THROW);
        // convert() writes straight to the target, with no temporary file and no read-back.
        storable->storeToURL(fileUrl(target),
                             sequenceOf<beans::PropertyValue>(
                                 {property("FilterName", uno::Any(toOUString(filterFor(target)))),
                                  property("Overwrite", uno::Any(true))}));
    } catch (...) {
        closeComponent(component);
        throw;
    }
    closeComponent(component);
}

void Workbooks::exportPdf(int workbook, const std::string& path) {
    const uno::Reference<sheet::XSpreadsheetDocument> doc = document(workbook);
    TargetFile::checkWritable(path);
    // Same temporary-file pattern as saveAs(), but with a size check instead of a read-back.
    TargetFile temp(path, ++tempCounter_);
    try {
        uno::Reference<frame::XStorable> storable(doc, uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(temp.temporaryPath()),
                             sequenceOf<beans::PropertyValue>(
                                 {property("FilterName", uno::Any(OUString("calc_pdf_Export"))),
                                  property("Overwrite", uno::Any(true))}));
    } catch (const io::IOException& e) {
        throw SheetError("The PDF file " + path + " cannot be written" +
                         (e.Message.isEmpty() ? std::string(".") : ": " + toUtf8(e.Message)));
    }
    std::error_code ec;
    // If the temporary file is missing, file_size sets ec, so a missing file is reported like a
    // zero-byte one.
    if (fs::file_size(temp.temporaryPath(), ec) == 0 || ec)
        throw SheetError("LibreOffice wrote an empty PDF file.");
    temp.moveIntoPlace();
}

std::string Workbooks::print(int workbook, const std::string& printer) {
    uno::Reference<view::XPrintable> printable(document(workbook), uno::UNO_QUERY_THROW);
    // The office may quietly fall back to another printer, so the name it actually set is read
    // back and compared.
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

    // The UNO reference listener owns the watcher, so the raw pointer is used only while listener
    // is alive.
    PrintJobWatcher* const watcher = new PrintJobWatcher;
    const uno::Reference<view::XPrintJobListener> listener(watcher);
    // UNO_QUERY lets a document without a broadcaster print anyway, just without listening for job
    // events.
    uno::Reference<view::XPrintJobBroadcaster> broadcaster(printable, uno::UNO_QUERY);
    if (broadcaster.is())
        broadcaster->addPrintJobListener(listener);
    // Wait=true makes print() return only after the office has handled the job, so the watcher is
    // asked afterwards.
    printable->print(sequenceOf<beans::PropertyValue>({property("Wait", uno::Any(true))}));
    const auto state = watcher->finalState(std::chrono::seconds(5));
    if (broadcaster.is())
        broadcaster->removePrintJobListener(listener);
    // A missing final state counts as success; only an aborted job, a failed job or failed
    // spooling throws.
    if (state &&
        (*state == view::PrintableState_JOB_ABORTED || *state == view::PrintableState_JOB_FAILED ||
         *state == view::PrintableState_JOB_SPOOLING_FAILED))
        throw SheetError("LibreOffice could not print on \"" + printer + "\".");
    // The returned name is the one the office confirmed, which equals the request at this point.
    return toUtf8(chosen);
}
