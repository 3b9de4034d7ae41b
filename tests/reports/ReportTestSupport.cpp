/*
 * Gives report tests a predictable MeasureTable whose readings come from the row number, and wraps
 * the external tools they check output with: a python3 script using xlrd for workbooks, and
 * pdftotext for PDFs. When a tool cannot run, these helpers return empty results, and
 * readerMissing explains why in the order interpreter, script, xlrd.
 */
#include "ReportTestSupport.h"

#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {
QString python() {
    // Debian's interpreter holds python3-xlrd even when another one comes first.
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    // Falls back to the first python3 on PATH; if there is none, the result is empty and
    // readerMissing reports it.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString readerScript() {
    // With TAVRIN_SOURCE_DIR unset, this becomes "/tests/reports/read_workbook.py", which
    // readerMissing then reports as not found.
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SOURCE_DIR")) +
           QStringLiteral("/tests/reports/read_workbook.py");
}
} // namespace

namespace ReportTest {

// Row 3 reads "83.5" at 20°, "63" at 60° and "93.1" at 85°.
QString value20(int r) {
    return QString::number(80 + r) + QStringLiteral(".5");
}
QString value60(int r) {
    return QString::number(60 + r);
}
QString value85(int r) {
    return QString::number(90 + r) + QStringLiteral(".1");
}

void fillTable(MeasureTable& table, int rows, const QList<int>& ticked,
               const QList<int>& sixtyOnly) {
    std::vector<MeasureRowTexts> body;
    // Rows are numbered from 1: row 7 is named "S007", row 1 sorts as "TYPE", odd rows read OK and
    // even rows NG.
    for (int r = 1; r <= rows; ++r) {
        const bool single = sixtyOnly.contains(r);
        MeasureRowTexts t;
        t[MeasureColumns::No] = QString::number(r);
        t[MeasureColumns::Name] = QStringLiteral("S%1").arg(r, 3, 10, QLatin1Char('0'));
        t[MeasureColumns::Value20] = single ? QStringLiteral("-") : value20(r);
        t[MeasureColumns::Value60] = value60(r);
        t[MeasureColumns::Value85] = single ? QStringLiteral("-") : value85(r);
        t[MeasureColumns::Sort] = r == 1 ? QStringLiteral("TYPE") : QStringLiteral("Sample");
        t[MeasureColumns::Diff20] = single ? QStringLiteral("-") : QStringLiteral("-0.5");
        t[MeasureColumns::Diff60] = QStringLiteral("1.2");
        t[MeasureColumns::Diff85] = single ? QStringLiteral("-") : QStringLiteral("0");
        t[MeasureColumns::Result] = r % 2 ? QStringLiteral("OK") : QStringLiteral("NG");
        body.push_back(t);
    }
    // Pads the body with empty rows up to 24; with more than 24 data rows, none are added.
    for (int r = rows + 1; r <= 24; ++r)
        body.push_back(MeasureRowTexts{});
    table.replaceBody(body);
    // Checks are set after replaceBody, and every data row not listed is explicitly unticked.
    for (int r = 1; r <= rows; ++r)
        table.setCheck(r, MeasureColumns::Sel,
                       ticked.contains(r) ? CellCheck::Ticked : CellCheck::Unticked);
}

QString readerMissing() {
    const QString py = python();
    if (py.isEmpty())
        return QStringLiteral("python3 is not installed");
    if (!QFileInfo(readerScript()).isFile())
        return QStringLiteral("read_workbook.py not found (TAVRIN_SOURCE_DIR unset)");
    QProcess p;
    // Imports xlrd with the same interpreter readWorkbook will use; a non-zero exit means the
    // module is absent.
    p.start(py, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("python3-xlrd is not installed");
    return QString();
}

QJsonObject readWorkbook(const QString& path, QString* error) {
    QProcess p;
    p.start(python(), {readerScript(), path});
    // On timeout or failure, error receives the script's stderr; output that is not a JSON object
    // also yields an empty object.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString pdfText(const QString& path) {
    QProcess p;
    // Unlike PdfPages::pageTexts, the form feeds between pages are kept in the returned text.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace ReportTest
