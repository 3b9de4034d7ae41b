// The whole program against the simulator: every reading the table takes is
// in the history archive, with its document, print information and arrival.
#include "archive/ArchiveWriter.h"
#include "archive/HistoryQuery.h"
#include "archive/LocalArchive.h"
#include "documents/SettingsStore.h"
#include "link/GlossValue.h"
#include "link/UartFrame.h"
#include "mainwindow/MainForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/WriteCorrectionDataForm.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"
#include "table/MeasureColumns.h"
#include "table/RecordIntake.h"
#include "table/RenameForm.h"
#include "table/Tolerance.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace MeasureColumns;

Q_DECLARE_METATYPE(EventKind)

namespace {
// The six print fields in settings order; the checks below read index 0 as the document number, 1
// as the company, 4 as the product number and 5 as the product name.
const PrintInfo Info{{QStringLiteral("D-7"), QStringLiteral("Acme Paints"), QStringLiteral("QC"),
                      QStringLiteral("Li"), QStringLiteral("PX-2231"),
                      QStringLiteral("涂层 panel")}};

// Everything archived so far, oldest first, read the way a history window does.
QList<ArchivedReading> archived(const TavrinApplication& app) {
    // Opens a separate LocalArchive on the app's file and reads it with an empty filter and a
    // limit of 100000 rows, independent of the app's own connection.
    LocalArchive archive(app.archive()->localFile());
    QList<ArchivedReading> readings;
    HistoryQuery(archive.database(), SqlDialect::Sqlite).select({}, 100000, &readings);
    return readings;
}

// The events of kind `kind` logged so far: their details and reasons.
QList<std::pair<QJsonObject, QString>> eventsOf(const TavrinApplication& app, EventKind kind) {
    // Reads the events table directly, with the kind stored as its text, ordered by seq so the
    // last entry is the newest. If the query fails the list is empty, and details that are not a
    // JSON object come back as an empty object.
    LocalArchive archive(app.archive()->localFile());
    QSqlQuery query(archive.database());
    query.prepare(QStringLiteral("SELECT details, reason FROM events WHERE kind = ? ORDER BY seq"));
    query.addBindValue(eventKindText(kind));
    QList<std::pair<QJsonObject, QString>> found;
    if (query.exec()) {
        while (query.next())
            found.append({QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object(),
                          query.value(1).toString()});
    }
    return found;
}

QList<RowRenameEvent> renamesOf(const TavrinApplication& app, const QString& documentId) {
    LocalArchive archive(app.archive()->localFile());
    QList<RowRenameEvent> renames;
    HistoryQuery(archive.database(), SqlDialect::Sqlite).renamesOf(documentId, &renames);
    return renames;
}
} // namespace

class TestArchiving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readingsOfEachOriginAreArchived_data();
    void readingsOfEachOriginAreArchived();
    void renameIsAnEventAndTheReadingKeepsItsName();
    void openingAFileStartsANewDocumentAndSaveAsKeepsIt();
    void whatIsDoneToTheTableAndTheInstrumentIsLogged_data();
    void whatIsDoneToTheTableAndTheInstrumentIsLogged();

private:
    void takeReading(const QString& origin);

    std::unique_ptr<VkSimProcess> sim_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<ScriptedFileDialogs> dialogs_;
    std::unique_ptr<TavrinApplication> app_;
};

// Each test function gets a fresh simulator, directory, settings and application, so neither
// archives nor events carry from one test to the next. The simulator holds three records, which is
// why an upload brings three rows.
void TestArchiving::init() {
    sim_ = std::make_unique<VkSimProcess>();
    QVERIFY(sim_->start({"--model", "VK300", "--records", "3", "--stdin-control"}));
    dir_ = std::make_unique<QTemporaryDir>();
    {
        QString error;
        // Settings are written before the application starts, so startUp reads the simulator's
        // port, tolerance 2 and the print fields. The fields are stored at indices 1 to
        // FieldCount.
        auto store = SettingsStore::open(ProgramPaths(dir_->path()).settingsDatabase(), &error);
        QVERIFY2(store, qPrintable(error));
        QVERIFY(store->writeText(SettingsStore::ComSet, 1, sim_->portPath()));
        QVERIFY(store->writeText(SettingsStore::Tolerance, 1, QStringLiteral("2")));
        for (int i = 0; i < PrintInfo::FieldCount; ++i)
            QVERIFY(store->writeText(SettingsStore::PrintInfomation, i + 1, Info.texts[size_t(i)]));
    }
    prompter_ = std::make_unique<ScriptedPrompter>();
    dialogs_ = std::make_unique<ScriptedFileDialogs>();
    app_ = std::make_unique<TavrinApplication>(ProgramPaths(dir_->path()), *prompter_, *dialogs_,
                                               [] { return MachineIdentity{}; });
    QVERIFY(app_->startUp());
    QVERIFY(app_->archive() && app_->archive()->isOpen());
    QVERIFY(app_->archive()->localFile().startsWith(dir_->path()));
    app_->mainForm().show();
    // Waits up to 10 seconds until the link reports the simulator's model, which shows that the
    // application has talked to the instrument.
    QTRY_COMPARE_WITH_TIMEOUT(app_->link().InstrumentModel(), QStringLiteral("VK300"), 10000);
}

// Destroyed in reverse order of creation: the application holds references to the prompter and
// dialogs and uses the simulator's port, so it goes first.
void TestArchiving::cleanup() {
    app_.reset();
    dialogs_.reset();
    prompter_.reset();
    dir_.reset();
    sim_.reset();
}

void TestArchiving::takeReading(const QString& origin) {
    // Each origin ends with its reading filed as one new row, except uploads, which add the
    // simulator's three records.
    ToolsForm& tools = app_->tools();
    // As the measurement starts an untitled document when there is none.
    if (origin != "uploaded" && app_->document().kind() == DocumentState::Kind::None)
        app_->document().setKind(DocumentState::Kind::Untitled);
    const int rowsBefore = FirstBlankRow(app_->table());
    if (origin == "measured") {
        QCOMPARE(
            tools.RequestReply(UartFrame::CmdMeasure(), AwaitedReply::Measurement, 10000, 3).end,
            RequestEnd::Answered);
    } else if (origin == "held") {
        // Measured while a file is being opened: the reading waits in the
        // intake and is filed after the wait for it has long ended.
        app_->intake().hold();
        // The measurement is answered while the intake is held.
        QCOMPARE(
            tools.RequestReply(UartFrame::CmdMeasure(), AwaitedReply::Measurement, 10000, 3).end,
            RequestEnd::Answered);
        // After 50 ms the row count is unchanged, which shows the reading is waiting in the
        // intake; releasing the intake files it.
        QTest::qWait(50);
        QCOMPARE(FirstBlankRow(app_->table()), rowsBefore);
        app_->intake().release();
    } else if (origin == "automatic") {
        // Automatic measuring is started, and then one measure frame is sent without waiting for
        // its reply; the test waits for the row to appear, then stops.
        tools.StartAutoMeasure(60000);
        tools.SendUnawaited(UartFrame::CmdMeasure(), AwaitedReply::Measurement);
        QTRY_COMPARE_WITH_TIMEOUT(FirstBlankRow(app_->table()), rowsBefore + 1, 10000);
        tools.StopAutoMeasure();
    } else if (origin == "unasked") {
        // The instrument's own key: a measurement nobody asked for.
        sim_->control("send " + UartFrame::build(UartFrame::Code::MeasureReply,
                                                 QByteArray::fromHex("03B9FFFF0078"))
                                    .toHex());
        // The frame sent just above arrives unrequested; the test waits until it lands as one new
        // row.
        QTRY_COMPARE_WITH_TIMEOUT(FirstBlankRow(app_->table()), rowsBefore + 1, 10000);
    } else {
        // Any other origin uploads the simulator's stored records.
        app_->upload().Upload();
    }
}

// how is the way the reading is taken, and origin is the text it is archived with; automatic and
// held readings are both archived as measured.
void TestArchiving::readingsOfEachOriginAreArchived_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<int>("rows");
    QTest::newRow("measured") << "measured"
                              << "measured" << 1;
    QTest::newRow("automatic") << "automatic"
                               << "measured" << 1;
    QTest::newRow("instrument key") << "unasked"
                                    << "unasked" << 1;
    QTest::newRow("uploaded") << "uploaded"
                              << "uploaded" << 3;
    QTest::newRow("measured, held while a file opens") << "held"
                                                       << "measured" << 1;
}

void TestArchiving::readingsOfEachOriginAreArchived() {
    QFETCH(QString, how);
    QFETCH(QString, origin);
    QFETCH(int, rows);
    takeReading(how);
    const MeasureTable& table = app_->table();
    QCOMPARE(FirstBlankRow(table), rows + 1);

    const QList<ArchivedReading> readings = archived(*app_);
    QCOMPARE(readings.size(), rows);
    QSet<QString> uuids;
    for (int r = 1; r <= rows; ++r) {
        const ArchivedReading& a = readings[r - 1];
        QCOMPARE(originText(a.origin), origin);
        QCOMPARE(a.rowName, table.text(r, Name));
        // The stored time is the row's arrival time converted to UTC, and its timeSpec must be UTC
        // itself.
        QCOMPARE(a.takenAtUtc, table.arrivalTime(r).toUTC());
        QCOMPARE(a.takenAtUtc.timeSpec(), Qt::UTC);
        const std::array<std::optional<double>, 3> values{a.value20, a.value60, a.value85};
        for (int k = 0; k < 3; ++k) {
            // A cell showing "-" means the archived value is absent; any other cell must equal the
            // stored value.
            const QString cell = table.text(r, Value20 + k);
            if (cell == "-")
                QVERIFY(!values[size_t(k)]);
            else
                QCOMPARE(values[size_t(k)].value_or(-1.0), cell.toDouble());
        }
        QCOMPARE(a.productNo, Info.texts[4]);
        QCOMPARE(a.productName, Info.texts[5]);
        QCOMPARE(a.company, Info.texts[1]);
        QCOMPARE(a.documentNo, Info.texts[0]);
        QCOMPARE(a.instrumentModel, QStringLiteral("VK300"));
        QCOMPARE(a.port, sim_->portPath());
        QCOMPARE(a.documentPath, QStringLiteral("Untitled"));
        // Every row taken here belongs to the same untitled document.
        QCOMPARE(a.documentId, readings[0].documentId);
        // An uploaded row is not evaluated as it is taken; a fresh
        // one has the table's, when it could be judged.
        const QString shown = table.text(r, Result);
        const bool judged = shown == "OK" || shown == "NG";
        // A result is archived only for readings that were not uploaded and whose row shows OK or
        // NG.
        QCOMPARE(a.result, origin != "uploaded" && judged ? shown : QString());
        uuids.insert(a.uuid);
    }
    // Each archived reading has its own uuid.
    QCOMPARE(uuids.size(), rows);
    if (origin == "unasked") {
        // The expected values are those carried in the frame sent for the unasked origin: no
        // 60-degree value, and a 20-degree value of 95.3.
        QVERIFY(!readings[0].value60);
        QCOMPARE(readings[0].value20.value_or(-1.0), 95.3);
    }
}

void TestArchiving::renameIsAnEventAndTheReadingKeepsItsName() {
    takeReading("uploaded");
    MeasureTable& table = app_->table();
    table.setCurrentCell(2, Name);
    // The zero-delay timer fires once the rename dialog's modal loop runs; it types the new name
    // and saves. If no rename form is active it does nothing, and the comparison below fails.
    QTimer::singleShot(0, this, [] {
        auto* form = qobject_cast<RenameForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        form->Text1->setText(QStringLiteral("P-2"));
        form->SaveCommand->click();
    });
    app_->mainForm().Menu_Rename->trigger();
    QCOMPARE(table.text(2, Name), QStringLiteral("P-2"));

    const QList<ArchivedReading> readings = archived(*app_);
    QCOMPARE(readings.size(), 3);
    // The archived reading keeps its name S002; the rename is stored separately as an event.
    QCOMPARE(readings[1].rowName, QStringLiteral("S002"));
    const QList<RowRenameEvent> renames = renamesOf(*app_, readings[1].documentId);
    QCOMPARE(renames.size(), 1);
    QCOMPARE(renames[0].oldName, QStringLiteral("S002"));
    QCOMPARE(renames[0].newName, QStringLiteral("P-2"));
}

void TestArchiving::openingAFileStartsANewDocumentAndSaveAsKeepsIt() {
    takeReading("uploaded");
    const QString path = dir_->filePath(QStringLiteral("first.vk"));
    dialogs_->choose(path);
    // true asks to save under a chosen name; on failure, the prompts shown give the reason.
    QVERIFY2(app_->dataFiles().SaveDataFile(true), qPrintable(prompter_->texts().join('|')));
    takeReading("unasked");
    // A second upload clears the table: a new untitled document.
    prompter_->script(PromptAnswer::No);
    takeReading("uploaded");
    dialogs_->choose(path);
    // Answers No again, dropping the second upload's rows before the saved file opens.
    prompter_->script(PromptAnswer::No);
    app_->dataFiles().OpenDataFile();
    QCOMPARE(app_->document().path(), path);
    takeReading("unasked");

    const QList<ArchivedReading> r = archived(*app_);
    // The readings are, in order, the first upload (r0 to r2), the reading after Save As (r3), the
    // second upload (r4 to r6) and the reading after opening the file (r7).
    QCOMPARE(r.size(), 3 + 1 + 3 + 1);
    // Saved under a name: the same document, now with its path.
    QCOMPARE(r[2].documentId, r[0].documentId);
    QCOMPARE(r[2].documentPath, QStringLiteral("Untitled"));
    QCOMPARE(r[3].documentId, r[0].documentId);
    QCOMPARE(r[3].documentPath, path);
    QVERIFY(r[4].documentId != r[0].documentId);
    QCOMPARE(r[4].documentPath, QStringLiteral("Untitled"));
    QCOMPARE(r[6].documentId, r[4].documentId);
    // Opening the file starts a new document id, even though its path is the one r3 was filed
    // under.
    QVERIFY(r[7].documentId != r[4].documentId);
    QVERIFY(r[7].documentId != r[0].documentId);
    QCOMPARE(r[7].documentPath, path);
}

void TestArchiving::whatIsDoneToTheTableAndTheInstrumentIsLogged_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<EventKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Each row gives an action, the event kind it must log, a detail field and its expected value;
    // an empty field only requires that the event exists.
    QTest::newRow("standard sample set") << "standard" << EventKind::StandardSampleSet << "row"
                                         << "S002";
    QTest::newRow("the standard sample's row deleted")
        << "delete standard" << EventKind::StandardSampleCleared << ""
        << "";
    QTest::newRow("ticked rows deleted") << "delete ticked" << EventKind::RowsDeleted << "rows"
                                         << "S001,S003";
    QTest::newRow("tolerance changed") << "tolerance" << EventKind::ToleranceChanged << "tolerance"
                                       << "3.5";
    QTest::newRow("zero correction") << "zero" << EventKind::InstrumentOperation << "operation"
                                     << "zero correction";
    QTest::newRow("standard values written")
        << "standard values" << EventKind::InstrumentOperation << "detail"
        << "20°: 95.0, 60°: 100.5, 85°: 109.0";
}

void TestArchiving::whatIsDoneToTheTableAndTheInstrumentIsLogged() {
    QFETCH(QString, action);
    QFETCH(EventKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, value);
    takeReading("uploaded");
    MeasureTable& table = app_->table();
    MainForm& form = app_->mainForm();
    // Row 2 (S002) is made the standard sample; the delete case then removes that row, confirmed
    // with Yes.
    if (action == "standard" || action == "delete standard") {
        table.setCurrentCell(2, Name);
        form.Menu_SetType->trigger();
        if (action == "delete standard") {
            prompter_->script(PromptAnswer::Yes);
            form.Menu_Del->trigger();
            QCOMPARE(table.text(2, Name), QStringLiteral("S003"));
        }
    } else if (action == "delete ticked") {
        // Rows 1 and 3 are ticked and deleted, so S002 moves up to row 1.
        table.setCheck(1, Sel, 1, Sel, CellCheck::Ticked);
        table.setCheck(3, Sel, 3, Sel, CellCheck::Ticked);
        prompter_->script(PromptAnswer::Yes);
        form.DeleteSelectCommand->click();
        QCOMPARE(table.text(1, Name), QStringLiteral("S002"));
    } else if (action == "tolerance") {
        app_->tolerance().setText(QStringLiteral("3.5"), Tolerance::Source::Dialog);
    } else if (action == "zero") {
        form.Menu_ZeroCor->trigger();
    } else if (action == "standard values") {
        QTimer::singleShot(0, this, [] {
            auto* dialog =
                qobject_cast<WriteCorrectionDataForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // "109" is typed, and the logged detail expects 109.0 for it.
            const QStringList values{"95.0", "100.5", "109"};
            for (int i = 0; i < 3; ++i)
                dialog->Text1[size_t(i)]->setText(values[i]);
            // Write sends the values, then reject closes the dialog so that the menu command's
            // modal loop returns.
            dialog->Write();
            dialog->reject();
        });
        form.Menu_ValueWrite->trigger();
    }
    // The log writes on the archive's own thread, and an earlier event of
    // the kind (the tolerance read at start-up) may be there before ours.
    const auto fieldOf = [&field](const QJsonObject& details) {
        if (field != "rows")
            return details.value(field).toString();
        QStringList rows;
        for (const QJsonValue& row : details.value(field).toArray())
            rows << row.toString();
        return rows.join(',');
    };
    // Gives "(none)" until an event of the kind exists, so even an expected empty value waits for
    // the event instead of matching at once.
    const auto lastField = [&] {
        const auto events = eventsOf(*app_, kind);
        return events.isEmpty() ? QStringLiteral("(none)") : fieldOf(events.constLast().first);
    };
    // Polls for up to 5 seconds, because the event is written on the archive's thread and may not
    // be there yet.
    QTRY_COMPARE_WITH_TIMEOUT(lastField(), field.isEmpty() ? QString() : value, 5000);
    const auto [details, reason] = eventsOf(*app_, kind).constLast();
    // Instrument operations also record whether they succeeded and which model the operation ran
    // on.
    if (kind == EventKind::InstrumentOperation) {
        QVERIFY(details.value(QStringLiteral("succeeded")).toBool());
        QCOMPARE(details.value(QStringLiteral("model")).toString(), QStringLiteral("VK300"));
    }
    QVERIFY(reason.isEmpty()); // none asked unless install.ini requires one
}

QTEST_MAIN(TestArchiving)
#include "tst_archiving.moc"
