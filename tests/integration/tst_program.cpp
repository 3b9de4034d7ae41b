// The whole program against the simulator: upload, evaluate, save, reopen.
#include "mainwindow/MainForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/UploadMessages.h"
#include "shell/TavrinApplication.h"
#include "support/StartedProgram.h"
#include "support/VkSimProcess.h"
#include "table/MeasureColumns.h"
#include "table/RecordIntake.h"
#include "table/ToleranceEvaluation.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>

using namespace MeasureColumns;

// The one test drives the real application through a single session, with prompts and file dialogs
// answered by the scripted helpers the started program holds.
class TestProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uploadEvaluateSaveAndReopen();
};

void TestProgram::uploadEvaluateSaveAndReopen() {
    VkSimProcess sim;
    // Forty records on the simulator are what fill table rows 1 to 40 below.
    QVERIFY(sim.start({"--model", "VK300", "--records", "40"}));
    StartedProgram program;
    // An empty string means the program started; otherwise it says what failed and is printed with
    // the failure.
    const QString failed = program.start(sim.portPath(), QStringLiteral("2"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    TavrinApplication& app = *program.app;
    ScriptedPrompter& prompter = program.prompter;
    ScriptedFileDialogs& dialogs = program.dialogs;
    const QTemporaryDir& dir = program.dir;
    // The upload is only tried once the link has received the instrument's model, waiting up to
    // 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(app.link().InstrumentModel(), QStringLiteral("VK300"), 2000);

    // Upload returns when it has ended, so its one prompt and the filled table can be checked at
    // once.
    app.upload().Upload();
    QCOMPARE(prompter.texts(), QStringList{UploadMessages::Succeeded});
    MeasureTable& table = app.table();
    // With 40 records taken in, rows 1 to 40 are filled and row 41 is the first blank one.
    QCOMPARE(FirstBlankRow(table), 41);
    QCOMPARE(app.mainForm().windowTitle(), QStringLiteral("Tavrin - Untitled"));
    QVERIFY(app.document().isModified());
    QCOMPARE(app.mainForm().HScroll1->maximum(), 39); // the chart scrolls over all 40 rows

    // Row 3 as the standard sample: every row is evaluated against it.
    table.setCurrentCell(3, Name);
    // SetStandardSample is given the tolerance as the user typed it; the sample row itself is
    // marked TYPE and passes.
    QVERIFY(SetStandardSample(table, 3, app.tolerance().text()));
    QCOMPARE(table.text(3, Sort), QStringLiteral("TYPE"));
    QCOMPARE(table.text(3, Result), QStringLiteral("OK"));
    for (int r = 1; r <= 40; ++r)
        QVERIFY(table.text(r, Result) == "OK" || table.text(r, Result) == "NG");

    // The chosen path has no extension; SaveDataFile adds ".vk", which the file check and the
    // window title both expect.
    const QString path = dir.filePath(QStringLiteral("run1"));
    dialogs.choose(path);
    QVERIFY(app.dataFiles().SaveDataFile(false));
    QVERIFY(QFile::exists(path + ".vk"));
    QCOMPARE(app.mainForm().windowTitle(), QStringLiteral("Tavrin - ") + path + ".vk");

    // The results are kept before the table is cleared, so that reopening has to rebuild them from
    // the file.
    std::vector<QString> results;
    for (int r = 1; r <= 40; ++r)
        results.push_back(table.text(r, Result));
    ClearTable(table);
    dialogs.choose(path + ".vk");
    app.dataFiles().OpenDataFile();
    QCOMPARE(FirstBlankRow(table), 41);
    for (int r = 1; r <= 40; ++r)
        QCOMPARE(table.text(r, Result), results[size_t(r - 1)]);
    // A freshly opened file counts as unmodified, unlike the uploaded readings before the save.
    QVERIFY(!app.document().isModified());
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
