// The helper's own reader of saved .xls files (tools/sheet/BiffSheet), which
// confirms an export's saved cells before the file takes the target's name:
// on a file the office wrote it must read every cell as an independent
// reader (python3-xlrd) does, and a damaged file must read as unreadable or
// as different, never as the cells that were written.

#include "DirectSheetHelper.h"
#include "ReportTestSupport.h"

#include "BiffSheet.h"
#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookRequests.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int Columns = 5;
constexpr int LongTextRows = 600; // shared texts well past one record

// Entries as a user types them: numbers, dates, texts of both widths,
// formulas with a number, a text, an empty text, a truth value and an error.
QList<QStringList> entries() {
    QList<QStringList> rows = {
        {"1", "S001", "95.3", "-12", "123456789012.345"},
        {"=1+1", "=\"ab\"&\"c\"", "=\"\"", "TRUE", "=1/0"},
        {"中文", "样品 3", "0.1", "2024-05-01", "50%"},
        {"", "0.30000000000000004", "", "1e300", "-0.5"},
    };
    for (int r = 0; r < LongTextRows; ++r) {
        const QString n = QString::number(r);
        rows.append({n, QStringLiteral("Sample number %1 of the long list").arg(n),
                     QStringLiteral("样品第%1号，长的清单").arg(n), QString::number(r * 0.37),
                     r % 3 ? QString() : QStringLiteral("x%1").arg(n)});
    }
    return rows;
}

// What the independent reader found in a cell, as the helper's reader
// should hold it.
BiffCell expectedCell(const QJsonObject& cell) {
    const QString kind = cell.value(QLatin1String("t")).toString();
    if (kind == QLatin1String("number") || kind == QLatin1String("date") ||
        kind == QLatin1String("bool"))
        return {BiffCell::Kind::Number, cell.value(QLatin1String("v")).toDouble(), {}};
    if (kind == QLatin1String("text")) {
        const QString text = cell.value(QLatin1String("v")).toString();
        if (text.isEmpty())
            return {BiffCell::Kind::Empty, 0, {}}; // the office's empty text result
        return {BiffCell::Kind::Text, 0, text.toStdU16String()};
    }
    if (kind == QLatin1String("error"))
        return {BiffCell::Kind::Other, 0, {}};
    return {};
}

std::optional<std::vector<std::vector<BiffCell>>> readBlock(const QByteArray& file, int rows) {
    return BiffSheet::read(std::string_view(file.constData(), size_t(file.size())),
                           BiffSheet::Block{0, 0, rows, Columns});
}

// The first place where `pattern` occurs, or -1.
qsizetype find(const QByteArray& file, const QByteArray& pattern) {
    return file.indexOf(pattern);
}

} // namespace

class TestSavedCells : public QObject {
    Q_OBJECT

private:
    WorkbookReply ask(const WorkbookRequest& request) { return helper_->ask(request); }

    std::unique_ptr<DirectSheetHelper> helper_;
    QTemporaryDir dir_;
    QByteArray file_;   // the saved workbook
    QJsonObject cells_; // as the independent reader read it
    int rows_ = 0;      // heading row and block

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsWhatAnIndependentReaderReads();
    void damagedFile_data();
    void damagedFile();
};

void TestSavedCells::initTestCase() {
    if (const QString missing = DirectSheetHelper::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(dir_.isValid());
    const QString templatePath = DirectSheetHelper::exportTemplate();
    helper_ = std::make_unique<DirectSheetHelper>();

    const WorkbookReply opened = ask({{QStringLiteral("open"), templatePath}, {}});
    QVERIFY2(opened.ok, qPrintable(opened.error));
    const int wb = opened.fields.value(0).toInt();
    const QList<QStringList> block = entries();
    const WorkbookReply written = ask(WorkbookRequests::write(wb, QStringLiteral("A2"), block));
    QVERIFY2(written.ok, qPrintable(written.error));
    const QString path = dir_.filePath(QStringLiteral("cells.xls"));
    const WorkbookReply saved = ask(WorkbookRequests::saveAs(wb, path));
    ask(WorkbookRequests::close(wb));
    QVERIFY2(saved.ok, qPrintable(saved.error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    file_ = file.readAll();
    QString error;
    const QJsonObject book = ReportTest::readWorkbook(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    cells_ = book.value(QLatin1String("cells")).toObject();
    rows_ = 1 + int(block.size());
    QCOMPARE(book.value(QLatin1String("nrows")).toInt(), rows_);
}

void TestSavedCells::cleanupTestCase() {
    helper_.reset();
}

void TestSavedCells::readsWhatAnIndependentReaderReads() {
    const auto found = readBlock(file_, rows_);
    QVERIFY(found.has_value());
    QCOMPARE(int(found->size()), rows_);
    int texts = 0, numbers = 0;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const QString name = WorkbookRequests::cell(c, r + 1);
            const BiffCell expected = expectedCell(cells_.value(name).toObject());
            const BiffCell& cell = (*found)[size_t(r)][size_t(c)];
            QVERIFY2(cell == expected,
                     qPrintable(QStringLiteral("%1: kind %2 number %3 text \"%4\", expected kind "
                                               "%5 number %6 text \"%7\"")
                                    .arg(name)
                                    .arg(int(cell.kind))
                                    .arg(cell.number, 0, 'g', 17)
                                    .arg(QString::fromStdU16String(cell.text))
                                    .arg(int(expected.kind))
                                    .arg(expected.number, 0, 'g', 17)
                                    .arg(QString::fromStdU16String(expected.text))));
            texts += cell.kind == BiffCell::Kind::Text;
            numbers += cell.kind == BiffCell::Kind::Number;
        }
    }
    // The block really is in the file: the long list's texts and numbers.
    QVERIFY(texts > 2 * LongTextRows);
    QVERIFY(numbers > 2 * LongTextRows);
    // A block further down the sheet, partly past its end: empty there.
    const auto lower = BiffSheet::read(std::string_view(file_.constData(), size_t(file_.size())),
                                       BiffSheet::Block{rows_ - 1, 1, 3, 2});
    QVERIFY(lower.has_value());
    QCOMPARE((*lower)[0][0],
             expectedCell(cells_.value(WorkbookRequests::cell(1, rows_)).toObject()));
    QCOMPARE((*lower)[1][0].kind, BiffCell::Kind::Empty);
    QCOMPARE((*lower)[2][1].kind, BiffCell::Kind::Empty);
}

void TestSavedCells::damagedFile_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("readable"); // still a workbook, but with other cells
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("cut after the header") << "header" << false;
    QTest::newRow("cut in half") << "half" << false;
    QTest::newRow("not a compound file") << "signature" << false;
    QTest::newRow("no Workbook stream") << "stream" << false;
    QTest::newRow("a number changed") << "number" << true;
    QTest::newRow("a text changed") << "text" << true;
}

void TestSavedCells::damagedFile() {
    QFETCH(QString, damage);
    QFETCH(bool, readable);
    QByteArray file = file_;
    if (damage == QLatin1String("empty")) {
        file.clear();
    } else if (damage == QLatin1String("header")) {
        file.truncate(512);
    } else if (damage == QLatin1String("half")) {
        file.truncate(file.size() / 2);
    } else if (damage == QLatin1String("signature")) {
        file[0] = 'P';
    } else if (damage == QLatin1String("stream")) {
        const qsizetype at = find(file, QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
        QVERIFY(at >= 0);
        file[at] = 'X';
    } else if (damage == QLatin1String("number")) {
        const double number = 123456789012.345;
        const qsizetype at = find(file, QByteArray(reinterpret_cast<const char*>(&number), 8));
        QVERIFY(at >= 0);
        file[at] = char(file[at] ^ 0x10);
    } else if (damage == QLatin1String("text")) {
        const qsizetype at = find(file, QByteArray("Sample number 42 "));
        QVERIFY(at >= 0);
        file[at + 14] = '7';
    }
    const auto found = readBlock(file, rows_);
    QCOMPARE(found.has_value(), readable);
    if (!found)
        return;
    // Some cell differs from what was written.
    bool differs = false;
    for (int r = 0; r < rows_ && !differs; ++r) {
        for (int c = 0; c < Columns && !differs; ++c)
            differs = (*found)[size_t(r)][size_t(c)] !=
                      expectedCell(cells_.value(WorkbookRequests::cell(c, r + 1)).toObject());
    }
    QVERIFY(differs);
}

QTEST_MAIN(TestSavedCells)
#include "tst_savedcells.moc"
