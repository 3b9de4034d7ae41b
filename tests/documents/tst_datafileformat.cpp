/*
 * Checks DataFileFormat's reading and writing of a file of quoted, comma-separated records: a
 * one-field signature record, then a seven-field print-information record whose last field is the
 * tolerance, then nine-field rows. Helpers build the bytes from records and the matching
 * DataFileContents, so each test can serialize, parse and compare with sameContents. Data-driven
 * cases cover line-end variants and refused inputs, each with its error kind and part of its
 * message. Other cases cover texts that the format or the code page cannot hold. A final case
 * times a round trip of 100,000 rows.
 */
#include "documents/DataFileFormat.h"
#include "platform/TextCodePage.h"

#include <QElapsedTimer>
#include <QTest>

using Kind = DataFileError::Kind;
// Registers Kind with the meta-type system so that refused_data can use it as a column type in
// QTest::addColumn<Kind>.
Q_DECLARE_METATYPE(DataFileError::Kind)

namespace {
// The lines of a file, each ended by `lineEnd`.
QByteArray lines(const QList<QByteArray>& records, const QByteArray& lineEnd = "\r\n") {
    QByteArray out;
    // Every record gets the end, the last one included: with the default end, lines({"a", "b"})
    // gives a CR LF b CR LF, and an empty list gives an empty array.
    for (const QByteArray& r : records)
        out += r + lineEnd;
    return out;
}

// The whole first record, quotes included. refused_data shows that one changed character, missing
// quotes or a second field each make it an InvalidSignature.
const QByteArray SignatureRecord = "\"u4nljg004ugldfkng430jgldfkjg94\"";
// Seven quoted fields: the six print-information texts followed by the tolerance, split that way
// in exampleContents.
const QByteArray InfoRecord =
    "\"D-01\",\"Plant A\",\"Quality\",\"Operator 1\",\"P-7\",\"Panel\",\"1.5\"";

// The example file with a tolerance of 1.5 and three rows.
QList<QByteArray> exampleRecords() {
    // A "-" is an ordinary text here; exampleContents expects it back unchanged.
    return {SignatureRecord, InfoRecord,
            "\"S001\",\"95.3\",\"100\",\"88.2\",\"TYPE\",\"0\",\"0\",\"0\",\"OK\"",
            "\"S002\",\"96\",\"99.5\",\"88.2\",\"Sample\",\"0.7\",\"-0.5\",\"0\",\"OK\"",
            "\"S003\",\"98\",\"-\",\"86\",\"Sample\",\"2.7\",\"-\",\"-2.2\",\"NG\""};
}

// The parsed form of exampleRecords: the info record is split into six texts and the tolerance,
// and each row keeps its nine fields as strings without their quotes.
DataFileContents exampleContents() {
    DataFileContents c;
    c.info.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    c.tolerance = "1.5";
    c.rows = {{"S001", "95.3", "100", "88.2", "TYPE", "0", "0", "0", "OK"},
              {"S002", "96", "99.5", "88.2", "Sample", "0.7", "-0.5", "0", "OK"},
              {"S003", "98", "-", "86", "Sample", "2.7", "-", "-2.2", "NG"}};
    return c;
}

bool sameContents(const DataFileContents& a, const DataFileContents& b) {
    // Equal only when the texts, the tolerance and the rows all match element by element and in
    // the same order.
    return a.info.texts == b.info.texts && a.tolerance == b.tolerance && a.rows == b.rows;
}

// A well-formed row, placed before a faulty one so that the error's record number has to count
// past it.
const QByteArray NineFields = "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"";
} // namespace

// Each private slot is one test run by QTEST_GUILESS_MAIN; a slot whose name ends in _data
// supplies the rows for the slot of the same name without the suffix.
class TestDataFileFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exampleReadsAndWritesByteForByte();
    void emptyTableIsTwoRecords();
    void lineEnds_data();
    void lineEnds();
    void refused_data();
    void refused();
    void commaInsideFieldIsText();
    void chineseTextsInGbk();
    void textsTheCodePageCannotHold();
    void textsTheFormatCannotHold_data();
    void textsTheFormatCannotHold();
    void hundredThousandRowsAreFast();
};

void TestDataFileFormat::exampleReadsAndWritesByteForByte() {
    const QByteArray bytes = lines(exampleRecords());
    // A default-constructed code page; refused_data expects its encoding errors to name GBK.
    const TextCodePage gbk;
    const auto parsed = DataFileFormat::parse(bytes, gbk);
    // If parsing refuses, the parser's message is printed with the failure.
    QVERIFY2(parsed.contents, qPrintable(parsed.error.message));
    QVERIFY(sameContents(*parsed.contents, exampleContents()));

    QString error;
    // Serializing the expected contents must reproduce the input exactly, quotes and CR LF ends
    // included, and must leave error empty.
    QCOMPARE(DataFileFormat::serialize(exampleContents(), gbk, &error), bytes);
    QVERIFY(error.isEmpty());
}

// With no rows, the file is only the signature and the info record, and parsing it still recovers
// the tolerance.
void TestDataFileFormat::emptyTableIsTwoRecords() {
    DataFileContents c = exampleContents();
    c.rows.clear();
    const QByteArray bytes = DataFileFormat::serialize(c, TextCodePage());
    QCOMPARE(bytes, lines({SignatureRecord, InfoRecord}));
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
    QVERIFY(parsed.contents);
    QVERIFY(parsed.contents->rows.empty());
    QCOMPARE(parsed.contents->tolerance, QStringLiteral("1.5"));
}

void TestDataFileFormat::lineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QList<QByteArray> r = exampleRecords();
    // The parser must accept LF, CR or CR LF after a record, mixed freely within one file.
    QTest::newRow("LF alone") << lines(r, "\n");
    QTest::newRow("CR alone") << lines(r, "\r");
    // Five records with four different ends, so each kind of end follows at least one record.
    QTest::newRow("mixed") << QByteArray(r[0] + "\n" + r[1] + "\r" + r[2] + "\r\n" + r[3] + "\n" +
                                         r[4] + "\r\n");
    // Every field is complete; only the last record's line end is missing.
    QTest::newRow("no line end after the last record") << lines(r).chopped(2);
}

// Each line-end variant must parse to exactly the contents of the CR LF file.
void TestDataFileFormat::lineEnds() {
    QFETCH(QByteArray, bytes);
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
    QVERIFY2(parsed.contents, qPrintable(parsed.error.message));
    QVERIFY(sameContents(*parsed.contents, exampleContents()));
}

// Each row gives the bytes, the expected error kind and a text that the message must contain; an
// empty text accepts any message.
void TestDataFileFormat::refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("messagePart");
    const QByteArray good = lines(exampleRecords());
    QByteArray oneCharOff = good;
    // Offset 5 falls inside the signature's quoted text, so only the first record is spoiled and
    // the rest of the file stays valid.
    oneCharOff[5] = 'X';

    // An empty input is its own kind, Empty, and is not reported as a signature error.
    QTest::newRow("empty") << QByteArray() << Kind::Empty << "empty";
    QTest::newRow("signature one character off") << oneCharOff << Kind::InvalidSignature << "";
    QTest::newRow("signature without quotes")
        << QByteArray("u4nljg004ugldfkng430jgldfkjg94\r\n") << Kind::InvalidSignature << "";
    QTest::newRow("signature followed by a second field")
        << lines({SignatureRecord + ",\"x\"", InfoRecord}) << Kind::InvalidSignature << "";
    // The explicit length of 16 keeps the embedded zero bytes, which the C-string constructor
    // would stop at.
    QTest::newRow("binary junk") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << Kind::InvalidSignature << "";
    // A file must carry the info record after the signature, so a lone signature is Malformed;
    // contrast emptyTableIsTwoRecords, where two records are accepted.
    QTest::newRow("signature only")
        << lines({SignatureRecord}) << Kind::Malformed << "after its first record";
    // Records are numbered from 1, with the signature as record 1, so the info record is record 2.
    QTest::newRow("print information with six fields")
        << lines({SignatureRecord, "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\""}) << Kind::Malformed
        << "Record 2 holds 6 fields instead of 7";
    // The good row is record 3 and the short row is record 4, so the field count is checked for
    // each row and not only the first.
    QTest::newRow("row of 8 fields") << lines({SignatureRecord, InfoRecord, NineFields,
                                               "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\""})
                                     << Kind::Malformed << "Record 4 holds 8 fields instead of 9";
    QTest::newRow("row of 10 fields") << lines({SignatureRecord, InfoRecord, NineFields + ",\"j\""})
                                      << Kind::Malformed << "Record 3 holds 10 fields instead of 9";
    // Dropping the last 10 bytes removes .2","NG" and the CR LF, so the file ends inside the open
    // field "-2 of record 5.
    QTest::newRow("truncated inside a field")
        << good.left(good.size() - 10) << Kind::Malformed << "cut off";
    // A trailing comma promises another field, so ending there counts as cut off; ending right
    // after a closed field, as in the next row, is a short record instead.
    QTest::newRow("truncated after a comma")
        << QByteArray(lines({SignatureRecord, InfoRecord}) + "\"S001\",\"95.3\",")
        << Kind::Malformed << "cut off";
    QTest::newRow("truncated between fields")
        << QByteArray(lines({SignatureRecord, InfoRecord}) + "\"S001\",\"95.3\"") << Kind::Malformed
        << "Record 3 holds 2 fields instead of 9";
    // An empty line between rows is reported at its own record number, 4, and is not skipped.
    QTest::newRow("blank line") << lines({SignatureRecord, InfoRecord, NineFields, "", NineFields})
                                << Kind::Malformed << "Record 4 is empty";
    // Every field must begin with a double quote, including fields in the middle of a record.
    QTest::newRow("unquoted field")
        << lines({SignatureRecord, InfoRecord, "\"a\",b,\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\""})
        << Kind::Malformed << "does not begin with a double quote";
    // After a closing quote only a comma or a line end may follow; the x here triggers the error.
    QTest::newRow("text after a closing quote")
        << lines({SignatureRecord, InfoRecord,
                  "\"a\"x\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\""})
        << Kind::Malformed << "followed by text";
    // A quoted field cannot span lines: the line end after "b ends record 3 while the quote is
    // still open.
    QTest::newRow("field runs over its line end")
        << lines({SignatureRecord, InfoRecord, "\"a\",\"b", "c\",\"d\""}) << Kind::Malformed
        << "no closing double quote";
    // UTF-8 of "中" is E4 B8 AD: E4 B8 is a GBK pair, and AD before a double
    // quote is a lead byte without its trail byte.
    QTest::newRow("UTF-8 text that is not GBK")
        << lines({SignatureRecord, InfoRecord, NineFields,
                  QString::fromUtf8("\"中\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"")
                      .toUtf8()})
        << Kind::Encoding << "Record 4 holds bytes that are not valid text in the code page GBK";
}

// Whatever the kind, a refused parse must leave contents empty and carry a non-empty message.
void TestDataFileFormat::refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(Kind, kind);
    QFETCH(QString, messagePart);
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
    QVERIFY(!parsed.contents);
    QCOMPARE(parsed.error.kind, kind);
    QVERIFY(!parsed.error.message.isEmpty());
    // contains("") holds for any string, so rows with an empty messagePart check only the kind.
    QVERIFY2(parsed.error.message.contains(messagePart), qPrintable(parsed.error.message));
}

// A comma inside quotes is text: the writer keeps it within the quoted field, and the reader does
// not split on it.
void TestDataFileFormat::commaInsideFieldIsText() {
    DataFileContents c = exampleContents();
    c.info.texts[1] = "Plant A, Hall 2";
    c.rows[0][0] = "S,1";
    const QByteArray bytes = DataFileFormat::serialize(c, TextCodePage());
    QVERIFY(bytes.contains("\"Plant A, Hall 2\""));
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
    QVERIFY(parsed.contents);
    QVERIFY(sameContents(*parsed.contents, c));
}

// With an explicit GBK code page, texts are written as GBK bytes between the quotes and are
// decoded back on reading.
void TestDataFileFormat::chineseTextsInGbk() {
    DataFileContents c = exampleContents();
    c.info.texts[1] = QString::fromUtf8("公司");
    c.rows[2][0] = QString::fromUtf8("样品");
    const QByteArray bytes = DataFileFormat::serialize(c, TextCodePage("GBK"));
    // 公 B9 AB, 司 CB BE; 样 D1 F9, 品 C6 B7
    QVERIFY(bytes.contains(QByteArray::fromHex("22B9ABCBBE22")));
    QVERIFY(bytes.contains(QByteArray::fromHex("22D1F9C6B722")));
    // The UTF-8 bytes of the same text must be absent, so the writer converts the text rather than
    // writing UTF-8.
    QVERIFY(!bytes.contains(QString::fromUtf8("公司").toUtf8()));
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage("GBK"));
    QVERIFY(parsed.contents);
    QVERIFY(sameContents(*parsed.contents, c));
}

// A character that the code page cannot encode makes serialize return empty bytes, and the error
// names where the text stands and which code page failed.
void TestDataFileFormat::textsTheCodePageCannotHold() {
    DataFileContents c = exampleContents();
    c.rows[1][0] = QString::fromUtf8("S002 😀");
    QString error;
    QVERIFY(DataFileFormat::serialize(c, TextCodePage("GBK"), &error).isEmpty());
    // Rows are counted from 1 in the message: rows[1] is row 2, and its field 0 is called "Name".
    QVERIFY2(error.contains(QStringLiteral("row 2, \"Name\"")), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("GBK")));

    c = exampleContents();
    c.info.texts[4] = QString::fromUtf8("P-7 ✓");
    error.clear();
    QVERIFY(DataFileFormat::serialize(c, TextCodePage("windows-1252"), &error).isEmpty());
    // An info text is named by its label; texts[4] appears as "Produce NO.".
    QVERIFY2(error.contains(QStringLiteral("Produce NO.")), qPrintable(error));
}

// Quotes delimit fields and line ends delimit records, so texts containing either are refused; the
// empty text is allowed.
void TestDataFileFormat::textsTheFormatCannotHold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Panel 7, rev. B" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("double quote") << "12\" panel" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
}

void TestDataFileFormat::textsTheFormatCannotHold() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // acceptsText gives the same answer that serialize acts on below, without building a file.
    QCOMPARE(DataFileFormat::acceptsText(text), accepted);

    // The writer refuses the same texts wherever they stand, so a file never
    // reads back differently from what was written.
    for (int place = 0; place < 3; ++place) {
        // Place 0 is an info text, place 1 the tolerance and place 2 the last field of the third
        // row, so each part of the file is tried.
        DataFileContents c = exampleContents();
        (place == 0 ? c.info.texts[3] : place == 1 ? c.tolerance : c.rows[2][8]) = text;
        QString error;
        const QByteArray bytes = DataFileFormat::serialize(c, TextCodePage(), &error);
        // On refusal, serialize returns empty bytes and sets error; on acceptance, it does the
        // reverse.
        QCOMPARE(bytes.isEmpty(), !accepted);
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted) {
            const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
            QVERIFY(parsed.contents && sameContents(*parsed.contents, c));
        }
    }
}

void TestDataFileFormat::hundredThousandRowsAreFast() {
    DataFileContents c = exampleContents();
    c.rows.resize(100000);
    // Names are zero-padded to at least three digits: i = 0 gives "S001", and the last, i = 99999,
    // gives "S100000" with no padding.
    for (size_t i = 0; i < c.rows.size(); ++i)
        c.rows[i] = {QString("S%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                     "95.3",
                     "100",
                     "-",
                     "Sample",
                     "0.7",
                     "-0.5",
                     "-",
                     "OK"};
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = DataFileFormat::serialize(c, TextCodePage());
    const auto parsed = DataFileFormat::parse(bytes, TextCodePage());
    // The measured time covers both serialize and parse.
    const qint64 ms = timer.elapsed();
    QVERIFY(parsed.contents);
    QCOMPARE(parsed.contents->rows.size(), size_t(100000));
    // The last row's name shows that every row came back and that the order held.
    QCOMPARE(parsed.contents->rows.back()[0], QStringLiteral("S100000"));
    // Far above the measured figure; only something quadratic gets near it.
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
}

// Builds main with a QCoreApplication, since these tests need no widgets.
QTEST_GUILESS_MAIN(TestDataFileFormat)
#include "tst_datafileformat.moc"
