#pragma once

#include <QString>
#include <QStringList>

struct ReportSheet;

// How the report sheet falls into printed pages. Left to itself the office
// prints as many columns as the longest text would need unclipped: a
// product name longer than its cell in the last columns added a blank page
// beside the report, even though the cell itself cuts the text off. The
// print area is therefore the report itself: columns A to K, from the title
// to the last printed row. A table longer than the first page repeats its
// column headings on every following page, and the heading texts, which may
// be of any length, are drawn smaller rather than cut off at the cell's edge
// (their rows have a fixed height, so wrapped lines would be hidden).
namespace ReportPages {
// The template's row of column headings above the data rows.
constexpr int HeadingRow = 11;
// "A1:K<last>": up to the last printed row, or the heading row without rows.
QString printArea(const ReportSheet& sheet);
// "11": the rows repeated at the top of every following page.
QString titleRows();
// The cells of the print information, the date and the tolerance.
QStringList headerTextRanges();
} // namespace ReportPages
