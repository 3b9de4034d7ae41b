// "Export CSV...": the file's quoting, its arrival times, which rows it
// holds, and the file read back by Python's csv module, which knows nothing
// of the program.
#include "documents/DocumentState.h"
#include "reports/CsvExport.h"
#include "reports/CsvFormat.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace MeasureColumns;

namespace {
// One hour ahead of UTC, whatever the test machine's zone.
QDateTime at(int h, int m, int s, int ms) {
    // A fixed 3600 s offset on a fixed date makes every expected arrival text end in "+01:00".
    return QDateTime(QDate(2024, 3, 5), QTime(h, m, s, ms), QTimeZone(3600));
}

// Chooses the interpreter the same way as ReportTestSupport does.
QString python() {
    if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The file's records as Python's csv module reads them.
QList<QStringList> readBack(const QString& path) {
    QProcess p;
    // The script at TAVRIN_TEST_DIR prints the records as a JSON array of string arrays.
    p.start(python(), {QStringLiteral(TAVRIN_TEST_DIR "/read_csv.py"), path});
    // On failure, stderr is logged and an empty list is returned, so the caller's comparison fails
    // with the reason shown.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& f : row.toArray())
            fields << f.toString();
        rows << fields;
    }
    return rows;
}

// Twelve columns: the table's eleven followed by the arrival time.
const QStringList Header = {"NO.",  "SEL",      "Name",     "20°",      "60°",    "85°",
                            "Sort", "20°diff.", "60°diff.", "85°diff.", "Result", "Arrival time"};

// Two rows from a data file (no arrival time), then three readings that
// arrived at 14:07:09.042, 14:07:10.042 and 14:07:11.042 (+01:00). Row 1
// is the standard sample; rows 2 and 4 are ticked; row 1's name needs
// quoting.
struct Fixture {
    // Members are built in declaration order, so csv, declared last, is constructed after
    // everything it references.
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    QTemporaryDir dir;
    // This is what the row-scope chooser returns; std::nullopt acts as cancelling it.
    std::optional<RowScope> answer = RowScope::AllDataRows;
    QList<RowScope> preselected;
    // The chooser records the scope the export preselects, then returns answer.
    CsvExport csv{table, document, prompter, dialogs, [this](RowScope pre) {
                      preselected << pre;
                      return answer;
                  }};

    Fixture() {
        InitTable(table);
        // Rows loaded from a file carry no arrival time, so their last field in AllRows is empty.
        std::vector<MeasureRowTexts> file(2);
        file[0] = {"1", "", "Panel \"A\", left", "95.5", "100", "88.5", "Sample", "", "", "", ""};
        file[1] = {"2", "", "S002", "96", "99.5", "-", "Sample", "", "", "", ""};
        table.replaceBody(file);
        // Adds empty rows, which are filled by the intake below; the three readings become rows 3
        // to 5 of AllRows.
        table.appendRows(23);
        for (int r = 1; r <= 2; ++r)
            table.setCheck(r, Sel, CellCheck::Unticked);
        RecordIntake intake(table, document, tolerance);
        int tick = 0;
        // Each call advances tick, giving 14:07:09.042, 14:07:10.042 and 14:07:11.042 to the three
        // records.
        intake.setClock([&tick] { return at(14, 7, 9 + tick++, 42); });
        intake.TakeRecord({980, 0xFFFF, 860}, false);
        intake.TakeRecord({0, 1000, 5}, false);
        intake.TakeRecord({955, 1005, 885}, false);
        // Differences are taken against row 1, the standard, with tolerance 1.5: row 3 at 20° is
        // 98.0 - 95.5 = 2.5, which exceeds 1.5, so the row reads NG; row 2's 0.5 and -0.5 stay
        // within it and read OK.
        tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
        SetStandardSample(table, 1, tolerance.text());
        // Of the five data rows, only rows 2 and 4 end ticked.
        table.setCheck(2, Sel, CellCheck::Ticked);
        table.setCheck(4, Sel, CellCheck::Ticked);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

// The texts as the grid shows them: readings and differences with one decimal.
const QList<QStringList> AllRows = {
    Header,
    {"1", "0", "Panel \"A\", left", "95.5", "100.0", "88.5", "TYPE", "0.0", "0.0", "0.0", "OK", ""},
    {"2", "1", "S002", "96.0", "99.5", "-", "Sample", "0.5", "-0.5", "-", "OK", ""},
    {"3", "0", "S003", "98.0", "-", "86.0", "Sample", "2.5", "-", "-2.5", "NG",
     "2024-03-05T14:07:09.042+01:00"},
    {"4", "1", "S004", "0.0", "100.0", "0.5", "Sample", "-95.5", "0.0", "-88.0", "NG",
     "2024-03-05T14:07:10.042+01:00"},
    {"5", "0", "S005", "95.5", "100.5", "88.5", "Sample", "0.0", "0.5", "0.0", "OK",
     "2024-03-05T14:07:11.042+01:00"},
};
} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a comma, a double quote, a line feed or a carriage return causes quoting; blanks and
    // non-ASCII text pass unchanged.
    void field_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "S001"
                               << "S001";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dash") << "-"
                              << "-";
        QTest::newRow("blanks kept") << " SEL "
                                     << " SEL ";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("quote doubled") << "say \"hi\""
                                       << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("not ASCII") << "20°diff."
                                   << "20°diff.";
    }
    void field() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvFormat::Field(text), field);
    }

    void record() {
        // A trailing empty field leaves a trailing comma, and every record ends in CR LF.
        QCOMPARE(CsvFormat::Record({"1", "a,b", ""}), QStringLiteral("1,\"a,b\",\r\n"));
    }

    void arrivalTime_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDate d(2024, 11, 30);
        QTest::newRow("ahead of UTC")
            << QDateTime(d, QTime(8, 5, 3, 7), QTimeZone(3600)) << "2024-11-30T08:05:03.007+01:00";
        // -(3*3600+1800) = -12600 s, which prints as "-03:30".
        QTest::newRow("behind UTC, half hours")
            << QDateTime(d, QTime(23, 59, 59, 999), QTimeZone(-(3 * 3600 + 1800)))
            << "2024-11-30T23:59:59.999-03:30";
        QTest::newRow("UTC") << QDateTime(d, QTime(0, 0), QTimeZone::utc())
                             << "2024-11-30T00:00:00.000+00:00";
        // An invalid QDateTime, as carried by rows from a file, gives an empty field.
        QTest::newRow("none: a row from a file") << QDateTime() << "";
    }
    void arrivalTime() {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(CsvFormat::ArrivalTimeText(when), text);
    }

    // The PC's own local time carries the offset that applies at that moment.
    void arrivalTimeInLocalTime() {
        const QDateTime now = QDateTime::currentDateTime();
        const QString text = CsvFormat::ArrivalTimeText(now);
        // The expected suffix is built from the offset: 3600 gives "+01:00" and -12600 gives
        // "-03:30".
        const int offset = now.offsetFromUtc();
        const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
        const QString expected = QStringLiteral("%1%2:%3")
                                     .arg(sign)
                                     .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
        QVERIFY2(text.endsWith(expected), qPrintable(text + " " + expected));
        // Parsing the text back to the same millisecond shows that both the milliseconds and the
        // offset survive.
        const QDateTime back = QDateTime::fromString(text, Qt::ISODateWithMs);
        QVERIFY2(back.isValid(), qPrintable(text));
        QCOMPARE(back.toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
    }

    void allRowsReadBackByPython() {
        // Fails rather than skips when python3 is absent.
        QVERIFY2(!python().isEmpty(), "python3 is needed to read the file back");
        Fixture f;
        const QString file = f.path(QStringLiteral("all"));
        // The chosen name has no extension, so the file is written with ".csv" appended.
        f.dialogs.choose(file);
        QVERIFY(f.csv.exportCsv());
        // Rows 2 and 4 are ticked: the ticked rows are offered first.
        QCOMPARE(f.preselected, QList<RowScope>{RowScope::TickedRows});
        QCOMPARE(f.prompter.texts(),
                 QStringList{CsvExport::exportedMessage(5, file + QStringLiteral(".csv"))});
        QCOMPARE(readBack(file + QStringLiteral(".csv")), AllRows);

        QFile raw(file + QStringLiteral(".csv"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.startsWith("NO.,SEL,Name,20\xC2\xB0,")); // UTF-8, no byte-order mark
        // Six records: the header plus five data rows.
        QCOMPARE(bytes.count("\r\n"), 6);                      // CR LF after every record
        QVERIFY(bytes.endsWith("+01:00\r\n"));
        QVERIFY(bytes.contains("\"Panel \"\"A\"\", left\""));
    }

    // A difference kept as the long text of a binary fraction is written as
    // the grid shows it.
    void storedDifferencesAreWrittenAsShown() {
        Fixture f;
        // Row 3's 20° difference is replaced; in readBack's list, index 3 is that row, because
        // index 0 is the header.
        f.table.setText(3, Diff20, QStringLiteral("-1.89999999999999"));
        const QString file = f.path(QStringLiteral("shown.csv"));
        f.dialogs.choose(file);
        QVERIFY(f.csv.exportCsv());
        QCOMPARE(readBack(file).value(3).value(Diff20), QStringLiteral("-1.9"));
    }

    void tickedRowsOnly() {
        Fixture f;
        f.answer = RowScope::TickedRows;
        const QString file = f.path(QStringLiteral("ticked.csv"));
        f.dialogs.choose(file);
        QVERIFY(f.csv.exportCsv());
        // The expected rows are the header plus rows 2 and 4, the ticked ones.
        QCOMPARE(readBack(file), (QList<QStringList>{AllRows[0], AllRows[2], AllRows[4]}));
    }

    void theTableIsNotTouched() {
        Fixture f;
        QList<QStringList> before;
        // Takes a snapshot of every cell before exporting, for comparison afterwards.
        for (int r = 0; r < f.table.rows(); ++r) {
            QStringList texts;
            for (int c = 0; c < Count; ++c)
                texts << f.table.text(r, c);
            before << texts;
        }
        f.dialogs.choose(f.path(QStringLiteral("t.csv")));
        QVERIFY(f.csv.exportCsv());
        for (int r = 0; r < f.table.rows(); ++r)
            for (int c = 0; c < Count; ++c)
                QCOMPARE(f.table.text(r, c), before[r][c]);
    }

    // None of the four cases may write a file; fileDialogs counts the file dialogs shown before
    // stopping.
    void withoutAnythingToExport_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message"); // empty: nothing shown
        QTest::addColumn<int>("fileDialogs");
        QTest::newRow("empty table") << "empty" << CsvExport::noRowsMessage() << 0;
        QTest::newRow("nothing ticked") << "noTicks" << CsvExport::noTickedRowsMessage() << 0;
        QTest::newRow("rows dialog cancelled") << "cancelRows"
                                               << "" << 0;
        QTest::newRow("file dialog cancelled") << "cancelFile"
                                               << "" << 1;
    }
    void withoutAnythingToExport() {
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(int, fileDialogs);
        Fixture f;
        if (state == QLatin1String("empty"))
            ClearTable(f.table);
        if (state == QLatin1String("noTicks")) {
            // Unticks the range from row 1 to row 5, so choosing ticked rows finds none.
            f.table.setCheck(1, Sel, 5, Sel, CellCheck::Unticked);
            f.answer = RowScope::TickedRows;
        }
        if (state == QLatin1String("cancelRows"))
            f.answer = std::nullopt;
        if (state == QLatin1String("cancelFile"))
            f.dialogs.cancel();
        QVERIFY(!f.csv.exportCsv());
        QCOMPARE(f.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.dialogs.shown().size(), fileDialogs);
        // The temporary folder must still hold no files.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
    }

    void aFailedWriteSaysSoAndLeavesNoFile() {
        Fixture f;
        // A place nobody may write, root included.
        f.dialogs.choose(QStringLiteral("/proc/tavrin-test/table.csv"));
        QVERIFY(!f.csv.exportCsv());
        // Exactly one message is shown, and it names the path.
        QCOMPARE(f.prompter.texts().size(), 1);
        const QString text = f.prompter.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("The CSV file /proc/tavrin-test/table.csv was "
                                                "not saved: ")),
                 qPrintable(text));
        // Even a partial file must not be left at the path.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/tavrin-test/table.csv")));
    }

    void anExistingFileIsReplacedWhole() {
        Fixture f;
        const QString file = f.path(QStringLiteral("old.csv"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The old file is far longer than the export, so any bytes left over from it would
            // break the comparison below.
            old.write(QByteArray(100000, 'x'));
        }
        f.dialogs.choose(file);
        QVERIFY(f.csv.exportCsv());
        QCOMPARE(readBack(file), AllRows);
    }

    // The folder is the one CSV files were last chosen in (see
    // tst_rememberedfolders); the export proposes only the name.
    void fileDialogSuggestsTheDataFilesName() {
        Fixture f;
        // The suggestion takes the data file's base name with ".csv" and no folder.
        f.document.setFile(f.path(QStringLiteral("line2.vk")));
        f.dialogs.choose(f.path(QStringLiteral("first.CSV")));
        QVERIFY(f.csv.exportCsv());
        const FileDialogRequest request = f.dialogs.shown().last().request;
        QCOMPARE(request.title, QStringLiteral("Export CSV"));
        QCOMPARE(request.initialPath, QStringLiteral("line2.csv"));
        QVERIFY(request.filter.contains(QStringLiteral("*.csv")));
        QCOMPARE(request.kind, FileKind::Csv);
        // An upper-case ".CSV" is kept as typed, with nothing appended.
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("first.CSV"))));
        // The next export starts from the file chosen last.
        f.dialogs.cancel();
        QVERIFY(!f.csv.exportCsv());
        // After an export, the next dialog proposes the name last chosen instead of the data
        // file's.
        QCOMPARE(f.dialogs.shown().last().request.initialPath, QStringLiteral("first.CSV"));
    }

    void extension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "run1"
                              << "run1.csv";
        QTest::newRow("csv") << "run1.csv"
                             << "run1.csv";
        QTest::newRow("upper case") << "run1.CSV"
                                    << "run1.CSV";
        // Any extension other than csv, in any case, gets ".csv" appended after it.
        QTest::newRow("other") << "run1.txt"
                               << "run1.txt.csv";
    }
    void extension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(CsvExport::withCsvExtension(chosen), written);
    }
};

QTEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
