/*
 * Gives the print area, the repeated title row and the cells to shrink for the report sheet.
 */
#include "reports/ReportPages.h"

#include "reports/ReportSheet.h"
#include "workbook/WorkbookRequests.h"

#include <algorithm>

namespace {
constexpr int LastColumn = 10; // K, the last bordered column
} // namespace

namespace ReportPages {

QString printArea(const ReportSheet& sheet) {
    // Three printed rows end at row 14, giving "A1:K14"; with none the area ends at the heading
    // row, giving "A1:K11".
    return WorkbookRequests::range(0, 1, LastColumn, std::max(HeadingRow, sheet.lastRow()));
}

QString titleRows() {
    return QString::number(HeadingRow);
}

QStringList headerTextRanges() {
    return {QStringLiteral("C4:C7"), QStringLiteral("J4:J7")};
}

} // namespace ReportPages
