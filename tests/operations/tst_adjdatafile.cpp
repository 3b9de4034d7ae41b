// data/AdjData.ini: what is read, what falls back, what is written.
#include "operations/AdjDataFile.h"
#include "platform/TextCodePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds the file as the reader expects it: thirteen coefficient lines "i.(i mod 10)", so "0.0" up
// to "12.2", then the angle line, each ended by `ending`; with CRLF the coefficients take 10×5 +
// 3×6 = 68 bytes.
QByteArray fourteenLines(const QByteArray& angleLine, const QByteArray& ending = "\r\n") {
    QByteArray bytes;
    for (int i = 0; i < 13; ++i)
        bytes += QByteArray::number(i) + "." + QByteArray::number(i % 10) + ending;
    return bytes + angleLine + ending;
}

// Truncates any earlier content and reports success only when every byte was written.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// An empty result on a failed open makes the byte comparisons fail rather than read stale data.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each slot works in its own QTemporaryDir, so no file outlives its case.
class TestAdjDataFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatItCan_data();
    void readsWhatItCan();
    void unreadableFiles_data();
    void unreadableFiles();
    void missingFile();
    void writesFourteenCrLfLines();
    void writeReplacesTheWholeFile();
    void writeRefusesTextsThatBreakTheLayout();
    void writeIntoAFolderThatCannotBeWritten();
};

void TestAdjDataFile::readsWhatItCan_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("angle");
    QTest::newRow("position 2") << fourteenLines("2") << 2;
    QTest::newRow("no angle") << fourteenLines("-1") << -1;
    // The reader does not check the position against a list; 3 comes back unchanged.
    QTest::newRow("position beyond the list is kept as stored") << fourteenLines("3") << 3;
    QTest::newRow("blanks around the position") << fourteenLines(" 1 ") << 1;
    QTest::newRow("LF only") << fourteenLines("0", "\n") << 0;
    // chopped(2) drops the final "\r\n", so the angle line ends at end of file.
    QTest::newRow("last line without its end") << fourteenLines("1").chopped(2) << 1;
    QTest::newRow("lines after the 14th are ignored") << fourteenLines("1") + "junk\r\n" << 1;
}

void TestAdjDataFile::readsWhatItCan() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, angle);
    QTemporaryDir dir;
    const QString path = dir.filePath("AdjData.ini");
    QVERIFY(writeBytes(path, bytes));
    const auto data = AdjDataFile::read(path, TextCodePage());
    QVERIFY(data);
    QCOMPARE(data->anglePosition, angle);
    // The first and last coefficients, "0.0" and "12.2", show all thirteen lines were taken in
    // order.
    QCOMPARE(data->coefficients[0], QStringLiteral("0.0"));
    QCOMPARE(data->coefficients[12], QStringLiteral("12.2"));
}

void TestAdjDataFile::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // 65 bytes are ten 5-byte lines plus the 6-byte "10.0" and "11.1" lines, leaving 3 bytes of
    // the thirteenth, so no angle line is present.
    QTest::newRow("truncated after 13 lines") << fourteenLines("1").left(13 * 5);
    QTest::newRow("five lines") << QByteArray("5\r\n5\r\n5\r\n5\r\n5\r\n");
    QTest::newRow("position not a number") << fourteenLines("abc");
    QTest::newRow("position a fraction") << fourteenLines("1.5");
    QTest::newRow("position beyond int") << fourteenLines("99999999999");
    QByteArray binary;
    for (int i = 0; i < 300; ++i)
        binary.append(char(i * 37 % 256));
    QTest::newRow("binary") << binary;
    QByteArray nulls = fourteenLines("1");
    // Puts a NUL where the '.' of the first line "0.0" was.
    nulls[1] = '\0';
    QTest::newRow("NUL in a text") << nulls;
    // Swaps the third coefficient "3.3" for a two-byte sequence that, as the row name says, the
    // default code page cannot decode.
    QTest::newRow("bytes that are no GBK") << fourteenLines("1").replace("3.3", "\x81\x20");
    // One byte over the limit, with otherwise harmless content, isolates the size check.
    QTest::newRow("too large") << QByteArray(AdjDataFile::MaxFileSize + 1, '5');
}

// Every row is written as it stands and must give no value at all, not a partial one.
void TestAdjDataFile::unreadableFiles() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("AdjData.ini");
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(!AdjDataFile::read(path, TextCodePage()));
}

void TestAdjDataFile::missingFile() {
    QTemporaryDir dir;
    QVERIFY(!AdjDataFile::read(dir.filePath("AdjData.ini"), TextCodePage()));
    // A path that names a folder is refused like a missing file.
    QVERIFY(!AdjDataFile::read(dir.path(), TextCodePage())); // a folder
}

void TestAdjDataFile::writesFourteenCrLfLines() {
    QTemporaryDir dir;
    // The "data" folder does not exist yet, so this passes only if write creates it.
    const QString path = dir.filePath("data/AdjData.ini"); // the folder is made
    AdjData data;
    data.coefficients.fill(QStringLiteral("5"));
    data.coefficients[7] = QStringLiteral("2.5");
    data.coefficients[12] = QStringLiteral("12.34"); // longer than a box takes: kept as it is
    data.anglePosition = -1;
    QString error;
    QVERIFY2(AdjDataFile::write(path, data, TextCodePage(), &error), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n2.5\r\n5\r\n5\r\n5\r\n"
                                         "5\r\n12.34\r\n-1\r\n"));
    const auto back = AdjDataFile::read(path, TextCodePage());
    QVERIFY(back);
    QCOMPARE(back->coefficients, data.coefficients);
    QCOMPARE(back->anglePosition, -1);
}

void TestAdjDataFile::writeReplacesTheWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("AdjData.ini");
    QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
    AdjData data;
    data.coefficients.fill(QStringLiteral("1"));
    data.anglePosition = 2;
    QVERIFY(AdjDataFile::write(path, data, TextCodePage()));
    // 42 bytes: thirteen "1\r\n" lines and "2\r\n", 3 bytes each, prove the old 5000 bytes were
    // cut, not overwritten in place.
    QCOMPARE(readBytes(path).size(), 13 * 3 + 3);
}

void TestAdjDataFile::writeRefusesTextsThatBreakTheLayout() {
    QTemporaryDir dir;
    const QString path = dir.filePath("AdjData.ini");
    QVERIFY(writeBytes(path, fourteenLines("1")));
    AdjData data;
    data.coefficients.fill(QStringLiteral("5"));
    data.coefficients[3] = QStringLiteral("5\r\n6");
    QString error;
    QVERIFY(!AdjDataFile::write(path, data, TextCodePage(), &error));
    QVERIFY(!error.isEmpty());
    data.coefficients[3] = QStringLiteral("€"); // not in ISO-8859-1
    const TextCodePage latin(QStringLiteral("ISO-8859-1"));
    QVERIFY(!AdjDataFile::write(path, data, latin, &error));
    QCOMPARE(readBytes(path), fourteenLines("1")); // untouched
}

void TestAdjDataFile::writeIntoAFolderThatCannotBeWritten() {
    QTemporaryDir dir;
    // A plain file named "data" stops the folder from being made, so the write has to fail with a
    // message.
    const QString blocker = dir.filePath("data");
    QVERIFY(writeBytes(blocker, "a file where the folder should be"));
    AdjData data;
    QString error;
    QVERIFY(!AdjDataFile::write(blocker + "/AdjData.ini", data, TextCodePage(), &error));
    QVERIFY(!error.isEmpty());
}

// The GUI-less main suffices since no widgets are made; the .moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestAdjDataFile)
#include "tst_adjdatafile.moc"
