#pragma once

#include "workbook/WorkbookClient.h"

#include <QColor>
#include <QList>
#include <QString>

// A line chart as the helper draws it: categories from one column, one
// series per column of values.
struct WorkbookChart {
    struct Series {
        QString values; // "C12:C13"
        QString name;
        QRgb line = 0;
        bool markers = true; // a marker on every point
        QRgb markerFill = 0;
        QRgb markerOutline = 0;
    };
    QString objectName;
    double left = 0, top = 0, width = 0, height = 0; // points
    QString title;
    QString categories; // "B12:B13"
    QList<Series> series;
};

// The requests of the helper's protocol (tools/sheet/PROTOCOL.md). Cells
// are addressed on the workbook's first worksheet in A1 notation; rows
// counted from 1.
namespace WorkbookRequests {
WorkbookRequest start();
// Opens path, or creates a blank workbook and saves it as path first.
WorkbookRequest openTemplate(const QString& path);
// Typed entries (see typedEntry()) with the block's top left cell at `at`.
WorkbookRequest write(int workbook, const QString& at, const QList<QStringList>& rows);
// The same typed entries, each handed over as what it stands for (see
// valueOf()): the office stores numbers and texts as they come instead of
// reading every cell as typed. The cells read back exactly as after write().
WorkbookRequest values(int workbook, const QString& at, const QList<QStringList>& entries);
WorkbookRequest numberFormat(int workbook, const QString& format, const QStringList& ranges);
WorkbookRequest borders(int workbook, const QString& range);
// rows: "all", "9" or "4-7".
WorkbookRequest rowHeight(int workbook, const QString& rows, double points);
WorkbookRequest margins(int workbook);
// The sheet prints `range` only (with the charts over it).
WorkbookRequest printArea(int workbook, const QString& range);
// Rows "11" or "10-11" printed again at the top of every following page.
WorkbookRequest titleRows(int workbook, const QString& rows);
// A long text in the cells of `range` is drawn smaller so that it fits its
// cell on one line.
WorkbookRequest shrinkToFit(int workbook, const QString& range);
WorkbookRequest chart(int workbook, const WorkbookChart& chart);
// Saves in the format of the extension (".xlsx", ".ods"; BIFF8 for ".xls"
// and anything else), through a temporary file that is read back (the
// block `verify` compared) before it takes the target's name.
WorkbookRequest saveAs(int workbook, const QString& path, const QString& verify = QString());
// The office's own conversion of a file (a ".csv" read as comma separated
// UTF-8, the en-US way) into the format of the target's extension, with
// nothing of the program in between: the yardstick of the export's speed.
WorkbookRequest convert(const QString& source, const QString& target);
WorkbookRequest exportPdf(int workbook, const QString& path);
WorkbookRequest print(int workbook, const QString& printer);
WorkbookRequest close(int workbook);

// A cell text as the user would type it, so that "12.3" lands as a number
// and "S001" as a text; a text that the spreadsheet would take for a
// formula ("=...", "+A1", "-B2") or whose leading apostrophe it would eat
// is written as that text.
QString typedEntry(const QString& text);
// A typed entry as a field of a `values` block: "" for an empty cell,
// "n95.3" for a plain decimal number (at most 15 significant digits),
// "t<text>" for an entry the office certainly takes as that text (one with a
// leading apostrophe, one without digits, one that starts with a letter
// that begins no date, time or truth value), and "e<entry>" for anything
// else, which the office then reads as typed.
QString valueOf(const QString& entry);
// A cell text that stays exactly that text ("00123" keeps its zeros, "1-2"
// does not become a date).
QString textEntry(const QString& text);
// "A", "B", ... "Z", "AA" for zero-based column c.
QString columnName(int c);
QString cell(int column, int row); // zero-based column, row from 1
QString range(int firstColumn, int firstRow, int lastColumn, int lastRow);
} // namespace WorkbookRequests
