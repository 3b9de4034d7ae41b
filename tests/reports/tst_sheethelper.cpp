// The spreadsheet helper on its own, spoken to over its line protocol:
// malformed requests, the office's start and its deadline, an office that
// crashes or hangs, the shutdown when the input ends, and the printed pages
// of a sheet (read back from PDF with the poppler tools).

#include "PdfPages.h"

#include "workbook/WorkbookClient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

// Three minutes, used as the answer deadline for every request that may have to start the office
// first, such as start, create, open, template, saveas and pdf; requests on an office already
// running keep the 30 s default.
constexpr int OfficeMs = 180000; // an office start on a busy machine

// Tells whether a process is still alive by reading its /proc stat entry; a pid of 0 or below, a
// missing entry and a zombie all count as gone.
bool processExists(qint64 pid) {
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // A zombie has ended; it only waits to be reaped.
    const QList<QByteArray> fields = stat.readAll().split(' ');
    // After splitting on spaces the third field is the state letter, so "4711 (soffice.bin) S ..."
    // gives "S" and true, while "Z" gives false.
    return fields.size() > 2 && fields[2] != "Z";
}

// Polls every 50 ms until processExists says no. It returns false only if the process is still
// there when the deadline passes; 10000 ms allows about 200 polls.
bool waitGone(qint64 pid, int ms) {
    QDeadlineTimer deadline(ms);
    while (processExists(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// One helper process and a blocking conversation with it.
class Helper {
public:
    // Closing the helper's input is its signal to shut down, as endOfInputShutsTheOfficeDown
    // checks. The helper is killed only if it has not ended within 30 s, and the last wait lets
    // the killed process be reaped.
    ~Helper() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    // Only waits up to 10 s for the program to be running; no answer is read, so a helper that
    // starts but misbehaves is only seen by the first ask.
    bool start(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        return process_.waitForStarted(10000);
    }
    // Sends one request (and its data lines) and returns the answer's fields.
    QStringList ask(const QStringList& request, const QList<QStringList>& lines = {},
                    int ms = 30000) {
        // The request and all its data lines go out in one write, each encoded and
        // newline-terminated. The count field inside the request, such as "2" for a write, tells
        // the helper how many of the following lines are data.
        QByteArray bytes = WorkbookClient::encodeLine(request) + '\n';
        for (const QStringList& l : lines)
            bytes += WorkbookClient::encodeLine(l) + '\n';
        process_.write(bytes);
        return answer(ms);
    }
    // Waits for one whole answer line, dropping lines whose first field is "progress". One
    // deadline covers all of them, and {"(no answer)"} comes back when it passes or the helper
    // exits first, so a test fails on a comparison instead of hanging.
    QStringList answer(int ms) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            while (!process_.canReadLine()) {
                // waitForReadyRead returns false after 200 ms without data, which keeps the loop
                // checking the deadline and the process state even when the helper is silent.
                if (deadline.hasExpired() || !process_.waitForReadyRead(200)) {
                    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                        return {QStringLiteral("(no answer)")};
                }
            }
            // readLine keeps the newline; chopped(1) removes it before decoding, and canReadLine
            // guarantees a whole line is there.
            const QStringList fields = WorkbookClient::decodeLine(process_.readLine().chopped(1));
            if (fields.value(0) != QLatin1String("progress"))
                return fields;
        }
    }
    // Gives tests the process itself, to close its input, check its state or exit code, and read
    // its pid.
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

} // namespace

class TestSheetHelper : public QObject {
    Q_OBJECT

private:
    // Path of the helper program, taken from TAVRIN_SHEET; every test starts it with different
    // arguments.
    QString helper_;
    // Holds the fake offices, saved workbooks and PDFs of all tests. Tests make paths inside it
    // that they never create, to stand for missing folders.
    QTemporaryDir dir_;
    // Writes `script` as soffice.bin in a new folder under dir_ and returns that folder for
    // --office, or an empty string if the file cannot be written.
    QString fakeOffice(const QString& name, const QByteArray& script);
    // One helper with an office for the tests that need any office.
    Helper& shared();
    // Saves a workbook whose A1 holds `heading` as `path`.
    bool saveWorkbook(const QString& path, const QString& heading);
    // Created on first use by shared() and reused by every later test that needs a real office, so
    // the slow office start happens once. endOfInputShutsTheOfficeDown ends it, and Qt runs it
    // last because slots run in declaration order.
    std::unique_ptr<Helper> shared_;

private Q_SLOTS:
    void initTestCase();
    void helloNeedsNoOffice();
    void malformedRequests_data();
    void malformedRequests();
    void officeThatIsMissing();
    void officeThatNeverListens();
    void officeThatKeepsAskingForARestart();
    void dataLinesAreNeverTakenForRequests();
    void openRefusesWhatIsNoWorkbook_data();
    void openRefusesWhatIsNoWorkbook();
    void templateIsCreatedWhenMissing();
    void templateLoadedAheadIsFreshAndCurrent_data();
    void templateLoadedAheadIsFreshAndCurrent();
    void xlsLimitIsSaidNotCutOff();
    void printedPages_data();
    void printedPages();
    void shrinkKeepsLongTextInItsCell_data();
    void shrinkKeepsLongTextInItsCell();
    void crashedOfficeIsReplaced();
    void hungOfficeIsEnded();
    void endOfInputShutsTheOfficeDown();
};

void TestSheetHelper::initTestCase() {
    // An empty value skips the whole test case, since nothing here can run without the helper.
    helper_ = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SHEET"));
    if (helper_.isEmpty())
        QSKIP("tavrin-sheet was not built (the LibreOffice SDK, libreoffice-dev, is missing)");
    QVERIFY(dir_.isValid());
}

QString TestSheetHelper::fakeOffice(const QString& name, const QByteArray& script) {
    const QString folder = dir_.filePath(name);
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/soffice.bin"));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(script);
    f.close();
    // Only the owner may run it; without the execute bit the helper could not launch the script as
    // an office.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

Helper& TestSheetHelper::shared() {
    if (!shared_) {
        shared_ = std::make_unique<Helper>();
        // Started without --office, unlike the tests that point it at a fake or absent folder; the
        // start result is not looked at here.
        shared_->start(helper_, {});
    }
    return *shared_;
}

void TestSheetHelper::helloNeedsNoOffice() {
    Helper h;
    // The "none" folder is never created, so answering hello must not need the office at all.
    QVERIFY(h.start(helper_, {QStringLiteral("--office"), dir_.filePath(QStringLiteral("none"))}));
    // The answer is ok, the helper's name and the protocol version "1".
    QCOMPARE(h.ask({QStringLiteral("hello")}), (QStringList{"ok", "tavrin-sheet", "1"}));
    h.process().closeWriteChannel();
    QVERIFY(h.process().waitForFinished(10000));
    // End of input alone ends the helper with exit code 0, with no quit request.
    QCOMPARE(h.process().exitCode(), 0);
}

void TestSheetHelper::malformedRequests_data() {
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QString>("error");
    const QList<QStringList> none;
    // Each row sends one bad request with its data lines and expects this exact error text back.
    QTest::newRow("empty") << QStringList{""} << none << "Empty request.";
    QTest::newRow("unknown") << QStringList{"frobnicate"} << none
                             << "Unknown request \"frobnicate\".";
    QTest::newRow("bad row count")
        << QStringList{"write", "1", "A1", "many"} << none << "Bad row count: \"many\".";
    // Cells of a values request carry a kind prefix; "x3" has none of n, t or e, so the second
    // data line is refused even though the first is valid.
    QTest::newRow("values cell of no kind")
        << QStringList{"values", "1", "A1", "2"} << QList<QStringList>{{"n1", "tS1"}, {"n2", "x3"}}
        << "Bad cell \"x3\" (n<number>, t<text> or e<entry>).";
    // A comma is not read as a decimal point, so "n1,5" is no number.
    QTest::newRow("values number that does not read")
        << QStringList{"values", "1", "A1", "1"} << QList<QStringList>{{"n1,5"}}
        << "Bad cell \"n1,5\" (n<number>, t<text> or e<entry>).";
}

void TestSheetHelper::malformedRequests() {
    QFETCH(QStringList, request);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QString, error);
    Helper h;
    // An office folder without an office: these requests never get as far.
    QVERIFY(h.start(helper_, {QStringLiteral("--office"), dir_.filePath(QStringLiteral("none"))}));
    // These errors come before any office is needed, which is why an absent office folder is
    // enough.
    QCOMPARE(h.ask(request, lines), (QStringList{"error", error}));
    // A second request still gets its own answer, so the bad request's data lines were all
    // consumed and answers stay one per request.
    QCOMPARE(h.ask({QStringLiteral("hello")}).value(0), QStringLiteral("ok"));
}

void TestSheetHelper::officeThatIsMissing() {
    Helper h;
    // Neither "missing" nor "program" exists, so the helper finds no soffice.bin there.
    const QString folder = dir_.filePath(QStringLiteral("missing/program"));
    QVERIFY(h.start(helper_, {QStringLiteral("--office"), folder}));
    const QStringList answer = h.ask({QStringLiteral("start")});
    QCOMPARE(answer.value(0), QStringLiteral("error"));
    QVERIFY2(answer.value(1).startsWith(QLatin1String("LibreOffice is not installed: ") + folder +
                                        QLatin1String("/soffice.bin was not found")),
             qPrintable(answer.value(1)));
}

void TestSheetHelper::officeThatNeverListens() {
    // This fake office runs but never opens a connection, so only the helper's own start timeout
    // can end the wait.
    const QString folder = fakeOffice(QStringLiteral("silent"), "#!/bin/sh\nexec sleep 600\n");
    Helper h;
    QVERIFY(h.start(helper_, {QStringLiteral("--office"), folder, QStringLiteral("--start-timeout"),
                              QStringLiteral("2")}));
    QElapsedTimer clock;
    clock.start();
    const QStringList answer = h.ask({QStringLiteral("start")}, {}, 30000);
    QCOMPARE(answer, (QStringList{"error", "LibreOffice did not start within 2 s."}));
    // Well under the 30 s ask deadline, which shows the 2 s --start-timeout was kept instead of
    // waiting out the fake office's sleep.
    QVERIFY(clock.elapsed() < 15000);
}

void TestSheetHelper::officeThatKeepsAskingForARestart() {
    const QString folder =
        fakeOffice(QStringLiteral("restarting"),
                   "#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nexit 81\n");
    Helper h;
    QVERIFY(h.start(helper_, {QStringLiteral("--office"), folder}));
    const QStringList answer = h.ask({QStringLiteral("start")});
    QCOMPARE(answer, (QStringList{"error", "LibreOffice ended during its start (exit code 81)."}));
    // Started once and again three times for code 81.
    QFile runs(folder + QStringLiteral("/runs"));
    QVERIFY(runs.open(QIODevice::ReadOnly));
    // Four lines: the first launch plus three restarts after code 81, after which the helper gives
    // up with the error above.
    QCOMPARE(runs.readAll().count('\n'), 4);
}

void TestSheetHelper::dataLinesAreNeverTakenForRequests() {
    Helper& h = shared();
    // A write to a workbook that does not exist: its two data lines look
    // like requests but must be read as data.
    const QStringList answer = h.ask(
        {QStringLiteral("write"), QStringLiteral("99"), QStringLiteral("A1"), QStringLiteral("2")},
        {{QStringLiteral("quit")}, {QStringLiteral("frobnicate")}}, OfficeMs);
    QCOMPARE(answer, (QStringList{"error", "No workbook 99 is open."}));
    QCOMPARE(h.ask({QStringLiteral("hello")}).value(0), QStringLiteral("ok"));
    QVERIFY(h.process().state() == QProcess::Running);
}

void TestSheetHelper::openRefusesWhatIsNoWorkbook_data() {
    // kind is "missing" (nothing made), "file" (contents written) or "folder" (a folder at the
    // path); reason is the expected end of the error.
    QTest::addColumn<QByteArray>("contents"); // empty with "folder": a folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "missing"
                             << "does not exist.";
    QTest::newRow("empty") << QByteArray() << "file"
                           << "is empty, not a workbook.";
    QTest::newRow("text") << QByteArray("name;value\nS001;95.3\n") << "file"
                          << "is not a workbook.";
    QTest::newRow("folder") << QByteArray() << "folder"
                            << "cannot be read.";
}

void TestSheetHelper::openRefusesWhatIsNoWorkbook() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path =
        dir_.filePath(QStringLiteral("open-") + QTest::currentDataTag() + QStringLiteral(".xls"));
    if (kind == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    } else if (kind == QLatin1String("folder")) {
        QDir().mkpath(path);
    }
    const QStringList answer = shared().ask({QStringLiteral("open"), path}, {}, OfficeMs);
    QCOMPARE(answer.value(0), QStringLiteral("error"));
    // The whole message is "The file ", the path, a space and the row's reason.
    QCOMPARE(answer.value(1), QStringLiteral("The file ") + path + QLatin1Char(' ') + reason);
}

void TestSheetHelper::templateIsCreatedWhenMissing() {
    Helper& h = shared();
    const QString path = dir_.filePath(QStringLiteral("tpl/Output.xls"));
    QDir().mkpath(QFileInfo(path).path());
    // mid(0, 1) compares only the first field, since the rest of the answer is checked separately
    // where it matters.
    QCOMPARE(h.ask({QStringLiteral("template"), path}, {}, OfficeMs).mid(0, 1), QStringList{"ok"});
    QFile made(path);
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.read(4), QByteArray("\xD0\xCF\x11\xE0")); // a BIFF8 (OLE) file
    // The template folder itself missing: the blank workbook is used unsaved.
    const QString nowhere = dir_.filePath(QStringLiteral("no-folder/Output.xls"));
    const QStringList answer = h.ask({QStringLiteral("template"), nowhere}, {}, OfficeMs);
    QCOMPARE(answer.value(0), QStringLiteral("ok"));
    // The third field says how the template was obtained; here the blank workbook is created but
    // cannot be saved.
    QCOMPARE(answer.value(2), QStringLiteral("created-unsaved"));
    QVERIFY2(answer.value(3).contains(QLatin1String("does not exist")),
             qPrintable(answer.value(3)));
    // A template whose folder is absent must not create that folder or the file.
    QVERIFY(!QFileInfo::exists(nowhere));
}

// Makes a one-cell workbook through the shared helper. Thanks to &&, a failed write skips the
// save, and the workbook is closed either way so no open workbook is left behind.
bool TestSheetHelper::saveWorkbook(const QString& path, const QString& heading) {
    Helper& h = shared();
    const QString wb = h.ask({QStringLiteral("create")}, {}, OfficeMs).value(1);
    const bool ok =
        h.ask({QStringLiteral("write"), wb, QStringLiteral("A1"), QStringLiteral("1")}, {{heading}})
                .value(0) == QLatin1String("ok") &&
        h.ask({QStringLiteral("saveas"), wb, path}, {}, OfficeMs).value(0) == QLatin1String("ok");
    h.ask({QStringLiteral("close"), wb});
    return ok;
}

void TestSheetHelper::templateLoadedAheadIsFreshAndCurrent_data() {
    // What happens to the template file after an export closed its copy
    // (and the helper loaded the next one), and what the next copy holds.
    QTest::addColumn<QString>("change");
    // heading is what A1 of the next copy must hold, and how is the third field of the first
    // template answer after the change.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("how");
    QTest::newRow("unchanged") << "none"
                               << "First heading"
                               << "opened";
    QTest::newRow("replaced by another file") << "replaced"
                                              << "Second heading"
                                              << "opened";
    QTest::newRow("rewritten in place") << "rewritten"
                                        << "Second heading"
                                        << "opened";
    // With the file gone the next copy is a new blank workbook, so A1 is empty and the answer says
    // "created".
    QTest::newRow("removed") << "removed"
                             << ""
                             << "created";
}

void TestSheetHelper::templateLoadedAheadIsFreshAndCurrent() {
    QFETCH(QString, change);
    QFETCH(QString, heading);
    QFETCH(QString, how);
    Helper& h = shared();
    const QString folder = dir_.filePath(QStringLiteral("ahead-") + change);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Output.xls");
    QVERIFY(saveWorkbook(path, QStringLiteral("First heading")));

    // An export: the template's copy gets cells, then is closed.
    const QStringList first = h.ask({QStringLiteral("template"), path}, {}, OfficeMs);
    QCOMPARE(first.mid(0, 1), QStringList{"ok"});
    QCOMPARE(first.value(2), QStringLiteral("opened"));
    QCOMPARE(
        h.ask({QStringLiteral("write"), first.value(1), QStringLiteral("A1"), QStringLiteral("5")},
              {{"written"}, {"1"}, {"2"}, {"3"}, {"dirty"}})
            .value(0),
        QStringLiteral("ok"));
    QCOMPARE(h.ask({QStringLiteral("close"), first.value(1)}).value(0), QStringLiteral("ok"));

    if (change == QLatin1String("replaced")) {
        // Saving a new workbook over the path puts a different file there.
        QVERIFY(saveWorkbook(path, QStringLiteral("Second heading")));
    } else if (change == QLatin1String("rewritten")) {
        const QString other = folder + QStringLiteral("/Other.xls");
        QVERIFY(saveWorkbook(other, QStringLiteral("Second heading")));
        QFile source(other);
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Unlike "replaced", the existing file is kept and only its bytes change; resize cuts off
        // any longer old tail.
        QFile target(path); // the same file, its bytes overwritten
        QVERIFY(target.open(QIODevice::ReadWrite));
        const QByteArray bytes = source.readAll();
        QCOMPARE(target.write(bytes), bytes.size());
        QVERIFY(target.resize(bytes.size()));
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }

    // The next export's copy: the file as it is now, none of the cells
    // written into the last copy. Twice, so that a copy loaded ahead is
    // taken at least once.
    for (int i = 0; i < 2; ++i) {
        const QStringList next = h.ask({QStringLiteral("template"), path}, {}, OfficeMs);
        QCOMPARE(next.mid(0, 1), QStringList{"ok"});
        // Only the first request sees the change; the second always opens the file, because even
        // in the "removed" case the first request has made it again.
        QCOMPARE(next.value(2), i == 0 ? how : QStringLiteral("opened"));
        const QStringList cells =
            h.ask({QStringLiteral("read"), next.value(1), QStringLiteral("A1:A5")});
        // After ok and the counts 5 and 1 for A1:A5's rows and columns come the five cells: the
        // expected heading, then four empty ones.
        QCOMPARE(cells, (QStringList{"ok", "5", "1", heading, "", "", "", ""}));
        QCOMPARE(h.ask({QStringLiteral("close"), next.value(1)}).value(0), QStringLiteral("ok"));
    }
}

void TestSheetHelper::xlsLimitIsSaidNotCutOff() {
    Helper& h = shared();
    const QStringList created = h.ask({QStringLiteral("create")}, {}, OfficeMs);
    QCOMPARE(created.value(0), QStringLiteral("ok"));
    const QString wb = created.value(1);
    // Row 70000 is past the 65,536 rows an .xls file can hold.
    QCOMPARE(h.ask({QStringLiteral("write"), wb, QStringLiteral("A70000"), QStringLiteral("1")},
                   {{QStringLiteral("last")}})
                 .value(0),
             QStringLiteral("ok"));
    const QString xls = dir_.filePath(QStringLiteral("long.xls"));
    const QStringList refused = h.ask({QStringLiteral("saveas"), wb, xls});
    QCOMPARE(refused.value(0), QStringLiteral("error"));
    QVERIFY2(refused.value(1).startsWith(QLatin1String("An .xls file holds at most 65,536 rows")),
             qPrintable(refused.value(1)));
    // The refusal leaves no partial file behind.
    QVERIFY(!QFileInfo::exists(xls));
    const QString xlsx = dir_.filePath(QStringLiteral("long.xlsx"));
    // The same workbook saves as .xlsx, and the second answer field names the filter used.
    QCOMPARE(h.ask({QStringLiteral("saveas"), wb, xlsx, QStringLiteral("A69999:A70000")}),
             (QStringList{"ok", "Calc MS Excel 2007 XML"}));
    QCOMPARE(h.ask({QStringLiteral("close"), wb}).value(0), QStringLiteral("ok"));
}

void TestSheetHelper::printedPages_data() {
    // These columns set the print area, the title rows, the expected page count, and whether pages
    // after the first must begin with "Heading".
    QTest::addColumn<QString>("printArea");     // empty: not set
    QTest::addColumn<QStringList>("titleRows"); // sent in turn
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("headingOnEveryPage");
    // 40 rows of 20 pt, 36 to a page; borders run on to row 100.
    QTest::newRow("the office's guess takes the borders")
        << QString() << QStringList() << 3 << false;
    QTest::newRow("print area ends with the data") << "A1:B40" << QStringList() << 2 << false;
    QTest::newRow("title row repeated") << "A1:B40" << QStringList{"1"} << 2 << true;
    // A second titlerows request with "none" removes the title row set by the first.
    QTest::newRow("title rows ended again") << "A1:B40" << QStringList{"1", "none"} << 2 << false;
}

void TestSheetHelper::printedPages() {
    QFETCH(QString, printArea);
    QFETCH(QStringList, titleRows);
    QFETCH(int, pages);
    QFETCH(bool, headingOnEveryPage);
    const QString missing = PdfPages::toolsMissing();
    // The page checks read the PDF back with the poppler tools, so without them the row is
    // skipped.
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    Helper& h = shared();
    const QStringList created = h.ask({QStringLiteral("create")}, {}, OfficeMs);
    QCOMPARE(created.value(0), QStringLiteral("ok"));
    const QString wb = created.value(1);
    QList<QStringList> rows{{QStringLiteral("Heading")}};
    for (int r = 2; r <= 40; ++r)
        rows.append({QStringLiteral("r%1").arg(r)});
    // 728 pt at 20 pt a row gives 36 rows a page, so 40 rows need 2 pages. Borders to row 100 need
    // 3 pages when no print area is set, because 100 / 36 rounds up to 3.
    QList<QStringList> requests = {{"write", wb, "A1", QString::number(rows.size())},
                                   {"borders", wb, "A1:B100"},
                                   {"rowheight", wb, "all", "20"},
                                   // No header or footer: 728 pt of rows a page.
                                   {"page", wb, "top=20", "bottom=20"}};
    if (!printArea.isEmpty())
        requests.append({"printarea", wb, printArea});
    for (const QString& t : std::as_const(titleRows))
        requests.append({"titlerows", wb, t});
    for (const QStringList& request : std::as_const(requests)) {
        const QStringList answer =
            h.ask(request, request.front() == QLatin1String("write") ? rows : QList<QStringList>{},
                  OfficeMs);
        QVERIFY2(answer.value(0) == QLatin1String("ok"),
                 qPrintable(request.join(' ') + QStringLiteral(": ") + answer.join(' ')));
    }
    const QString pdf = dir_.filePath(
        QStringLiteral("pages-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
    QCOMPARE(h.ask({QStringLiteral("pdf"), wb, pdf}, {}, OfficeMs).value(0), QStringLiteral("ok"));
    QCOMPARE(h.ask({QStringLiteral("close"), wb}).value(0), QStringLiteral("ok"));

    QCOMPARE(PdfPages::pageCount(pdf), pages);
    const QStringList texts = PdfPages::pageTexts(pdf);
    QCOMPARE(texts.size(), pages);
    // The heading appears once on page 1, so it is never printed twice there.
    QCOMPARE(texts.front().count(QLatin1String("Heading")), 1);
    // r40 appears on some page, so the last row is not dropped.
    QVERIFY(texts.join(QString()).contains(QLatin1String("r40")));
    for (int p = 1; p < pages; ++p) {
        const QString& page = texts[p];
        // Pages that print only the empty bordered rows have no text to check.
        if (page.trimmed().isEmpty())
            continue; // the borders' own pages
        const bool heading = page.trimmed().startsWith(QLatin1String("Heading"));
        QVERIFY2(heading == headingOnEveryPage, qPrintable(page));
    }
}

void TestSheetHelper::shrinkKeepsLongTextInItsCell_data() {
    QTest::addColumn<QString>("shrink");
    QTest::addColumn<bool>("fits");
    QTest::newRow("shrunk") << "shrink=1" << true;
    QTest::newRow("cut off at the next cell") << "shrink=0" << false;
}

void TestSheetHelper::shrinkKeepsLongTextInItsCell() {
    QFETCH(QString, shrink);
    QFETCH(bool, fits);
    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    Helper& h = shared();
    const QString wb = h.ask({QStringLiteral("create")}, {}, OfficeMs).value(1);
    const QString text = QStringLiteral("Northwind Coatings and Industrial Finishes");
    // No header or footer: the sheet's text alone on the page.
    const QList<QStringList> requests = {{"columnwidth", wb, "A", "80"},
                                         {"style", wb, "A1", "font=Arial", "size=10", shrink},
                                         {"page", wb, "orientation=portrait"}};
    QCOMPARE(h.ask({QStringLiteral("write"), wb, QStringLiteral("A1"), QStringLiteral("1")},
                   {{text, QStringLiteral("END")}}, OfficeMs)
                 .value(0),
             QStringLiteral("ok"));
    for (const QStringList& request : requests)
        QCOMPARE(h.ask(request, {}, OfficeMs).value(0), QStringLiteral("ok"));
    const QString pdf = dir_.filePath(QStringLiteral("shrink-%1.pdf").arg(fits));
    QCOMPARE(h.ask({QStringLiteral("pdf"), wb, pdf}, {}, OfficeMs).value(0), QStringLiteral("ok"));
    QCOMPARE(h.ask({QStringLiteral("close"), wb}).value(0), QStringLiteral("ok"));

    const QList<PdfPages::Word> words = PdfPages::words(pdf, 1);
    // The printed words in order; their boxes stay in `words` at the same positions.
    const QStringList printed = [&] {
        QStringList t;
        for (const PdfPages::Word& w : words)
            t.append(w.text);
        return t;
    }();
    const qsizetype end = printed.indexOf(QStringLiteral("END"));
    QVERIFY2(end >= 0, qPrintable(printed.join(' ')));
    // The whole text, each word left of the next cell's text.
    bool whole = printed.mid(0, end).join(' ') == text;
    for (qsizetype i = 0; i < end && whole; ++i)
        whole = words[i].box.right() <= words[end].box.left();
    QVERIFY2(whole == fits, qPrintable(printed.join(' ')));
}

void TestSheetHelper::crashedOfficeIsReplaced() {
    Helper& h = shared();
    const QStringList started = h.ask({QStringLiteral("start")}, {}, OfficeMs);
    QCOMPARE(started.value(0), QStringLiteral("ok"));
    // The start answer's second field is the office's pid.
    const qint64 first = started.value(1).toLongLong();
    QVERIFY(processExists(first));
    const QStringList created = h.ask({QStringLiteral("create")}, {}, OfficeMs);
    QCOMPARE(created.value(0), QStringLiteral("ok"));

    ::kill(pid_t(first), SIGKILL);
    QVERIFY(waitGone(first, 10000));
    // The workbook went with the office; the next office is a new one.
    const QStringList lost =
        h.ask({QStringLiteral("borders"), created.value(1), QStringLiteral("A1")}, {}, OfficeMs);
    QCOMPARE(lost.value(0), QStringLiteral("error"));
    QVERIFY2(lost.value(1).contains(QLatin1String("LibreOffice")), qPrintable(lost.value(1)));
    const QStringList again = h.ask({QStringLiteral("start")}, {}, OfficeMs);
    QCOMPARE(again.value(0), QStringLiteral("ok"));
    // A new pid shows a fresh office was started. The shared helper keeps using it for the tests
    // that follow.
    QVERIFY(again.value(1).toLongLong() != first);
    QVERIFY(processExists(again.value(1).toLongLong()));
    QCOMPARE(h.ask({QStringLiteral("create")}, {}, OfficeMs).value(0), QStringLiteral("ok"));
}

void TestSheetHelper::hungOfficeIsEnded() {
    Helper h;
    // Its own helper with a 4 s call timeout, so that stopping its office cannot touch the shared
    // one.
    QVERIFY(h.start(helper_, {QStringLiteral("--call-timeout"), QStringLiteral("4")}));
    const QStringList started = h.ask({QStringLiteral("start")}, {}, OfficeMs);
    QCOMPARE(started.value(0), QStringLiteral("ok"));
    const qint64 office = started.value(1).toLongLong();

    ::kill(pid_t(office), SIGSTOP); // the office stops answering
    QElapsedTimer clock;
    clock.start();
    const QStringList answer = h.ask({QStringLiteral("create")}, {}, 60000);
    QCOMPARE(answer,
             (QStringList{"error", "LibreOffice stopped responding within 4 s and was ended."}));
    // The 30 s bound shows the 4 s call timeout ended the wait, well before the 60 s ask deadline.
    QVERIFY(clock.elapsed() < 30000);
    // The helper killed the stopped office instead of leaving it frozen.
    QVERIFY(waitGone(office, 10000));
}

void TestSheetHelper::endOfInputShutsTheOfficeDown() {
    Helper& h = shared();
    const QStringList started = h.ask({QStringLiteral("start")}, {}, OfficeMs);
    QCOMPARE(started.value(0), QStringLiteral("ok"));
    const qint64 office = started.value(1).toLongLong();
    QCOMPARE(h.ask({QStringLiteral("create")}, {}, OfficeMs).value(0), QStringLiteral("ok"));
    const qint64 helperPid = h.process().processId();
    const QStringList work =
        QDir(QDir::tempPath())
            .entryList({QStringLiteral("tavrin-sheet-%1-*").arg(helperPid)}, QDir::Dirs);
    QCOMPARE(work.size(), 1); // the private profile's folder

    h.process().closeWriteChannel();
    // Closing input ends the shared helper; its Helper destructor later finds it NotRunning and
    // returns at once.
    QVERIFY(h.process().waitForFinished(30000));
    QCOMPARE(h.process().exitCode(), 0);
    QVERIFY(waitGone(office, 10000));
    // The helper removes its profile folder on the way out, after its office is gone.
    QVERIFY(!QFileInfo::exists(QDir::temp().filePath(work.front())));
}

// A console QCoreApplication runs the tests, since none of them needs a GUI.
QTEST_GUILESS_MAIN(TestSheetHelper)
#include "tst_sheethelper.moc"
