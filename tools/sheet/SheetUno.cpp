/*
 * Converts and wraps values that the spreadsheet operations pass to and from the office: lengths
 * between points and 1/100 mm, paths into file URLs, cell values into protocol text, and cell
 * blocks into ranges of the first sheet's cells. The functions keep no state and do not call one
 * another; closeComponent ends a document's life and swallows any office exception it meets.
 */
#include "SheetUno.h"

#include "SheetError.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <osl/file.hxx>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace css;

namespace SheetUno {

beans::PropertyValue property(const char* name, const uno::Any& value) {
    beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// There are 2540/72 hundredths of a millimetre in a point, rounded to the nearest: 12 pt gives
// 423.33, stored as 423.
sal_Int32 pointsToHmm(double points) {
    return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}

// Not rounded, so a round trip can drift slightly: 423 gives 11.99 pt.
double hmmToPoints(sal_Int32 hmm) {
    return hmm * 72.0 / 2540.0;
}

OUString fileUrl(const std::string& path) {
    OUString url;
    // The path is made absolute against the current directory first, since the conversion wants an
    // absolute system path.
    if (osl::FileBase::getFileURLFromSystemPath(
            toOUString(std::filesystem::absolute(path).string()), url) != osl::FileBase::E_None)
        throw SheetError("The file name " + path + " cannot be used.");
    return url;
}

uno::Reference<table::XCellRange> rangeOf(const uno::Reference<sheet::XSpreadsheet>& sheet,
                                          const CellBlock& b) {
    return sheet->getCellRangeByPosition(b.firstColumn, b.firstRow, b.lastColumn, b.lastRow);
}

table::BorderLine2 thinLine() {
    table::BorderLine2 line;
    line.Color = 0;
    line.InnerLineWidth = 0;
    line.OuterLineWidth = 26;
    line.LineDistance = 0;
    line.LineStyle = table::BorderLineStyle::SOLID;
    line.LineWidth = 26;
    return line;
}

std::string describeAny(const uno::Any& value) {
    double number = 0;
    OUString text;
    // Numbers are tried before text; %.15g prints 3 as "3" and 0.1 as "0.1", and a value that is
    // neither number nor text gives an empty string.
    if (value >>= number) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", number);
        return buffer;
    }
    if (value >>= text)
        return toUtf8(text);
    return std::string();
}

void closeComponent(const uno::Reference<uno::XInterface>& component) {
    try {
        // close(true) hands ownership to the office; a component that cannot be closed is only
        // disposed.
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

} // namespace SheetUno
