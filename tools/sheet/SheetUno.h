#pragma once

#include "CellRef.h"
#include "Uno.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Any.hxx>

#include <string>

// Small pieces shared by the spreadsheet operations.
namespace SheetUno {
css::beans::PropertyValue property(const char* name, const css::uno::Any& value);
// Lengths: the office counts 1/100 mm, the protocol points.
sal_Int32 pointsToHmm(double points);
double hmmToPoints(sal_Int32 hmm);
// A file URL for a path (made absolute); SheetError when it cannot be one.
OUString fileUrl(const std::string& path);
css::uno::Reference<css::table::XCellRange>
rangeOf(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block);
// A continuous 0.75 pt line, "thin" in a saved workbook.
css::table::BorderLine2 thinLine();
// A cell's value as text: numbers in their shortest form.
std::string describeAny(const css::uno::Any& value);
// Closes a document without saving; failures are absorbed.
void closeComponent(const css::uno::Reference<css::uno::XInterface>& component);
} // namespace SheetUno
