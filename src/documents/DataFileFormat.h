#pragma once

#include "documents/PrintInfo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TextCodePage;

// What a measurement data file (".vk") holds.
struct DataFileContents {
    // Columns "Name" to "Result" of one data row, in table order.
    static constexpr int RowFieldCount = 9;
    using RowFields = std::array<QString, RowFieldCount>;

    PrintInfo info;
    QString tolerance;
    std::vector<RowFields> rows;
};

// What a save writes, read where it lives: the rows of a large table are not
// copied into a DataFileContents first.
struct DataFileSource {
    const PrintInfo& info;
    const QString& tolerance;
    int rowCount = 0;
    // Field `field` (0 = "Name" .. 8 = "Result") of row `row` (0 = the first).
    std::function<const QString&(int row, int field)> rowField;
};

struct DataFileError {
    enum class Kind {
        Empty,            // no bytes at all
        InvalidSignature, // the first record is not the signature: not one of our files
        Malformed,        // record structure broken: field count, quotes, truncation
        Encoding,         // bytes or texts the code page cannot carry
    };
    Kind kind = Kind::Malformed;
    QString message; // a sentence for the user, without the file's name
};

// The data file format: a text file in the installation's code page, one
// record per line. Every field is its text in double quotes, written without
// escaping; fields are separated by one comma; every record ends with CR LF.
//   record 1   the signature
//   record 2   the six print-information texts, then the tolerance
//   record 3.. one record of nine fields per data row
namespace DataFileFormat {
inline constexpr char Signature[] = "u4nljg004ugldfkng430jgldfkjg94";

// A field has no escape, so a double quote would end it early, and a line
// break would end the record. Empty when `text` can be stored as it is,
// otherwise a sentence saying why not.
QString textRefusal(const QString& text);
inline bool acceptsText(const QString& text) {
    return textRefusal(text).isEmpty();
}

// The whole file. Empty (and `error` set) when a text cannot be stored or
// cannot be encoded in the code page; nothing is ever produced half-encoded.
QByteArray serialize(const DataFileContents& contents, const TextCodePage& codePage,
                     QString* error = nullptr);
QByteArray serialize(const DataFileSource& source, const TextCodePage& codePage,
                     QString* error = nullptr);

struct ParseResult {
    std::optional<DataFileContents> contents;
    DataFileError error; // meaningful when contents is empty
};

// Reads a whole file. Records may end with CR LF, LF or CR; a field is the
// text between its double quotes, ended by the comma or line end after it.
// Refused: an empty file, a wrong first record, a second record without
// seven fields, a row record without nine fields, a field that is not
// quoted or runs past its line, a file cut off inside a record, and bytes
// that are not valid in the code page.
ParseResult parse(const QByteArray& bytes, const TextCodePage& codePage);
} // namespace DataFileFormat
