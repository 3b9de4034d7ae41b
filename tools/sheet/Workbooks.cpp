/*
 * Keeps the open spreadsheet documents in a table keyed by integer ids, and tags each entry with
 * the office generation current when it was adopted. document() refuses an id whose generation is
 * stale or whose office is disconnected. Files come in through load(), which checks the file and
 * opens it hidden with no macros and no link updates. loadWorkbookCopy() then rejects text
 * imports, and adopt() registers the result. close() only queues an entry. afterAnswer() later
 * closes the queued documents and asks ready_ to prepare a fresh copy of the last closed template,
 * which openTemplate() can take instead of loading the file again.
 */
#include "Workbooks.h"

#include "OfficeConnection.h"
#include "SheetUno.h"
#include "TargetFile.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <utility>

using namespace css;
using namespace SheetUno;
namespace fs = std::filesystem;

// ---- opening ---------------------------------------------------------------

uno::Reference<lang::XComponent> Workbooks::load(const std::string& path, bool asCopy) {
    // The error_code overloads turn filesystem failures into false results, so each case below
    // becomes a SheetError instead of a filesystem exception.
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw SheetError("The file " + path + " does not exist.");
    // access() checks that this process may read the file, which is_regular_file alone does not
    // show.
    if (!fs::is_regular_file(path, ec) || ::access(path.c_str(), R_OK) != 0)
        throw SheetError("The file " + path + " cannot be read.");
    // A zero-byte file is refused here, before the office tries to guess a format for it.
    if (fs::file_size(path, ec) == 0)
        throw SheetError("The file " + path + " is empty, not a workbook.");

    uno::Reference<frame::XComponentLoader> loader(office_.desktop(), uno::UNO_QUERY_THROW);
    // asCopy picks AsTemplate, so the document opens as an untitled copy whose store cannot
    // overwrite the source; otherwise it opens ReadOnly, as the read-back path needs.
    const uno::Sequence<beans::PropertyValue> args = sequenceOf<beans::PropertyValue>({
        property("Hidden", uno::Any(true)),
        property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)),
        property(asCopy ? "AsTemplate" : "ReadOnly", uno::Any(true)),
    });
    uno::Reference<lang::XComponent> component;
    // Runtime exceptions, disposed ones included, pass through unchanged. Only other UNO
    // exceptions become a SheetError that carries the office's message.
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

// adopt() owns the component from here on: one that is not a spreadsheet document is closed before
// the throw. Ids come from next_++, so this object never hands out the same id twice.
int Workbooks::adopt(const uno::Reference<uno::XInterface>& component) {
    uno::Reference<sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY);
    if (!document.is()) {
        closeComponent(component);
        throw SheetError("not a workbook");
    }
    const int id = next_++;
    // The generation stored here lets document() notice later that the office restarted and the
    // reference is dead.
    workbooks_[id] = Entry{document, office_.generation(), {}};
    return id;
}

namespace {
// The import filter that the office chose for a loaded document.
std::string filterOf(const uno::Reference<uno::XInterface>& component) {
    // A component without a model yields an empty name, which isTextImport does not list, so the
    // check falls to the spreadsheet query.
    uno::Reference<frame::XModel> model(component, uno::UNO_QUERY);
    if (!model.is())
        return std::string();
    OUString filter;
    for (const beans::PropertyValue& p : model->getArgs()) {
        if (p.Name == "FilterName")
            p.Value >>= filter;
    }
    return toUtf8(filter);
}

// Imports that turn any text into a sheet: a file read this way is not a
// workbook, whatever its name says.
bool isTextImport(const std::string& filter) {
    static const char* const text[] = {"Text - txt - csv (StarCalc)",
                                       "HTML (StarCalc)",
                                       "calc_HTML_WebQuery",
                                       "Rich Text Format (StarCalc)",
                                       "SYLK",
                                       "DIF"};
    // std::find compares each listed const char* with the std::string by value, so only an exact
    // and case-sensitive filter name matches.
    return std::find(std::begin(text), std::end(text), filter) != std::end(text);
}
} // namespace

uno::Reference<lang::XComponent> Workbooks::loadWorkbookCopy(const std::string& path) {
    const uno::Reference<lang::XComponent> component = load(path, true);
    // A file opened through a text filter is refused even if it became a spreadsheet document. For
    // example, a ".xlsx" name whose content is really comma-separated text is refused here.
    if (isTextImport(filterOf(component)) ||
        !uno::Reference<sheet::XSpreadsheetDocument>(component, uno::UNO_QUERY).is()) {
        closeComponent(component);
        throw SheetError("The file " + path + " is not a workbook.");
    }
    return component;
}

int Workbooks::open(const std::string& path) {
    return adopt(loadWorkbookCopy(path));
}

// The factory URL makes a new empty spreadsheet document, loaded hidden like opened files.
int Workbooks::create() {
    uno::Reference<frame::XComponentLoader> loader(office_.desktop(), uno::UNO_QUERY_THROW);
    const auto args = sequenceOf<beans::PropertyValue>({property("Hidden", uno::Any(true))});
    return adopt(loader->loadComponentFromURL("private:factory/scalc", "_blank", 0, args));
}

Workbooks::TemplateOpened Workbooks::openTemplate(const std::string& path) {
    TemplateOpened result;
    std::error_code ec;
    // A dangling symlink fails exists() but passes is_symlink(), so it takes the open path, where
    // load() reports it missing, instead of a new file being written through the link.
    if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
        const uno::Reference<lang::XComponent> ready = ready_.take(path, office_.generation());
        // A copy prepared by afterAnswer() is adopted when take() returns a live reference;
        // otherwise the file is loaded now.
        result.workbook = ready.is() ? adopt(ready) : open(path);
        // The remembered path lets close() and afterAnswer() prepare the next copy of this
        // template.
        workbooks_[result.workbook].templatePath = path;
        result.how = "opened";
        return result;
    }
    result.workbook = create();
    // If saving the new template fails with a SheetError or an IOException, the new workbook stays
    // open. The result then says "created-unsaved" and carries the reason as its note.
    try {
        TargetFile::checkWritable(path);
        TargetFile temp(path, ++tempCounter_);
        uno::Reference<frame::XStorable> storable(document(result.workbook), uno::UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(temp.temporaryPath()),
                             sequenceOf<beans::PropertyValue>(
                                 {property("FilterName", uno::Any(toOUString(filterFor(path)))),
                                  property("Overwrite", uno::Any(true))}));
        temp.moveIntoPlace();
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
    // A stale generation or a lost connection means the office this reference came from is gone.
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

// ---- closing ---------------------------------------------------------------

void Workbooks::close(int workbook) {
    // An unknown id is ignored, so closing the same workbook twice does nothing.
    const auto it = workbooks_.find(workbook);
    if (it == workbooks_.end())
        return;
    // Gone for the requests at once; the office closes it after the answer.
    closeLater_.push_back(it->second);
    workbooks_.erase(it);
}

void Workbooks::closeAll() {
    // std::exchange empties the members first, and the loops then run over the moved-out
    // containers.
    for (const auto& [id, entry] : std::exchange(workbooks_, {}))
        closeInOffice(entry);
    for (const Entry& entry : std::exchange(closeLater_, {}))
        closeInOffice(entry);
    ready_.closeAll(office_.isConnected() ? office_.generation() : -1);
}

// Entries from an earlier generation belong to an office that no longer exists, so there is
// nothing to close for them.
void Workbooks::closeInOffice(const Entry& entry) {
    if (entry.generation == office_.generation() && office_.isConnected())
        closeComponent(entry.document);
}

void Workbooks::afterAnswer() {
    // When several queued entries had a template, the last one in the queue wins, and only that
    // template gets a prepared copy.
    std::string nextTemplate;
    for (const Entry& entry : std::exchange(closeLater_, {})) {
        closeInOffice(entry);
        if (!entry.templatePath.empty())
            nextTemplate = entry.templatePath;
    }
    if (nextTemplate.empty() || !office_.isConnected())
        return;
    // The prepared copy goes through loadWorkbookCopy(), so it passes the same checks as one
    // loaded by open().
    ready_.prepare(nextTemplate, office_.generation(),
                   [this](const std::string& file) { return loadWorkbookCopy(file); });
}
