/*
 * Formats table rows as CSV. Fields are quoted only where needed, every record ends in CRLF, and
 * the header comes from the table's row 0 plus an arrival-time column. TableCsv assembles a header
 * record and then one record for each given row, in the given order, and returns the result as
 * UTF-8.
 */
#include "reports/CsvFormat.h"

#include "table/MeasureTable.h"

using namespace MeasureColumns;

namespace CsvFormat {

namespace {
const QString Crlf = QStringLiteral("\r\n");
const QString ArrivalHeader = QStringLiteral("Arrival time");
} // namespace

QString Field(const QString& text) {
    // Quoting is needed for a comma, a quote, CR or LF. Inner quotes are doubled, so He said "hi"
    // becomes "He said ""hi""".
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString Record(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << Field(f);
    // Each record, the last included, ends in CRLF.
    return out.join(QLatin1Char(',')) + Crlf;
}

QString ArrivalTimeText(const QDateTime& when) {
    // An invalid time gives an empty field.
    if (!when.isValid())
        return {};
    const int offset = when.offsetFromUtc();
    // An offset of 19800 seconds is 330 minutes, giving "+05:30". UTC gives "+00:00", and -18000
    // gives "-05:00".
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QStringList HeaderFields(const MeasureTable& table) {
    QStringList fields;
    for (int c = 0; c < Count; ++c)
        fields << table.text(0, c).trimmed();
    fields << ArrivalHeader;
    return fields;
}

QStringList RowFields(const MeasureTable& table, int row) {
    QStringList fields;
    for (int c = 0; c < Count; ++c) {
        // The selection column is written as 1 for ticked and 0 for unticked, and is left empty
        // for any other state.
        if (c == Sel) {
            const CellCheck check = table.check(row, Sel);
            fields << (check == CellCheck::Ticked     ? QStringLiteral("1")
                       : check == CellCheck::Unticked ? QStringLiteral("0")
                                                      : QString());
        } else {
            // As the grid shows it: a difference stored as -1.89999999999999
            // is -1.9 to the user and to the spreadsheet reading the file.
            fields << table.displayText(row, c);
        }
    }
    fields << ArrivalTimeText(table.arrivalTime(row));
    return fields;
}

QByteArray TableCsv(const MeasureTable& table, const std::vector<int>& rows) {
    QString text = Record(HeaderFields(table));
    // Rows are written in the given order, and they are not checked to be data rows.
    for (int r : rows)
        text += Record(RowFields(table, r));
    return text.toUtf8();
}

} // namespace CsvFormat
