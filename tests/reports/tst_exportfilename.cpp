// The file the spreadsheet export writes for the name typed in its dialog.
#include "reports/ExportFileName.h"

#include <QTest>

// Table-driven check of ExportFileName::withXlsExtension, where each data row pairs the path typed
// in the dialog with the exact path the export must write.
class TestExportFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down one rule: ".xls" is added only when the last path component has no
    // extension of its own, and any extension it has is kept in the case typed. A dot in a folder
    // name does not count. A name that only starts with a dot gets ".xls". So does a name ending
    // in a bare dot, which gives "selected.xls", not "selected..xls".
    void withXlsExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/home/lab/selected"
                                      << "/home/lab/selected.xls";
        QTest::newRow(".xls") << "/home/lab/selected.xls"
                              << "/home/lab/selected.xls";
        QTest::newRow(".XLS kept as typed") << "/home/lab/selected.XLS"
                                            << "/home/lab/selected.XLS";
        QTest::newRow("another extension kept") << "/home/lab/selected.ods"
                                                << "/home/lab/selected.ods";
        QTest::newRow("two dots") << "/home/lab/run.2026.xlsx"
                                  << "/home/lab/run.2026.xlsx";
        QTest::newRow("folder with a dot, name without") << "/home/lab/gloss.v2/selected"
                                                         << "/home/lab/gloss.v2/selected.xls";
        QTest::newRow("folder with a dot, name with .xls") << "/home/lab/gloss.v2/selected.xls"
                                                           << "/home/lab/gloss.v2/selected.xls";
        QTest::newRow("only a leading dot") << "/home/lab/.selected"
                                            << "/home/lab/.selected.xls";
        QTest::newRow("trailing dot") << "/home/lab/selected."
                                      << "/home/lab/selected.xls";
        QTest::newRow("relative, no extension") << "selected"
                                                << "selected.xls";
        QTest::newRow("blanks and non-ASCII") << QString::fromUtf8("/home/lab/光泽 报告")
                                              << QString::fromUtf8("/home/lab/光泽 报告.xls");
    }
    // QCOMPARE checks the whole string, so folders, blanks and non-ASCII characters must come back
    // unchanged, not just the ending.
    void withXlsExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(ExportFileName::withXlsExtension(chosen), written);
    }
};

QTEST_GUILESS_MAIN(TestExportFileName)
#include "tst_exportfilename.moc"
