#pragma once

#include <QString>
#include <QStringList>

struct ReportSheet;

// How the report sheet falls into printed pages. The template formats whole
// columns and the report sizes every row of the sheet, so the office's own
// guess of what to print runs past the last data row; the print area is
// therefore the report itself: the heading block, the chart's row and the
// printed rows, nothing below. A table longer than the first page repeats
// its column headings on every following page, and the heading texts, which
// may be of any length, are drawn smaller rather than cut off at the cell's
// edge (their rows have a fixed height, so wrapping would hide the rest).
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
