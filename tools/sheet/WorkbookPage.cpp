// The page and document operations of Workbooks: page setup, margins,
// sheet name, document properties.

#include "Workbooks.h"

#include "SheetUno.h"
#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/DateTime.hpp>

using namespace css;
using namespace SheetUno;

namespace {
// The page settings live in the page style named by the sheet, so changes made through it reach
// every sheet that shares that style.
uno::Reference<beans::XPropertySet>
pageStyleOf(const uno::Reference<sheet::XSpreadsheetDocument>& doc,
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

namespace {
// A footer part from a text in which "&P" stands for the page number and
// "&N" for the number of pages.
void fillFooterPart(const uno::Reference<lang::XMultiServiceFactory>& factory,
                    const uno::Reference<text::XText>& part, const std::string& pattern) {
    // Clearing first makes each call replace the part instead of appending to earlier footer text.
    part->setString("");
    std::string plain;
    // Plain text collected so far is written before each field, which keeps text and fields in
    // pattern order.
    auto flush = [&] {
        if (!plain.empty())
            part->insertString(part->getEnd(), toOUString(plain), false);
        plain.clear();
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only "&P" and "&N" are markers. Any other "&", and a trailing one, stay as literal text.
        // For example, "Page &P of &N" becomes "Page ", page number, " of ", page count.
        if (pattern[i] == '&' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'P' || pattern[i + 1] == 'N')) {
            flush();
            const char* service = pattern[i + 1] == 'P' ? "com.sun.star.text.TextField.PageNumber"
                                                        : "com.sun.star.text.TextField.PageCount";
            uno::Reference<text::XTextContent> field(
                factory->createInstance(OUString::createFromAscii(service)), uno::UNO_QUERY_THROW);
            part->insertTextContent(part->getEnd(), field, false);
            // Skips the marker letter, which the field now stands for.
            ++i;
        } else {
            plain += pattern[i];
        }
    }
    flush();
}
} // namespace

// The page style keeps margins in hundredths of a millimetre, and hmmToPoints converts them for
// the caller.
PageMargins Workbooks::margins(int workbook) {
    const uno::Reference<beans::XPropertySet> page =
        pageStyleOf(document(workbook), firstSheet(workbook));
    // A margin the style does not return as an integer stays 0, because a failed >>= leaves the
    // variable unchanged.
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
    // The sizes are in hundredths of a millimetre, like the margins, so landscape sets Width 29700
    // and Height 21000.
    const sal_Int32 shortSide = 21000, longSide = 29700; // A4
    page->setPropertyValue("IsLandscape", uno::Any(setup.landscape));
    page->setPropertyValue("Width", uno::Any(setup.landscape ? longSide : shortSide));
    page->setPropertyValue("Height", uno::Any(setup.landscape ? shortSide : longSide));
    // Millimetres times 100 are truncated: 12.345 mm becomes 1234.
    page->setPropertyValue("LeftMargin", uno::Any(static_cast<sal_Int32>(setup.leftMm * 100)));
    page->setPropertyValue("RightMargin", uno::Any(static_cast<sal_Int32>(setup.rightMm * 100)));
    page->setPropertyValue("TopMargin", uno::Any(static_cast<sal_Int32>(setup.topMm * 100)));
    page->setPropertyValue("BottomMargin", uno::Any(static_cast<sal_Int32>(setup.bottomMm * 100)));
    page->setPropertyValue("CenterHorizontally", uno::Any(setup.centerHorizontally));
    page->setPropertyValue("HeaderIsOn", uno::Any(false));
    // One page across, with the page count down left free. When fitToWidth is false, any scaling
    // already in the style is kept.
    if (setup.fitToWidth) {
        page->setPropertyValue("ScaleToPagesX", uno::Any(sal_Int16(1)));
        page->setPropertyValue("ScaleToPagesY", uno::Any(sal_Int16(0)));
    }
    // titleRows n repeats rows 0 to n-1 on each printed page; 0 leaves the title rows as they
    // were.
    if (setup.titleRows > 0)
        setTitleRows(workbook, RowSpan{0, setup.titleRows - 1});
    // The footer is switched on only when one of its three parts has text; otherwise it is turned
    // off.
    const bool footer =
        !setup.footerLeft.empty() || !setup.footerCenter.empty() || !setup.footerRight.empty();
    page->setPropertyValue("FooterIsOn", uno::Any(footer));
    if (footer) {
        // The content is edited through its own object and then assigned back to the page style;
        // changes reach the page style only through that assignment.
        uno::Reference<sheet::XHeaderFooterContent> content(
            page->getPropertyValue("RightPageFooterContent"), uno::UNO_QUERY_THROW);
        // The document itself creates the page-number and page-count fields that fillFooterPart
        // inserts.
        uno::Reference<lang::XMultiServiceFactory> factory(document(workbook),
                                                           uno::UNO_QUERY_THROW);
        fillFooterPart(factory, content->getLeftText(), setup.footerLeft);
        fillFooterPart(factory, content->getCenterText(), setup.footerCenter);
        fillFooterPart(factory, content->getRightText(), setup.footerRight);
        page->setPropertyValue("RightPageFooterContent", uno::Any(content));
    }
}

void Workbooks::setPrintArea(int workbook, const CellBlock& block) {
    uno::Reference<sheet::XPrintAreas> areas(firstSheet(workbook), uno::UNO_QUERY_THROW);
    table::CellRangeAddress area;
    // Sheet index 0 matches firstSheet(). The single area replaces any print areas set before.
    area.Sheet = 0;
    area.StartColumn = block.firstColumn;
    area.EndColumn = block.lastColumn;
    area.StartRow = block.firstRow;
    area.EndRow = block.lastRow;
    areas->setPrintAreas(sequenceOf<table::CellRangeAddress>({area}));
}

void Workbooks::setTitleRows(int workbook, const std::optional<RowSpan>& rows) {
    uno::Reference<sheet::XPrintAreas> areas(firstSheet(workbook), uno::UNO_QUERY_THROW);
    // An empty optional only stops title rows from repeating; the stored range stays.
    if (!rows) {
        areas->setPrintTitleRows(false);
        return;
    }
    table::CellRangeAddress titles;
    titles.Sheet = 0;
    // Title rows use only the rows of the address, so the columns are set to 0.
    titles.StartColumn = titles.EndColumn = 0;
    titles.StartRow = rows->first;
    titles.EndRow = rows->last;
    areas->setTitleRows(titles);
    areas->setPrintTitleRows(true);
}

void Workbooks::setSheetName(int workbook, const std::string& name) {
    uno::Reference<container::XNamed> named(firstSheet(workbook), uno::UNO_QUERY_THROW);
    named->setName(toOUString(name));
}

// Apart from title and subject, every property gets a constant, so repeated saves of the same
// content carry the same metadata.
void Workbooks::setProperties(int workbook, const std::string& title, const std::string& subject) {
    uno::Reference<document::XDocumentPropertiesSupplier> supplier(document(workbook),
                                                                   uno::UNO_QUERY_THROW);
    const uno::Reference<document::XDocumentProperties> props = supplier->getDocumentProperties();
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
    // A default-constructed DateTime clears any print date.
    props->setPrintDate(util::DateTime());
    props->setEditingCycles(1);
    props->setEditingDuration(0);
    // Without user data a save leaves the dates above as they are.
    uno::Reference<lang::XMultiServiceFactory> factory(document(workbook), uno::UNO_QUERY_THROW);
    // The Settings service of this document holds ApplyUserData. Turning it off keeps a save from
    // replacing the author and dates written above.
    uno::Reference<beans::XPropertySet> settings(
        factory->createInstance("com.sun.star.document.Settings"), uno::UNO_QUERY_THROW);
    settings->setPropertyValue("ApplyUserData", uno::Any(false));
}
