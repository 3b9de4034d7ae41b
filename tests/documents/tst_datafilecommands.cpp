/*
 * Tests the save, open and ask-to-save commands of DataFileCommands against real files in a
 * temporary directory. Each test builds a Fixture that wires a MeasureTable, DocumentState,
 * Tolerance, PrintInfo, a scripted prompter and scripted file dialogs, and a GBK code page into
 * the commands, with hooks that record each call. Dialog answers are queued before a command runs
 * and are consumed in order. The test then checks the dialogs and prompts shown, the bytes on disk
 * and the document state. Refused opens and failed saves are checked by comparing table snapshots,
 * caption, path, tolerance and print info before and after.
 */
#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace MeasureColumns;

namespace {
// First record of every data file. The opens test changes the byte at offset 10, which lies inside
// this record, and expects the file to be refused as "Invalid file!".
const QByteArray SignatureRecord = "\"u4nljg004ugldfkng430jgldfkjg94\"";
// Six print-info texts followed by the tolerance. The first six equal the Fixture's
// printInfo.texts, and emptyTableRoundTrip shows the seventh field carries the tolerance.
const QByteArray InfoRecord =
    "\"D-01\",\"Plant A\",\"Quality\",\"Operator 1\",\"P-7\",\"Panel\",\"1.5\"";
// Each record holds the nine quoted fields that putRows writes from the Name column onward, with
// "-" for an empty value. S003 is the NG row: its 2.7 difference exceeds tolerance 1.5.
const QList<QByteArray> ExampleRows = {
    "\"S001\",\"95.3\",\"100\",\"88.2\",\"TYPE\",\"0\",\"0\",\"0\",\"OK\"",
    "\"S002\",\"96\",\"99.5\",\"88.2\",\"Sample\",\"0.7\",\"-0.5\",\"0\",\"OK\"",
    "\"S003\",\"98\",\"-\",\"86\",\"Sample\",\"2.7\",\"-\",\"-2.2\",\"NG\""};

// Every record, the last one included, is followed by lineEnd. A file therefore ends with a line
// end. The CR LF default matches what a save writes.
QByteArray lines(const QList<QByteArray>& records, const QByteArray& lineEnd = "\r\n") {
    QByteArray out;
    for (const QByteArray& r : records)
        out += r + lineEnd;
    return out;
}

// The opens test reuses this with "\n" and "\r" to show that an open accepts all three line
// endings.
QByteArray exampleFile(const QByteArray& lineEnd = "\r\n") {
    return lines(QList<QByteArray>{SignatureRecord, InfoRecord} + ExampleRows, lineEnd);
}

// A file of `count` rows, every row a plain sample.
QByteArray fileOfRows(int count) {
    // Names come from SampleName(r), so rowCountAfterOpening can expect exactly SampleName(r) in
    // row r after opening.
    QList<QByteArray> records{SignatureRecord, InfoRecord};
    for (int r = 1; r <= count; ++r)
        records.append("\"" + SampleName(r).toLatin1() +
                       "\",\"50\",\"60\",\"70\",\"Sample\",\"-\",\"-\",\"-\",\"-\"");
    return lines(records);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write counts as failure, so a QVERIFY around this catches a partly written fixture
    // file.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An unreadable file yields a marker instead of an empty array, so it can never match an
    // expected empty or old content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Everything of the table a load could change, as comparable text.
QStringList snapshot(const MeasureTable& table) {
    // One string per cell in row-major order, holding text, check state, colour in hex and
    // boldness. Two snapshots of tables with different row counts differ in length, so equality
    // also proves the row count is unchanged.
    QStringList out;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const TableCell& cell = table.cell(r, c);
            out.append(QStringLiteral("%1,%2:%3|%4|%5|%6")
                           .arg(r)
                           .arg(c)
                           .arg(cell.text)
                           .arg(int(cell.check))
                           .arg(cell.textColor, 0, 16)
                           .arg(cell.bold));
        }
    }
    return out;
}

// Gives the table data rows as an intake would: numbered, unticked boxes.
void putRows(MeasureTable& table, const QList<QStringList>& rows) {
    // Data rows start at row 1. A row is appended only when r reaches the current count, so
    // existing rows are overwritten and rows beyond the given list keep their old contents.
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        if (r == table.rows())
            table.appendRow();
        table.setText(r, No, QString::number(r));
        table.setCheck(r, Sel, CellCheck::Unticked);
        // Assumes the nine columns from Name onward are consecutive and each given row has at
        // least nine entries.
        for (int f = 0; f < 9; ++f)
            table.setText(r, Name + f, rows[i][f]);
    }
}

// The commands with everything they work on, and records of the hooks.
struct Fixture {
    // Declaration order matters. intake and commands are initialized after the objects they bind
    // to, and intake comes before commands because the holdIntake hook calls into it.
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    // All file text is encoded and decoded through this code page. chineseTextsRoundTripInGbk and
    // the unencodable-save case depend on GBK.
    TextCodePage codePage{QStringLiteral("GBK")};
    // Each setMainWindowEnabled call is appended in order, so {false, true} means disabled once
    // and re-enabled once.
    QList<bool> windowEnabled;
    QList<PrintInfo> shownInfo;
    int chartRefreshes = 0;
    RecordIntake intake{table, document, tolerance};
    DataFileCommands commands{table,    document, tolerance, printInfo,
                              prompter, dialogs,  codePage,  hooks()};

    // Every hook only records or forwards, so the tests can count calls without a window.
    // holdIntake maps true to hold and false to release.
    DataFileCommands::Hooks hooks() {
        DataFileCommands::Hooks h;
        h.showPrintInfo = [this](const PrintInfo& info) { shownInfo.append(info); };
        h.refreshChart = [this] { ++chartRefreshes; };
        h.setMainWindowEnabled = [this](bool enabled) { windowEnabled.append(enabled); };
        h.holdIntake = [this](bool held) { held ? intake.hold() : intake.release(); };
        return h;
    }

    // Tolerance "2" from Settings is the value a refused open must leave in place. The print texts
    // match InfoRecord, so an empty table saves as InfoRecord with "2" as the seventh field.
    Fixture() {
        InitTable(table);
        tolerance.setText(QStringLiteral("2"), Tolerance::Source::Settings);
        printInfo.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    }
};

// Restricts the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit is kept from the saved values. SIGXFSZ is
    // ignored so that a write past the limit fails with an error instead of terminating the test
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so no write can hit the lowered limit while SIGXFSZ
    // is no longer ignored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Limits found at construction, restored by the destructor.
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};
} // namespace

// QTest calls init before each slot. All slots share dir_, so each starts from an empty directory.
class TestDataFileCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void extensionRule_data();
    void extensionRule();
    void saveAsksForANameUnlessTheDocumentHasAFile_data();
    void saveAsksForANameUnlessTheDocumentHasAFile();
    void cancelledSaveChangesNothing();
    void savedExampleIsByteForByte();
    void openedExampleFillsTheTable();
    void standardSampleSurvivesARoundTrip();
    void emptyTableRoundTrip();
    void rowCountAfterOpening_data();
    void rowCountAfterOpening();
    void openChecksTypeAndPathAndAsksAgain();
    void opens_data();
    void opens();
    void readErrorChangesNothing();
    void openingKeepsEventsFlowingAndTheTableUntouched_data();
    void openingKeepsEventsFlowingAndTheTableUntouched();
    void failingSaveKeepsTheOldFile_data();
    void failingSaveKeepsTheOldFile();
    void chineseTextsRoundTripInGbk();
    void askToSaveChanges_data();
    void askToSaveChanges();
    void openAsksAboutUnsavedChangesFirst();

private:
    // One temporary directory for the whole test object, removed when the object is destroyed.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void TestDataFileCommands::init() {
    // Owner permissions are restored before removal because a test may leave a folder without
    // write permission, and its files could not be deleted then.
    QVERIFY(dir_.isValid());
    QDir d(dir_.path());
    d.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : d.entryInfoList()) {
        QFile::setPermissions(entry.filePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// ".vk" is appended unless the chosen name already ends in lower-case ".vk". "run1.VK" becomes
// "run1.VK.vk", so the check is case-sensitive. "vk" is shorter than ".vk" and also gets the
// extension.
void TestDataFileCommands::extensionRule_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "run1"
                                  << "run1.vk";
    QTest::newRow("upper-case extension") << "run1.VK"
                                          << "run1.VK.vk";
    QTest::newRow("extension") << "run1.vk"
                               << "run1.vk";
    QTest::newRow("shorter than the extension") << "vk"
                                                << "vk.vk";
}

void TestDataFileCommands::extensionRule() {
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    Fixture f;
    f.document.setKind(DocumentState::Kind::Untitled);
    f.dialogs.choose(path(chosen));
    QVERIFY(f.commands.SaveDataFile(false));
    QCOMPARE(f.document.path(), path(saved));
    QVERIFY(QFile::exists(path(saved)));
    QDir d(dir_.path());
    // Exactly one file exists, so nothing was also written under the name as chosen.
    QCOMPARE(d.entryList(QDir::Files), QStringList{saved});
}

void TestDataFileCommands::saveAsksForANameUnlessTheDocumentHasAFile_data() {
    QTest::addColumn<DocumentState::Kind>("kind");
    QTest::addColumn<bool>("saveAs");
    // A File document saved with plain Save writes to its own path without a dialog. The None kind
    // behaves like Untitled and asks.
    QTest::addColumn<QString>("title"); // empty: no dialog
    QTest::newRow("untitled, Save") << DocumentState::Kind::Untitled << false << "Save";
    QTest::newRow("untitled, Save As") << DocumentState::Kind::Untitled << true << "Save As";
    QTest::newRow("no document, Save") << DocumentState::Kind::None << false << "Save";
    QTest::newRow("file, Save") << DocumentState::Kind::File << false << "";
    QTest::newRow("file, Save As") << DocumentState::Kind::File << true << "Save As";
}

void TestDataFileCommands::saveAsksForANameUnlessTheDocumentHasAFile() {
    QFETCH(DocumentState::Kind, kind);
    QFETCH(bool, saveAs);
    QFETCH(QString, title);
    Fixture f;
    // old.vk does not exist yet, so QFile::exists afterwards proves the save created it at the
    // document's own path.
    const QString old = path("old.vk");
    if (kind == DocumentState::Kind::File)
        f.document.setFile(old);
    else
        f.document.setKind(kind);
    f.document.setModified(true);
    f.dialogs.choose(path("new.vk"));

    QVERIFY(f.commands.SaveDataFile(saveAs));

    if (title.isEmpty()) {
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.document.path(), old);
    } else {
        QCOMPARE(f.dialogs.shown().size(), 1);
        const auto& shown = f.dialogs.shown().front();
        QCOMPARE(shown.mode, ScriptedFileDialogs::Mode::Save);
        QCOMPARE(shown.request.title, title);
        // The dialog starts at the current file only for a File document; otherwise the initial
        // path is empty.
        QCOMPARE(shown.request.initialPath, kind == DocumentState::Kind::File ? old : QString());
        // The save filter text differs from the open filter checked in openedExampleFillsTheTable.
        QCOMPARE(shown.request.filter, QStringLiteral(".vk (*.vk)"));
        QCOMPARE(shown.request.kind, FileKind::DataFiles);
        QCOMPARE(f.document.path(), path("new.vk"));
    }
    QVERIFY(QFile::exists(f.document.path()));
    QCOMPARE(f.document.kind(), DocumentState::Kind::File);
    QVERIFY(!f.document.isModified());
    // The caption is a fixed prefix followed by the saved path.
    QCOMPARE(f.document.caption(), QStringLiteral("Tavrin - ") + f.document.path());
    // The main window is disabled for the write and enabled again afterwards, exactly once each.
    QCOMPARE(f.windowEnabled, (QList<bool>{false, true}));
    QVERIFY(f.prompter.shown().isEmpty());
}

// A cancelled name dialog returns false before the window hook is ever called, writes nothing and
// leaves the document untitled and modified.
void TestDataFileCommands::cancelledSaveChangesNothing() {
    Fixture f;
    f.document.setKind(DocumentState::Kind::Untitled);
    f.document.setModified(true);
    f.dialogs.cancel();
    QVERIFY(!f.commands.SaveDataFile(false));
    QCOMPARE(f.document.kind(), DocumentState::Kind::Untitled);
    QVERIFY(f.document.isModified());
    QVERIFY(f.document.path().isEmpty());
    QVERIFY(f.windowEnabled.isEmpty());
    QVERIFY(QDir(dir_.path()).isEmpty());
}

void TestDataFileCommands::savedExampleIsByteForByte() {
    Fixture f;
    // The tolerance goes into the seventh field of the info record, so 1.5 from the dialog
    // reproduces InfoRecord exactly.
    f.tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Dialog);
    putRows(f.table, {{"S001", "95.3", "100", "88.2", "TYPE", "0", "0", "0", "OK"},
                      {"S002", "96", "99.5", "88.2", "Sample", "0.7", "-0.5", "0", "OK"},
                      {"S003", "98", "-", "86", "Sample", "2.7", "-", "-2.2", "NG"}});
    f.dialogs.choose(path("example.vk"));
    QVERIFY(f.commands.SaveDataFile(true));
    // The rows equal ExampleRows, so the whole file must match exampleFile with CR LF byte for
    // byte.
    QCOMPARE(readFile(path("example.vk")), exampleFile());
}

void TestDataFileCommands::openedExampleFillsTheTable() {
    Fixture f;
    QVERIFY(writeFile(path("example.vk"), exampleFile()));
    f.dialogs.choose(path("example.vk"));
    f.commands.OpenDataFile();

    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().front().request.title, QStringLiteral("Open"));
    QCOMPARE(f.dialogs.shown().front().request.filter, QStringLiteral(".vk file (*.vk)"));
    QCOMPARE(f.dialogs.shown().front().request.kind, FileKind::DataFiles);
    QVERIFY(f.prompter.shown().isEmpty());

    // The 3-row file yields 25 table rows: row 0, three data rows and blank rows up to 25.
    QCOMPARE(f.table.rows(), 25);
    const QStringList names{"S001", "S002", "S003"};
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(f.table.text(r, No), QString::number(r));
        QCOMPARE(f.table.check(r, Sel), CellCheck::Unticked);
        QCOMPARE(f.table.text(r, Name), names[r - 1]);
    }
    QVERIFY(!f.table.isDataRow(4));
    // A blank row carries no check box at all, unlike data rows, which get an unticked one.
    QCOMPARE(f.table.check(4, Sel), CellCheck::None);
    // Re-evaluated against the file's tolerance 1.5: S003's 20° is 2.7 off.
    QCOMPARE(f.table.text(3, Diff20), QStringLiteral("2.7"));
    QCOMPARE(f.table.text(3, Result), QStringLiteral("NG"));
    QCOMPARE(f.table.text(2, Result), QStringLiteral("OK"));

    QCOMPARE(f.tolerance.text(), QStringLiteral("1.5"));
    QCOMPARE(f.tolerance.labelText(), QStringLiteral("Tolerance:1.5"));
    const std::array<QString, 6> texts = {"D-01",       "Plant A", "Quality",
                                          "Operator 1", "P-7",     "Panel"};
    QCOMPARE(f.printInfo.texts, texts);
    // Opening shows the loaded print info once and refreshes the chart once.
    QCOMPARE(f.shownInfo.size(), 1);
    QCOMPARE(f.shownInfo.front().texts, texts);
    QCOMPARE(f.chartRefreshes, 1);
    QCOMPARE(f.document.kind(), DocumentState::Kind::File);
    QCOMPARE(f.document.caption(), QStringLiteral("Tavrin - ") + path("example.vk"));
    QVERIFY(!f.document.isModified());
}

void TestDataFileCommands::standardSampleSurvivesARoundTrip() {
    Fixture f;
    // With tolerance 1 and S003 (value 50) as the standard, S004 at 51.1 differs by 1.1 and is NG.
    // Under the tolerance 7 set later it would be OK, so NG after opening proves the file's
    // tolerance is used.
    f.tolerance.setText(QStringLiteral("1"), Tolerance::Source::Dialog);
    putRows(f.table, {{"S001", "50", "60", "70", "Sample", "-", "-", "-", "-"},
                      {"S002", "51", "60", "70", "Sample", "-", "-", "-", "-"},
                      {"S003", "50", "60", "70", "Sample", "-", "-", "-", "-"},
                      {"S004", "51.1", "60", "70", "Sample", "-", "-", "-", "-"},
                      {"S005", "49", "61", "-", "Sample", "-", "-", "-", "-"}});
    // Marks row 3 as the standard sample: its Sort text becomes "TYPE", shown blue and bold.
    QVERIFY(SetStandardSample(f.table, 3, f.tolerance.text()));
    const QStringList before = snapshot(f.table);
    f.dialogs.choose(path("sample.vk"));
    QVERIFY(f.commands.SaveDataFile(true));

    ClearTable(f.table);
    f.tolerance.setText(QStringLiteral("7"), Tolerance::Source::Dialog);
    f.dialogs.choose(path("sample.vk"));
    f.commands.OpenDataFile();

    // The file stores only the text "TYPE", so opening must restore the colour and boldness from
    // that text alone.
    QCOMPARE(f.table.text(3, Sort), QStringLiteral("TYPE"));
    QCOMPARE(f.table.cell(3, Sort).textColor, qRgb(50, 100, 250));
    QVERIFY(f.table.cell(3, Sort).bold);
    QCOMPARE(f.table.text(4, Result), QStringLiteral("NG"));
    // The whole snapshot matches, including check states, colours and boldness of every cell.
    QCOMPARE(snapshot(f.table), before);
}

void TestDataFileCommands::emptyTableRoundTrip() {
    Fixture f;
    f.dialogs.choose(path("empty.vk"));
    QVERIFY(f.commands.SaveDataFile(true));
    // An empty table saves just the signature and info records. The seventh field is "2" from the
    // settings tolerance.
    QCOMPARE(readFile(path("empty.vk")),
             lines({SignatureRecord,
                    "\"D-01\",\"Plant A\",\"Quality\",\"Operator 1\",\"P-7\",\"Panel\",\"2\""}));

    putRows(f.table, {{"S001", "50", "60", "70", "Sample", "-", "-", "-", "-"}});
    // Cleared so the open does not first ask about unsaved changes, which would consume the queued
    // dialog choice differently.
    f.document.setModified(false);
    f.dialogs.choose(path("empty.vk"));
    f.commands.OpenDataFile();
    QCOMPARE(f.table.rows(), 25);
    for (int r = 1; r < f.table.rows(); ++r) {
        QVERIFY(!f.table.isDataRow(r));
        QCOMPARE(f.table.text(r, Name), QString());
        QCOMPARE(f.table.check(r, Sel), CellCheck::None);
    }
}

void TestDataFileCommands::rowCountAfterOpening_data() {
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<int>("fileRows");
    QTest::addColumn<int>("rowsAfter");
    // Across all rows, the count after opening is the larger of fileRows + 1 and the current count
    // capped at 25. For example, 3 into 40 gives max(4, 25) = 25, 12 into 10 gives max(13, 10) =
    // 13, and 25 into 25 gives 26.
    QTest::newRow("40 rows into 25") << 25 << 40 << 41;
    QTest::newRow("3 rows into 40") << 40 << 3 << 25;
    QTest::newRow("24 rows into 25") << 25 << 24 << 25;
    QTest::newRow("25 rows into 25") << 25 << 25 << 26;
    // Deletions can leave fewer than 25 rows; opening does not add blank ones.
    QTest::newRow("3 rows into 10") << 10 << 3 << 10;
    QTest::newRow("12 rows into 10") << 10 << 12 << 13;
}

void TestDataFileCommands::rowCountAfterOpening() {
    QFETCH(int, tableRows);
    QFETCH(int, fileRows);
    QFETCH(int, rowsAfter);
    Fixture f;
    // More rows than the default are made by filling data rows, which appends them; fewer are made
    // by truncating. r < tableRows yields tableRows - 1 data rows plus row 0.
    if (tableRows > f.table.rows()) {
        QList<QStringList> rows;
        for (int r = 1; r < tableRows; ++r)
            rows.append({SampleName(r), "1", "2", "3", "Sample", "-", "-", "-", "-"});
        putRows(f.table, rows);
    } else {
        f.table.truncateRows(tableRows);
    }
    QCOMPARE(f.table.rows(), tableRows);
    QVERIFY(writeFile(path("rows.vk"), fileOfRows(fileRows)));
    f.dialogs.choose(path("rows.vk"));
    f.commands.OpenDataFile();

    QCOMPARE(f.table.rows(), rowsAfter);
    for (int r = 1; r < f.table.rows(); ++r) {
        // Rows past the file's data must be fully blank, with no number, name or check box, even
        // where the old table had data.
        const bool data = r <= fileRows;
        QCOMPARE(f.table.text(r, No), data ? QString::number(r) : QString());
        QCOMPARE(f.table.text(r, Name), data ? SampleName(r) : QString());
        QCOMPARE(f.table.check(r, Sel), data ? CellCheck::Unticked : CellCheck::None);
    }
}

void TestDataFileCommands::openChecksTypeAndPathAndAsksAgain() {
    Fixture f;
    QVERIFY(writeFile(path("good.vk"), exampleFile()));
    QVERIFY(writeFile(path("good.VK"), exampleFile()));
    QVERIFY(QDir(dir_.path()).mkdir("folder.vk"));
    // Four queued answers: an upper-case extension is refused as a type, and a missing path and a
    // directory named like a data file are refused as paths. Each refusal shows the dialog again,
    // until the cancel ends the command.
    f.dialogs.choose(path("good.VK"));
    f.dialogs.choose(path("missing.vk"));
    f.dialogs.choose(path("folder.vk"));
    f.dialogs.cancel();
    const QStringList before = snapshot(f.table);

    f.commands.OpenDataFile();

    QCOMPARE(f.dialogs.shown().size(), 4);
    QCOMPARE(f.prompter.texts(),
             (QStringList{"Invalid file type.", "Invalid file path!", "Invalid file path!"}));
    for (const auto& shown : f.prompter.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Tavrin - Prompt"));
        // Every refusal prompt has the same title and only an OK button.
        QCOMPARE(shown.buttons, PromptButtons::Ok);
    }
    QCOMPARE(snapshot(f.table), before);
    QCOMPARE(f.document.kind(), DocumentState::Kind::None);
    QVERIFY(f.document.path().isEmpty());
}

void TestDataFileCommands::opens_data() {
    QTest::addColumn<QByteArray>("bytes");
    // An empty message means the file must open. "Invalid file!" must match exactly; any other
    // message must appear within the prompt together with the file's native path.
    QTest::addColumn<QString>("message"); // empty: opens
    const QByteArray good = exampleFile();
    QByteArray oneCharOff = good;
    oneCharOff[10] = 'G';
    const QByteArray nineFields = "\"a\",\"1\",\"2\",\"3\",\"Sample\",\"-\",\"-\",\"-\",\"-\"";

    QTest::newRow("CR LF") << good << "";
    QTest::newRow("LF alone") << exampleFile("\n") << "";
    QTest::newRow("CR alone") << exampleFile("\r") << "";
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    // Removing 12 bytes strips CR LF, "NG", its comma and the last four characters of "-2.2", so
    // the file ends inside an opened quote.
    QTest::newRow("truncated mid-record") << good.left(good.size() - 12) << "cut off";
    // The explicit length 16 keeps the embedded zero bytes, which would otherwise end the literal
    // early.
    QTest::newRow("binary junk") << QByteArray("\x7f"
                                               "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                                               16)
                                 << "Invalid file!";
    QTest::newRow("signature one character off") << oneCharOff << "Invalid file!";
    // Records are numbered from 1, counting the signature and info records. Dropping the last four
    // bytes removes one quoted field, so the fourth record has 8 fields.
    QTest::newRow("row of 8 fields")
        << lines({SignatureRecord, InfoRecord, nineFields, nineFields.chopped(4)})
        << "Record 4 holds 8 fields instead of 9.";
    QTest::newRow("row of 10 fields")
        << lines({SignatureRecord, InfoRecord, nineFields + ",\"x\"", nineFields})
        << "Record 3 holds 10 fields instead of 9.";
    // UTF-8 bytes of these characters are not valid GBK, so decoding fails instead of producing
    // wrong text.
    QTest::newRow("UTF-8 text that is not GBK")
        << lines(
               {SignatureRecord, InfoRecord,
                QString::fromUtf8("\"样品\",\"1\",\"2\",\"3\",\"Sample\",\"-\",\"-\",\"-\",\"中\"")
                    .toUtf8()})
        << "not valid text in the code page GBK";
}

void TestDataFileCommands::opens() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    putRows(f.table, {{"S001", "50", "60", "70", "TYPE", "0", "0", "0", "OK"},
                      {"S002", "51", "60", "70", "Sample", "1", "0", "0", "OK"}});
    // A blue bold marker and a known path make any change by a refused open visible in the
    // snapshot and the caption.
    f.table.setTextColor(1, Sort, qRgb(50, 100, 250));
    f.table.setBold(1, Sort, true);
    f.document.setFile(path("current.vk"));
    const QStringList before = snapshot(f.table);
    const QString captionBefore = f.document.caption();
    const auto infoBefore = f.printInfo.texts;

    QVERIFY(writeFile(path("candidate.vk"), bytes));
    f.dialogs.choose(path("candidate.vk"));
    f.commands.OpenDataFile();

    if (message.isEmpty()) {
        QVERIFY2(f.prompter.shown().isEmpty(), qPrintable(f.prompter.texts().join('\n')));
        QCOMPARE(f.table.rows(), 25);
        QCOMPARE(f.table.text(3, Name), QStringLiteral("S003"));
        QCOMPARE(f.table.text(3, Value85), QStringLiteral("86"));
        // Row 1 of the example file is a TYPE row, so the loaded table shows the same marker
        // colour.
        QCOMPARE(f.table.cell(1, Sort).textColor, qRgb(50, 100, 250));
        QCOMPARE(f.document.path(), path("candidate.vk"));
        QCOMPARE(f.tolerance.text(), QStringLiteral("1.5"));
        return;
    }
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().front().title, QStringLiteral("Tavrin - Prompt"));
    const QString shown = f.prompter.shown().front().text;
    if (message == QLatin1String("Invalid file!"))
        QCOMPARE(shown, message);
    else
        QVERIFY2(shown.contains(message) &&
                     shown.contains(QDir::toNativeSeparators(path("candidate.vk"))),
                 qPrintable(shown));
    QCOMPARE(snapshot(f.table), before);
    QCOMPARE(f.document.caption(), captionBefore);
    QCOMPARE(f.document.path(), path("current.vk"));
    // Besides the value, the label text must stay in its settings form.
    QCOMPARE(f.tolerance.text(), QStringLiteral("2"));
    QCOMPARE(f.tolerance.labelText(), QStringLiteral("Tolerance: 2"));
    QCOMPARE(f.printInfo.texts, infoBefore);
    QVERIFY(f.shownInfo.isEmpty());
    QCOMPARE(f.chartRefreshes, 0);
}

void TestDataFileCommands::readErrorChangesNothing() {
    // Reading the process's own memory file from offset 0 fails with EIO,
    // for root too.
    const QString broken = path("broken.vk");
    // Linux-specific: the link carries the data file extension, so the open gets past its type and
    // path checks and fails only when reading.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), broken));
    Fixture f;
    putRows(f.table, {{"S001", "50", "60", "70", "Sample", "-", "-", "-", "-"}});
    f.document.setFile(path("current.vk"));
    const QStringList before = snapshot(f.table);
    f.dialogs.choose(broken);

    f.commands.OpenDataFile();

    QCOMPARE(f.prompter.shown().size(), 1);
    const QString shown = f.prompter.shown().front().text;
    QVERIFY2(shown.contains(QStringLiteral("could not be read")) &&
                 shown.contains(QDir::toNativeSeparators(broken)),
             qPrintable(shown));
    QCOMPARE(snapshot(f.table), before);
    QCOMPARE(f.document.path(), path("current.vk"));
    QCOMPARE(f.tolerance.text(), QStringLiteral("2"));
    QCOMPARE(f.chartRefreshes, 0);
}

void TestDataFileCommands::openingKeepsEventsFlowingAndTheTableUntouched_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rowsAfter");  // 0: refused, the table stays as it was
    QTest::addColumn<int>("readingRow"); // where a reading that came meanwhile is filed
    // 60000 rows make the read long enough that queued events are served while it runs; served > 0
    // requires this.
    const QByteArray large = fileOfRows(60000);
    QTest::newRow("opens") << large << 60001 << 60001;
    // chopped(5) removes CR LF and the last quoted "-" field, so the final record ends in a comma
    // and the file is reported as cut off.
    QTest::newRow("cut off in its last record") << large.chopped(5) << 0 << 2;
}

void TestDataFileCommands::openingKeepsEventsFlowingAndTheTableUntouched() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rowsAfter);
    QFETCH(int, readingRow);
    Fixture f;
    putRows(f.table, {{"S001", "50", "60", "70", "TYPE", "0", "0", "0", "OK"}});
    f.document.setFile(path("current.vk"));
    const QStringList before = snapshot(f.table);
    QVERIFY(writeFile(path("large.vk"), bytes));

    // A timer due at once stands for a repaint waiting: it is served while
    // the file is read, and each time the table must still be the old one.
    // The instrument sends a reading meanwhile: it must not be lost with the
    // table the file replaces.
    int served = 0;
    int servedWithTableChanged = 0;
    QTimer waiting;
    waiting.setInterval(0);
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        // The reading arrives while the intake is held. It must not reach the table yet, or the
        // snapshot check below would count it, and it must not be lost either.
        if (++served == 1)
            f.intake.TakeRecord({955, 1000, 1052}, true);
        // Checked on every tick: the old table, chart count and path stay in place until the read
        // has finished, so a partly loaded table is never visible.
        if (snapshot(f.table) != before || f.chartRefreshes != 0 ||
            f.document.path() != path("current.vk"))
            ++servedWithTableChanged;
    });
    waiting.start();
    // Opens the given path directly, without the file dialog.
    const bool opened = f.commands.OpenDataFileAt(path("large.vk"));
    waiting.stop();

    QVERIFY(served > 0);
    QCOMPARE(servedWithTableChanged, 0);
    QCOMPARE(opened, rowsAfter > 0);
    // After release the held reading is filed into whichever table remains: row 60001 after the
    // 60000 loaded rows, or row 2 after S001 when the open is refused. Raw values 955 and 1052
    // appear as "95.5" and "105.2".
    QCOMPARE(f.table.text(readingRow, Name), SampleName(readingRow));
    QCOMPARE(f.table.text(readingRow, Value20), QStringLiteral("95.5"));
    QCOMPARE(f.table.text(readingRow, Value85), QStringLiteral("105.2"));
    QVERIFY(f.table.arrivalTime(readingRow).isValid());
    QVERIFY(!f.intake.isHeld());
    if (rowsAfter > 0) {
        // Row 0, 60000 loaded rows and the row that took the reading give 60002 rows.
        QCOMPARE(f.table.rows(), rowsAfter + 1);
        QCOMPARE(f.table.text(rowsAfter - 1, Name), SampleName(rowsAfter - 1));
        QCOMPARE(f.chartRefreshes, 1);
    } else {
        QCOMPARE(f.prompter.shown().size(), 1);
        QVERIFY2(f.prompter.shown().front().text.contains(QStringLiteral("cut off")),
                 qPrintable(f.prompter.shown().front().text));
        QCOMPARE(f.table.text(1, Name), QStringLiteral("S001"));
    }
}

void TestDataFileCommands::failingSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("failure");
    // Each case makes the second save fail in a different way. Every case must leave the first
    // save's bytes and no other file in the folder, hidden ones included.
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("disk full") << "disk full";
    QTest::newRow("text GBK cannot encode") << "unencodable";
    QTest::newRow("double quote in a text") << "double quote";
}

void TestDataFileCommands::failingSaveKeepsTheOldFile() {
    QFETCH(QString, failure);
    // Directory permissions do not stop root, so this case cannot fail there.
    if (failure == QLatin1String("read-only folder") && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    Fixture f;
    QVERIFY(QDir(dir_.path()).mkdir("out"));
    const QString target = path("out/run.vk");
    putRows(f.table, {{"S001", "50", "60", "70", "Sample", "-", "-", "-", "-"}});
    f.dialogs.choose(target);
    // The first save must succeed to provide the old bytes the failures are compared against.
    QVERIFY(f.commands.SaveDataFile(true));
    const QByteArray old = readFile(target);

    putRows(f.table, {{"S001", "50", "60", "70", "Sample", "-", "-", "-", "-"},
                      {"S002", "55", "66", "77", "Sample", "-", "-", "-", "-"}});
    f.document.setModified(true);
    // Cleared so that only the failing save's window calls are checked. The window must be enabled
    // again even after a failure.
    f.windowEnabled.clear();
    const QString captionBefore = f.document.caption();

    bool saved = true;
    if (failure == QLatin1String("read-only folder")) {
        QFile::setPermissions(path("out"), QFile::ReadOwner | QFile::ExeOwner);
        saved = f.commands.SaveDataFile(false);
    } else if (failure == QLatin1String("disk full")) {
        // The new content has one more row than the old, so a limit of the old size lets the write
        // start but not finish. The limit ends with the block, before the checks read the file.
        const FileSizeLimit limit(rlim_t(old.size()));
        saved = f.commands.SaveDataFile(false);
    } else if (failure == QLatin1String("unencodable")) {
        // The emoji has no GBK encoding, so the save must fail rather than write substitute bytes.
        f.table.setText(2, Name, QString::fromUtf8("S002 😀"));
        saved = f.commands.SaveDataFile(false);
    } else {
        // A print text holding a double quote makes the save fail.
        f.printInfo.texts[2] = QStringLiteral("Quality \"A\"");
        saved = f.commands.SaveDataFile(false);
    }
    // Write permission is restored before any check, so a failing check cannot leave a folder that
    // readFile and init cannot handle.
    QFile::setPermissions(path("out"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!saved);
    QCOMPARE(readFile(target), old);
    QCOMPARE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"run.vk"});
    QVERIFY(f.document.isModified());
    QCOMPARE(f.document.path(), target);
    QCOMPARE(f.document.caption(), captionBefore);
    QCOMPARE(f.windowEnabled, (QList<bool>{false, true}));
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().front().title, QStringLiteral("Tavrin - Prompt"));
    QVERIFY(f.prompter.shown().front().text.contains(QDir::toNativeSeparators(target)));
}

void TestDataFileCommands::chineseTextsRoundTripInGbk() {
    Fixture f;
    f.printInfo.texts[1] = QString::fromUtf8("华南工厂");
    putRows(f.table,
            {{QString::fromUtf8("样品一"), "50", "60", "70", "Sample", "-", "-", "-", "-"}});
    f.dialogs.choose(path("cn.vk"));
    QVERIFY(f.commands.SaveDataFile(true));
    const QByteArray bytes = readFile(path("cn.vk"));
    // 华南工厂 and 样品一 in GBK.
    QVERIFY(bytes.contains(QByteArray::fromHex("22BBAAC4CFB9A4B3A722")));
    QVERIFY(bytes.contains(QByteArray::fromHex("22D1F9C6B7D2BB22")));

    // Both texts are cleared before opening, so equal values afterwards can only come from
    // decoding the file.
    ClearTable(f.table);
    f.printInfo.texts[1].clear();
    f.dialogs.choose(path("cn.vk"));
    f.commands.OpenDataFile();
    QCOMPARE(f.printInfo.texts[1], QString::fromUtf8("华南工厂"));
    QCOMPARE(f.table.text(1, Name), QString::fromUtf8("样品一"));
}

void TestDataFileCommands::askToSaveChanges_data() {
    QTest::addColumn<DocumentState::Kind>("kind");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("saveDialogChooses");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<bool>("saved");
    using K = DocumentState::Kind;
    QTest::newRow("Yes, saved") << K::Untitled << true << PromptAnswer::Yes << true << true << true
                                << true;
    QTest::newRow("Yes, save dialog cancelled")
        << K::Untitled << true << PromptAnswer::Yes << false << true << false << false;
    // Yes always goes through Save As with a dialog, even when the document already has a file.
    QTest::newRow("Yes on a file still asks for a name")
        << K::File << true << PromptAnswer::Yes << true << true << true << true;
    QTest::newRow("No") << K::File << true << PromptAnswer::No << false << true << true << false;
    QTest::newRow("Cancel") << K::File << true << PromptAnswer::Cancel << false << true << false
                            << false;
    // An unmodified document, or no document at all, proceeds at once without asking.
    QTest::newRow("unmodified") << K::File << false << PromptAnswer::Cancel << false << false
                                << true << false;
    QTest::newRow("no document") << K::None << true << PromptAnswer::Cancel << false << false
                                 << true << false;
}

void TestDataFileCommands::askToSaveChanges() {
    QFETCH(DocumentState::Kind, kind);
    QFETCH(bool, modified);
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, saveDialogChooses);
    QFETCH(bool, asked);
    QFETCH(bool, proceeds);
    QFETCH(bool, saved);
    Fixture f;
    if (kind == DocumentState::Kind::File)
        f.document.setFile(path("current.vk"));
    else
        f.document.setKind(kind);
    f.document.setModified(modified);
    // The answer is consumed by the next prompt; in the cases that are not asked it stays unused.
    f.prompter.script(answer);
    if (saveDialogChooses)
        f.dialogs.choose(path("answer.vk"));
    else
        f.dialogs.cancel();

    QCOMPARE(f.commands.AskToSaveChanges(SaveQuestion::BeforeClosing), proceeds);

    if (asked) {
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().front().title, QStringLiteral("Tavrin - Prompt"));
        QCOMPARE(f.prompter.shown().front().text, QStringLiteral("  Save changes?  "));
        QCOMPARE(f.prompter.shown().front().buttons, PromptButtons::YesNoCancel);
    } else {
        QVERIFY(f.prompter.shown().isEmpty());
    }
    // Only Yes leads to a file dialog, and it is always titled "Save As".
    QCOMPARE(f.dialogs.shown().size(), answer == PromptAnswer::Yes ? 1 : 0);
    if (answer == PromptAnswer::Yes)
        QCOMPARE(f.dialogs.shown().front().request.title, QStringLiteral("Save As"));
    QCOMPARE(QFile::exists(path("answer.vk")), saved);
    // The modified flag is cleared only by a save that actually wrote the file; No keeps it set.
    QCOMPARE(f.document.isModified(), modified && !saved);
}

void TestDataFileCommands::openAsksAboutUnsavedChangesFirst() {
    Fixture f;
    f.document.setKind(DocumentState::Kind::Untitled);
    f.document.setModified(true);
    QVERIFY(writeFile(path("example.vk"), exampleFile()));
    f.prompter.script(PromptAnswer::Cancel);
    f.dialogs.choose(path("example.vk"));
    f.commands.OpenDataFile();
    // Opening asks with its own wording, unlike the question asked before closing.
    QCOMPARE(f.prompter.texts(), QStringList{"Whether to save the changes?"});
    // Cancel stops before the file dialog, so the queued choice is still pending for the next
    // open.
    QVERIFY(f.dialogs.shown().isEmpty());
    QCOMPARE(f.document.kind(), DocumentState::Kind::Untitled);

    f.prompter.script(PromptAnswer::No);
    // No proceeds without saving, and the still-queued choice opens example.vk, which clears the
    // modified flag.
    f.commands.OpenDataFile();
    QCOMPARE(f.document.path(), path("example.vk"));
    QVERIFY(!f.document.isModified());
}

// Runs the tests with a QCoreApplication and no GUI. Its event loop still serves the QTimer used
// in the large-file test.
QTEST_GUILESS_MAIN(TestDataFileCommands)
#include "tst_datafilecommands.moc"
