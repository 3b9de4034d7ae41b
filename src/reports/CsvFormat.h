#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class MeasureTable;

// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records ended by CR LF, a field in double quotes when it holds a comma, a
// double quote, CR or LF, with each double quote inside doubled. Encoded as
// UTF-8 without a byte-order mark.
namespace CsvFormat {

QString Field(const QString& text);
QString Record(const QStringList& fields);

// The moment a reading reached the PC in ISO 8601 local time with its
// offset from UTC and milliseconds, "2024-03-05T14:07:09.042+01:00"; empty
// for an invalid moment (a row from a data file).
QString ArrivalTimeText(const QDateTime& when);

// The header record: every column of the table as its header names it
// (without surrounding blanks), then "Arrival time".
QStringList HeaderFields(const MeasureTable& table);
// One data row: the stored texts (as the data file has them, not the
// grid's "0.0" display), "1" or "0" for a ticked or unticked box, and the
// arrival time.
QStringList RowFields(const MeasureTable& table, int row);

// The whole file: the header record, then one record per row of `rows`.
QByteArray TableCsv(const MeasureTable& table, const std::vector<int>& rows);

} // namespace CsvFormat
