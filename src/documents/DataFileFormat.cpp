/*
 * Reads and writes measurement data files as text records of double-quoted, comma-separated fields
 * ending in CRLF. Record 1 is the signature, record 2 the print information plus tolerance, and
 * every further record one table row. Serializing first refuses texts the format cannot hold,
 * builds the whole text while noting each record's start, and encodes it once through the code
 * page. Only if that fails does it halve over the record starts to name the field. Parsing checks
 * the signature on the raw bytes, decodes once (halving over lines on failure), then lets
 * RecordReader walk the records, with SharedTexts sharing short repeated cells.
 */
#include "documents/DataFileFormat.h"

#include "platform/TextCodePage.h"

#include <QHash>
#include <QStringView>

#include <QCoreApplication>
#include <algorithm>
#include <functional>

namespace DataFileFormat {
namespace {

// The info record carries the print information fields followed by the tolerance as its last
// field.
constexpr int InfoRecordFieldCount = PrintInfo::FieldCount + 1; // + tolerance

// The table's headers of the nine row fields, to name a field in a message.
const std::array<const char*, DataFileContents::RowFieldCount> RowFieldNames = {
    "Name", "20°", "60°", "85°", "Sort", "20°diff.", "60°diff.", "85°diff.", "Result"};

// Where a text comes from, for messages: "the tolerance", "row 3, "Name"", ...
QString fieldDescription(int record, int field) {
    // Records are 1-based: 1 is the signature, 2 the info record, and rows start at 3. Record 3 is
    // described as "row 1".
    if (record == 2) {
        if (field < PrintInfo::FieldCount)
            return QCoreApplication::translate("Tavrin", "the print information \"%1\"")
                .arg(PrintInfo::dialogCaption(field).remove(QLatin1Char(':')).trimmed());
        return QCoreApplication::translate("Tavrin", "the tolerance");
    }
    return QCoreApplication::translate("Tavrin", "row %1, \"%2\"")
        .arg(record - 2)
        .arg(QString::fromUtf8(RowFieldNames[size_t(field)]));
}

// Finds the single failing item of [begin, end) by halving, given a test of
// whether a whole run of items fails. Each level tests half of what is left,
// so the search costs about one pass over all items.
int locateFailing(int begin, int end, const std::function<bool(int, int)>& runFails) {
    // Expects a failing item in [begin, end). Only the first half is tested: if it passes, the
    // search moves into the second. For 0..8 with item 5 failing: [0,4) passes, [4,6) fails, [4,5)
    // passes, giving 5.
    while (end - begin > 1) {
        const int middle = begin + (end - begin) / 2;
        if (runFails(begin, middle))
            end = middle;
        else
            begin = middle;
    }
    return begin;
}

// `field(i)` gives the text of field i.
template <typename Field> void appendRecord(QString& out, int count, const Field& field) {
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('"');
        out += field(i);
        out += QLatin1Char('"');
    }
    out += QLatin1String("\r\n");
}

// The texts of record `record` (1-based) in file order.
std::vector<QString> recordTexts(const DataFileSource& source, int record) {
    // The record number maps the same way as in fieldDescription: record 3 is row index 0.
    if (record == 1)
        return {QString::fromLatin1(Signature)};
    if (record == 2) {
        std::vector<QString> texts(source.info.texts.begin(), source.info.texts.end());
        texts.push_back(source.tolerance);
        return texts;
    }
    std::vector<QString> texts;
    for (int field = 0; field < DataFileContents::RowFieldCount; ++field)
        texts.push_back(source.rowField(record - 3, field));
    return texts;
}

// Fields are checked in file order, so the message names the earliest refused text.
QString refusalOfContents(const DataFileSource& source) {
    auto refused = [](int record, int field, const QString& text) {
        const QString why = textRefusal(text);
        return why.isEmpty()
                   ? why
                   : QCoreApplication::translate("Tavrin", "The text of %1 cannot be saved. %2")
                         .arg(fieldDescription(record, field), why);
    };
    for (int field = 0; field < PrintInfo::FieldCount; ++field) {
        if (QString why = refused(2, field, source.info.texts[size_t(field)]); !why.isEmpty())
            return why;
    }
    if (QString why = refused(2, PrintInfo::FieldCount, source.tolerance); !why.isEmpty())
        return why;
    for (int row = 0; row < source.rowCount; ++row) {
        for (int field = 0; field < DataFileContents::RowFieldCount; ++field) {
            if (QString why = refused(row + 3, field, source.rowField(row, field)); !why.isEmpty())
                return why;
        }
    }
    return {};
}

QString unencodableMessage(const DataFileSource& source, const TextCodePage& codePage,
                           const std::vector<qsizetype>& recordStarts, const QString& text) {
    // recordStarts ends with the text's length, so [first, last) always has an end offset even for
    // the last record.
    auto runFails = [&](int first, int last) {
        const qsizetype from = recordStarts[size_t(first)];
        return !codePage.encode(text.mid(from, recordStarts[size_t(last)] - from)).has_value();
    };
    const int recordCount = int(recordStarts.size()) - 1;
    // The +1 turns the 0-based index into the record number that recordTexts and fieldDescription
    // expect.
    const int record = locateFailing(0, recordCount, runFails) + 1;
    const auto texts = recordTexts(source, record);
    for (int field = 0; field < int(texts.size()); ++field) {
        if (!codePage.encode(texts[size_t(field)]))
            return QCoreApplication::translate(
                       "Tavrin", "The text \"%1\" of %2 cannot be written in the code page %3.")
                .arg(texts[size_t(field)], fieldDescription(record, field), codePage.name());
    }
    // Reached when each field of the located record encodes on its own, so no single field can be
    // named.
    return QCoreApplication::translate("Tavrin", "The data cannot be written in the code page %1.")
        .arg(codePage.name());
}

// ---- reading --------------------------------------------------------------

DataFileError failure(DataFileError::Kind kind, const QString& message) {
    return DataFileError{kind, message};
}

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Gives equal short texts one shared string. A large file repeats the same
// few texts ("-", "OK", "NG", "Sample", readings such as "92.5") in most of
// its cells; one string each keeps the table small and spares an allocation
// per cell. The keys point into the decoded text, which outlives the pool.
class SharedTexts {
public:
    // An empty view returns an empty string without touching the hash; long texts are copied
    // unshared.
    QString take(QStringView text) {
        if (text.isEmpty())
            return {};
        if (text.size() > MaxSharedLength)
            return text.toString();
        auto found = texts_.constFind(text);
        if (found == texts_.constEnd())
            found = texts_.insert(text, text.toString());
        return *found;
    }

private:
    // Longer texts are names and remarks, seldom repeated.
    static constexpr qsizetype MaxSharedLength = 12;
    QHash<QStringView, QString> texts_;
};

// Walks the decoded text record by record.
class RecordReader {
public:
    // Only pointers into the text are kept; the decoded text must outlive the reader.
    explicit RecordReader(QStringView text) : p_(text.begin()), end_(text.end()) {}

    bool atEnd() const { return p_ == end_; }
    int record() const { return record_; }

    // Reads the next record's fields into `fields`; empty optional on success.
    std::optional<DataFileError> next(std::vector<QString>& fields, SharedTexts& shared) {
        // Counting before reading makes every error and record() carry this record's 1-based
        // number.
        ++record_;
        fields.clear();
        for (;;) {
            if (p_ == end_)
                return malformed(QCoreApplication::translate(
                    "Tavrin", "The file ends inside record %1: it is cut off."));
            // A line end where the first field should start means an empty line; anything else
            // unquoted gets the general message.
            if (*p_ != QLatin1Char('"'))
                return malformed(fields.empty() && isLineEnd(*p_)
                                     ? QCoreApplication::translate("Tavrin", "Record %1 is empty.")
                                     : QCoreApplication::translate(
                                           "Tavrin", "In record %1 a field does not begin "
                                                     "with a double quote."));
            const QChar* start = ++p_;
            // A field stops at a quote or a line end; a line end here is reported below as a
            // missing closing quote.
            while (p_ != end_ && *p_ != QLatin1Char('"') && !isLineEnd(*p_))
                ++p_;
            if (p_ == end_)
                return malformed(QCoreApplication::translate(
                    "Tavrin", "The file ends inside record %1: it is cut off."));
            if (*p_ != QLatin1Char('"'))
                return malformed(QCoreApplication::translate(
                    "Tavrin", "In record %1 a field has no closing double quote."));
            fields.push_back(shared.take(QStringView(start, p_ - start)));
            ++p_;
            // The last record may lack its line end.
            if (p_ == end_)
                return std::nullopt; // the last record, only its line end missing
            if (*p_ == QLatin1Char(',')) {
                ++p_;
                continue;
            }
            // CRLF, a lone CR and a lone LF each end a record.
            if (*p_ == QLatin1Char('\r')) {
                ++p_;
                if (p_ != end_ && *p_ == QLatin1Char('\n'))
                    ++p_;
                return std::nullopt;
            }
            if (*p_ == QLatin1Char('\n')) {
                ++p_;
                return std::nullopt;
            }
            return malformed(QCoreApplication::translate(
                "Tavrin", "In record %1 a closing double quote is followed "
                          "by text instead of a comma or a line end."));
        }
    }

private:
    // Each message pattern has one %1 for the record number.
    DataFileError malformed(const QString& pattern) const {
        return failure(DataFileError::Kind::Malformed, pattern.arg(record_));
    }

    const QChar* p_;
    const QChar* end_;
    int record_ = 0;
};

DataFileError wrongFieldCount(int record, int found, int expected) {
    return failure(DataFileError::Kind::Malformed,
                   QCoreApplication::translate("Tavrin", "Record %1 holds %2 fields instead of %3.")
                       .arg(record)
                       .arg(found)
                       .arg(expected));
}

// The signature record on the raw bytes, before anything is decoded: a file
// of another kind is told apart from a damaged data file.
bool startsWithSignatureRecord(const QByteArray& bytes) {
    // The quoted signature must be followed by the end of the bytes or a line end, so a longer
    // first field starting with it is not taken for it.
    const QByteArray record = '"' + QByteArray(Signature) + '"';
    if (!bytes.startsWith(record))
        return false;
    return bytes.size() == record.size() || bytes[record.size()] == '\r' ||
           bytes[record.size()] == '\n';
}

DataFileError undecodable(const QByteArray& bytes, const TextCodePage& codePage) {
    // Line ends are plain ASCII bytes that no supported multi-byte code page
    // uses inside a character, so the records can be decoded one by one.
    std::vector<qsizetype> lineStarts{0};
    // A line starts after every LF and after a CR not followed by LF, so CRLF counts once. The
    // bytes "a\r\nb\rc" give starts 0, 3, 5, and then 6 as the end.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            lineStarts.push_back(i + 1);
    }
    // The end sentinel is added only if missing, so a file ending in a line end gets no empty last
    // line to test.
    if (lineStarts.back() != bytes.size())
        lineStarts.push_back(bytes.size());
    auto runFails = [&](int first, int last) {
        const qsizetype from = lineStarts[size_t(first)];
        return !codePage.decode(bytes.mid(from, lineStarts[size_t(last)] - from)).has_value();
    };
    // lineStarts holds one more entry than there are lines; the +1 makes the line index a record
    // number.
    const int record = locateFailing(0, int(lineStarts.size()) - 1, runFails) + 1;
    return failure(DataFileError::Kind::Encoding,
                   QCoreApplication::translate(
                       "Tavrin", "Record %1 holds bytes that are not valid text in the code "
                                 "page %2.")
                       .arg(record)
                       .arg(codePage.name()));
}

} // namespace

QString textRefusal(const QString& text) {
    // One pass: every field of a large table goes through here on saving.
    bool lineBreak = false;
    // A quote ends the scan at once, while a line break is only remembered, so "a\nb\"" gets the
    // quote message.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            return QCoreApplication::translate("Tavrin",
                                               "A text must not contain a double quote (\").");
        lineBreak = lineBreak || isLineEnd(c);
    }
    return lineBreak
               ? QCoreApplication::translate("Tavrin", "A text must not contain a line break.")
               : QString();
}

QByteArray serialize(const DataFileContents& contents, const TextCodePage& codePage,
                     QString* error) {
    // DataFileSource reads rows through a callback; here it reads the in-memory table by
    // reference, which lives for the whole call.
    const DataFileSource source{contents.info, contents.tolerance, int(contents.rows.size()),
                                [&rows = contents.rows](int row, int field) -> const QString& {
                                    return rows[size_t(row)][size_t(field)];
                                }};
    return serialize(source, codePage, error);
}

QByteArray serialize(const DataFileSource& source, const TextCodePage& codePage, QString* error) {
    // The error is written only if a place for it was given; the empty byte array marks failure
    // either way.
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return QByteArray();
    };
    const QString refusal = refusalOfContents(source);
    if (!refusal.isEmpty())
        return fail(refusal);

    QString text;
    // A rough guess of 64 characters per row, to spare repeated growth of a large table's text.
    text.reserve(qsizetype(64 + 64 * qsizetype(source.rowCount)));
    std::vector<qsizetype> recordStarts;
    recordStarts.reserve(size_t(source.rowCount) + 3);

    const QString signature = QString::fromLatin1(Signature);
    // One start before each record plus a final end, giving rowCount + 3 entries for
    // unencodableMessage to halve over.
    recordStarts.push_back(text.size());
    appendRecord(text, 1, [&](int) -> const QString& { return signature; });

    std::array<QString, InfoRecordFieldCount> info;
    std::copy(source.info.texts.begin(), source.info.texts.end(), info.begin());
    info.back() = source.tolerance;
    recordStarts.push_back(text.size());
    appendRecord(text, InfoRecordFieldCount,
                 [&](int field) -> const QString& { return info[size_t(field)]; });

    for (int row = 0; row < source.rowCount; ++row) {
        recordStarts.push_back(text.size());
        appendRecord(text, DataFileContents::RowFieldCount,
                     [&](int field) -> const QString& { return source.rowField(row, field); });
    }
    recordStarts.push_back(text.size());

    // The whole text is encoded in one call; the costlier search for the failing field runs only
    // on failure.
    std::optional<QByteArray> bytes = codePage.encode(text);
    if (!bytes)
        return fail(unencodableMessage(source, codePage, recordStarts, text));
    return *bytes;
}

ParseResult parse(const QByteArray& bytes, const TextCodePage& codePage) {
    ParseResult result;
    // Empty, signature, decoding: each check has its own error kind, so a foreign file is not
    // reported as damaged.
    if (bytes.isEmpty()) {
        result.error = failure(DataFileError::Kind::Empty,
                               QCoreApplication::translate("Tavrin", "The file is empty."));
        return result;
    }
    if (!startsWithSignatureRecord(bytes)) {
        result.error = failure(
            DataFileError::Kind::InvalidSignature,
            QCoreApplication::translate("Tavrin", "The file is not a measurement data file."));
        return result;
    }
    const std::optional<QString> text = codePage.decode(bytes);
    if (!text) {
        result.error = undecodable(bytes, codePage);
        return result;
    }

    RecordReader reader(*text);
    SharedTexts shared;
    std::vector<QString> fields;
    fields.reserve(16);
    // This re-reads the signature already matched on the bytes; its error is still passed on.
    if (auto error = reader.next(fields, shared)) { // the signature, checked above
        result.error = *error;
        return result;
    }
    if (reader.atEnd()) {
        result.error = failure(
            DataFileError::Kind::Malformed,
            QCoreApplication::translate("Tavrin", "The file ends after its first record: the "
                                                  "print information and tolerance are missing."));
        return result;
    }

    DataFileContents contents;
    // One record per line; whichever line end the file uses bounds the rows.
    contents.rows.reserve(size_t(std::max(bytes.count('\n'), bytes.count('\r'))));
    if (auto error = reader.next(fields, shared)) {
        result.error = *error;
        return result;
    }
    // The info record must hold exactly the print information fields plus the tolerance.
    if (int(fields.size()) != InfoRecordFieldCount) {
        result.error = wrongFieldCount(reader.record(), int(fields.size()), InfoRecordFieldCount);
        return result;
    }
    // Moving the texts out is harmless, as next() clears fields before reusing it.
    std::move(fields.begin(), fields.begin() + PrintInfo::FieldCount, contents.info.texts.begin());
    contents.tolerance = std::move(fields.back());

    // After a final line end the reader is at the end, so no empty record is read; a blank line
    // before the end is an error.
    while (!reader.atEnd()) {
        if (auto error = reader.next(fields, shared)) {
            result.error = *error;
            return result;
        }
        if (int(fields.size()) != DataFileContents::RowFieldCount) {
            result.error = wrongFieldCount(reader.record(), int(fields.size()),
                                           DataFileContents::RowFieldCount);
            return result;
        }
        // Each row is built in place, then filled by moving the fields in.
        DataFileContents::RowFields& row = contents.rows.emplace_back();
        std::move(fields.begin(), fields.end(), row.begin());
    }
    // contents is set only when every record was read without error.
    result.contents = std::move(contents);
    return result;
}

} // namespace DataFileFormat
