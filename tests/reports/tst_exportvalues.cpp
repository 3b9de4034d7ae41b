// The export's fast path against the office: a block of typed entries
// written once as `write` (the office reads every cell as typed) and once as
// `values` (numbers and texts handed over as they are) into the export
// template must give the same workbook cell for cell: type, value and
// format, read back from the saved .xls files by an independent reader.

#include "DirectSheetHelper.h"
#include "ReportTestSupport.h"

#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookRequests.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Columns = 5;

// What a user may have typed as a name or a reading, as the export hands
// it over (ExportBlock: typedEntry, "\" for no value).
QList<QStringList> entryBlock() {
    const QStringList texts = {
        "1",
        "2",
        "10000",
        "95.3",
        "100",
        "0.1",
        "-5",
        "-0.0",
        "00123",
        "12.50",
        "123456789012.345",
        "1234567890123.456",
        "0.30000000000000004",
        "1e3",
        "1E3",
        "+5",
        "50%",
        "1,000",
        "$5",
        "2024-05-01",
        "1/2",
        "5/1/2024",
        "12:30",
        "1 1/2",
        "TRUE",
        "false",
        "S001",
        "Sample 12",
        "P-7",
        "Jan 5",
        "May",
        "Mar-3",
        "Dec2024",
        "Sunrise 1",
        "am 5",
        "E5",
        "USD 5",
        "x1/2",
        "-",
        "\\",
        "中文",
        "样品 3",
        "=1+1",
        "'12",
        "-abc",
        " 12",
        "12 ",
        "a\nb",
        "#N/A",
        "Inf",
        "NaN",
        "",
        ".",
        "1.",
        ".5",
        "\uFF11\uFF12",
        "S-001",
        "Panel",
        "Sept 9", // a last row shorter than the others
    };
    QList<QStringList> rows;
    for (int i = 0; i < texts.size(); i += Columns) {
        QStringList row;
        for (int c = 0; c < Columns && i + c < texts.size(); ++c) {
            const QString& text = texts[i + c];
            row.append(text == QLatin1String("\\") ? text : WorkbookRequests::typedEntry(text));
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestExportValues : public QObject {
    Q_OBJECT

private:
    WorkbookReply ask(const WorkbookRequest& request) { return helper_->ask(request); }
    // The block written into a copy of the export template by `request`,
    // saved as .xls and read back.
    QJsonObject written(const WorkbookRequest& request, const QString& name);

    std::unique_ptr<DirectSheetHelper> helper_;
    QTemporaryDir dir_;
    QString templatePath_;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void valuesReadBackAsTypedEntries();
};

void TestExportValues::initTestCase() {
    if (const QString missing = DirectSheetHelper::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(dir_.isValid());
    templatePath_ = DirectSheetHelper::exportTemplate();
    QVERIFY2(QFileInfo::exists(templatePath_), qPrintable(templatePath_));
    helper_ = std::make_unique<DirectSheetHelper>();
}

void TestExportValues::cleanupTestCase() {
    helper_.reset();
}

QJsonObject TestExportValues::written(const WorkbookRequest& request, const QString& name) {
    const WorkbookReply opened = ask({{QStringLiteral("open"), templatePath_}, {}});
    if (!opened.ok)
        return {{QStringLiteral("error"), opened.error}};
    const int wb = opened.fields.value(0).toInt();
    WorkbookRequest write = request;
    write.fields[1] = QString::number(wb);
    const WorkbookReply filled = ask(write);
    const QString path = dir_.filePath(name);
    const WorkbookReply saved = ask(WorkbookRequests::saveAs(wb, path));
    ask(WorkbookRequests::close(wb));
    if (!filled.ok || !saved.ok)
        return {{QStringLiteral("error"), filled.error + saved.error}};
    QString error;
    const QJsonObject book = ReportTest::readWorkbook(path, &error);
    if (!error.isEmpty())
        return {{QStringLiteral("error"), error}};
    return book;
}

void TestExportValues::valuesReadBackAsTypedEntries() {
    const QList<QStringList> block = entryBlock();
    const QJsonObject typed = written(WorkbookRequests::write(0, QStringLiteral("A2"), block),
                                      QStringLiteral("typed.xls"));
    const QJsonObject values = written(WorkbookRequests::values(0, QStringLiteral("A2"), block),
                                       QStringLiteral("values.xls"));
    QVERIFY2(!typed.contains(QLatin1String("error")), qPrintable(typed.value("error").toString()));
    QVERIFY2(!values.contains(QLatin1String("error")),
             qPrintable(values.value("error").toString()));

    const QJsonObject typedCells = typed.value(QLatin1String("cells")).toObject();
    const QJsonObject valueCells = values.value(QLatin1String("cells")).toObject();
    // The block really landed: a reading as a number, a name as a text.
    QCOMPARE(typedCells.value("D2").toObject().value("t").toString(), QStringLiteral("number"));
    QCOMPARE(typedCells.value("D2").toObject().value("v").toDouble(), 95.3);
    QCOMPARE(valueCells.value("D2").toObject().value("t").toString(), QStringLiteral("number"));
    QCOMPARE(valueCells.value("B7").toObject().value("v").toString(), QStringLiteral("S001"));

    for (int r = 0; r < block.size(); ++r) {
        for (int c = 0; c < block[r].size(); ++c) {
            const QString cell = WorkbookRequests::cell(c, r + 2);
            const QJsonObject expected = typedCells.value(cell).toObject();
            const QJsonObject found = valueCells.value(cell).toObject();
            QVERIFY2(found == expected,
                     qPrintable(QStringLiteral("%1 (entry \"%2\", sent as \"%3\"): %4 became %5")
                                    .arg(cell, block[r][c], WorkbookRequests::valueOf(block[r][c]),
                                         QString::fromUtf8(QJsonDocument(expected).toJson(
                                             QJsonDocument::Compact)),
                                         QString::fromUtf8(QJsonDocument(found).toJson(
                                             QJsonDocument::Compact)))));
        }
    }
    // Everything else too: heading row, sheet size, widths and heights.
    QCOMPARE(values, typed);
}

QTEST_MAIN(TestExportValues)
#include "tst_exportvalues.moc"
