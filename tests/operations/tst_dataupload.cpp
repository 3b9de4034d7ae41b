// The data upload against the instrument simulator over a pseudo-terminal,
// with the real timers.
#include "OperationRig.h"
#include "link/UartFrame.h"
#include "operations/DataUploadCommand.h"
#include "operations/OperationPrompts.h"
#include "operations/UploadMessages.h"
#include "platform/AppTitle.h"
#include "windows/ProcessForm.h"
#include "windows/WaitForm.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace UartFrame;

namespace {

// The record numbers of the record requests the simulator received.
QList<int> requestedRecords(const VkSimProcess& sim) {
    // The record number is bytes 4 and 5 of the request, high byte first; bytes 0x01 0x02 give
    // 258.
    QList<int> numbers;
    for (const auto& f : sim.received(Code::ReadRecord))
        numbers.append(quint8(f.bytes[4]) * 256 + quint8(f.bytes[5]));
    return numbers;
}

// The upload command over a rig, with a record of what the user saw.
struct Upload {
    // rig is declared before command, so it is already bound when command's initializer reads it.
    OperationRig& rig;
    int chartRefreshes = 0;
    QList<int> barValues;
    bool busyDuringRecords = false;
    QString captionDuringRecords;
    DataUploadCommand command{
        {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls},
        {[this] { ++chartRefreshes; }}};

    explicit Upload(OperationRig& r) : rig(r) {
        // At the start of the record phase the handler snapshots the busy state: operation
        // running, info frame disabled, supervision paused, progress window visible and wait
        // window gone. The bar is connected here, through processForm(), so barValues holds only
        // record-phase values.
        QObject::connect(&command, &DataUploadCommand::recordPhaseStarted, &command, [this] {
            const auto& c = rig.controls;
            busyDuringRecords = c.operationRunning && !c.infoFrameEnabled && !rig.supervising() &&
                                command.processForm()->isVisible() && !command.waitForm();
            captionDuringRecords = rig.document.caption();
            QObject::connect(command.processForm()->ProgressBar1, &QProgressBar::valueChanged,
                             &command, [this](int v) { barValues.append(v); });
        });
    }

    // Runs `action` when the simulator has delivered the n-th record.
    void onRecord(int n, std::function<void()> action) {
        // The counter is shared by every copy of the lambda and lives as long as the connection,
        // so action runs once, exactly at the n-th record.
        auto seen = std::make_shared<int>(0);
        QObject::connect(&rig.tools, &ToolsForm::recordReceived, &command,
                         [seen, n, action](const TakenReading&) {
                             if (++*seen == n)
                                 action();
                         });
    }
};

} // namespace

class TestDataUpload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threeRecordsThenAcknowledgement();
    void noDataInTheInstrument();
    void noAcknowledgementAfterTheLastRecord();
    void closingTheProgressWindowCancels();
    void cancelAtTheSaveQuestionSendsNothing();
    void portNotOpen();
    void faultyInstrument_data();
    void faultyInstrument();
};

void TestDataUpload::threeRecordsThenAcknowledgement() {
    OperationRig rig;
    // The count reply is delayed by 300 ms, so the wait window is still up at 150 ms.
    QVERIFY(rig.connect({"--records", "3", "--delay-for", "C2:300"}));
    rig.makeUnsavedTable(5);
    rig.prompter.script(PromptAnswer::No); // "Save changes?": go on without saving
    Upload upload(rig);

    // The wait window is shown while the count is awaited.
    QString waitText;
    bool waitShown = false;
    QTimer::singleShot(150, &upload.command, [&] {
        if (WaitForm* w = upload.command.waitForm()) {
            waitShown = w->isVisible();
            waitText = w->text();
        }
    });
    upload.command.Upload();

    // Requests 1 to 3 fetch the three records; request 4 is the one answered by the
    // acknowledgement.
    QCOMPARE(requestedRecords(rig.sim), QList<int>({1, 2, 3, 4}));
    QCOMPARE(rig.sim.received(Code::ReadCount).size(), 1);
    QCOMPARE(rig.dataRows(), 3);
    QCOMPARE(rig.table.text(1, MeasureColumns::Name), QStringLiteral("S001"));
    QCOMPARE(rig.table.text(3, MeasureColumns::Result), QStringLiteral("-"));
    QVERIFY(!upload.barValues.isEmpty());
    QCOMPARE(upload.barValues.last(), 20000);

    QCOMPARE(rig.prompter.shown().size(), 2);
    QCOMPARE(rig.prompter.shown()[0].text, QStringLiteral("Save changes?"));
    QCOMPARE(rig.prompter.shown()[0].buttons, PromptButtons::YesNoCancel);
    QCOMPARE(rig.prompter.shown()[1].title, PromptTitle());
    QCOMPARE(rig.prompter.shown()[1].text,
             QStringLiteral("      Data uploaded successfully!      "));
    QCOMPARE(rig.prompter.shown()[1].buttons, PromptButtons::Ok);

    QVERIFY(waitShown);
    QCOMPARE(waitText, QStringLiteral("Uploading, please wait..."));
    QVERIFY(upload.busyDuringRecords);
    // During the records the caption carries no document name; afterwards the upload is an unsaved
    // Untitled document.
    QCOMPARE(upload.captionDuringRecords, QStringLiteral("Tavrin"));
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    QVERIFY(rig.document.isModified());
    QCOMPARE(upload.chartRefreshes, 1);
    QVERIFY(!upload.command.processForm());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

// A count of zero ends the upload at the message: no record is requested, and the document stays
// unnamed and unmodified.
void TestDataUpload::noDataInTheInstrument() {
    OperationRig rig;
    QVERIFY(rig.connect({"--records", "0"}));
    Upload upload(rig);
    upload.command.Upload();

    QCOMPARE(rig.sim.received(Code::ReadCount).size(), 1);
    QVERIFY(requestedRecords(rig.sim).isEmpty());
    QCOMPARE(rig.prompter.texts(), QStringList{"      No data in the instrument!      "});
    QCOMPARE(rig.dataRows(), 0);
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin"));
    QVERIFY(!rig.document.isModified());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

void TestDataUpload::noAcknowledgementAfterTheLastRecord() {
    OperationRig rig;
    QVERIFY(rig.connect({"--records", "3", "--stdin-control"}));
    Upload upload(rig);
    // Once the third record is in, the instrument stops answering anything,
    // so request 4 gets neither a record nor the acknowledgement.
    bool silenced = false;
    upload.onRecord(3, [&] { silenced = rig.simControl("model silent"); });
    upload.command.Upload();
    QVERIFY(silenced);

    // Request 4 goes out once and is retried three times before the upload fails.
    QCOMPARE(requestedRecords(rig.sim), QList<int>({1, 2, 3, 4, 4, 4, 4}));
    // Each retry of request 4 follows a full time-out and the 5 ms pause.
    const auto gaps = rig.sends.gaps(Code::ReadRecord);
    // Seven requests leave six gaps; gaps 3 to 5 are the ones before each retry of request 4.
    QCOMPARE(gaps.size(), 6);
    for (int i = 3; i < 6; ++i)
        QVERIFY2(gaps[i] >= DataUploadCommand::ReplyTimeoutMs + 5 &&
                     gaps[i] < DataUploadCommand::ReplyTimeoutMs + 5 + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gaps[i])));
    QCOMPARE(rig.prompter.texts(), QStringList{"      Data upload failed!      "});
    QCOMPARE(rig.dataRows(), 3);
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    // The three rows stay and the caption names Untitled, yet the failed upload leaves the
    // document unmodified.
    QVERIFY(!rig.document.isModified());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

// Closing the progress window while request 7 is pending must end the upload within 200 ms. The
// six rows stay, the document is modified, and no reply is awaited.
void TestDataUpload::closingTheProgressWindowCancels() {
    OperationRig rig;
    QVERIFY(rig.connect({"--records", "10", "--stdin-control"}));
    Upload upload(rig);
    // Record 7 is never answered; the user closes the window meanwhile.
    QElapsedTimer sinceClose;
    upload.onRecord(6, [&] {
        QVERIFY(rig.simControl("model silent"));
        QTimer::singleShot(300, &upload.command, [&] {
            sinceClose.start();
            upload.command.processForm()->close();
        });
    });
    upload.command.Upload();

    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < 200, qPrintable(QString::number(sinceClose.elapsed())));
    QTest::qWait(300); // nothing more goes out afterwards either
    QCOMPARE(requestedRecords(rig.sim), QList<int>({1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(rig.prompter.texts(), QStringList{"      Data upload is terminated!      "});
    QCOMPARE(rig.dataRows(), 6);
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    QVERIFY(rig.document.isModified());
    QVERIFY(!rig.tools.isWaitingForReply());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

void TestDataUpload::cancelAtTheSaveQuestionSendsNothing() {
    OperationRig rig;
    QVERIFY(rig.connect({"--records", "3"}));
    rig.makeUnsavedTable(2);
    rig.prompter.script(PromptAnswer::Cancel);
    Upload upload(rig);
    upload.command.Upload();
    // The wait gives a count request time to arrive if one were sent.
    QTest::qWait(200);

    QCOMPARE(rig.prompter.texts(), QStringList{"Save changes?"});
    QVERIFY(rig.sim.received(Code::ReadCount).isEmpty());
    QVERIFY(requestedRecords(rig.sim).isEmpty());
    QCOMPARE(rig.dataRows(), 2);
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    QVERIFY(rig.document.isModified());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

// Without rig.connect the port is closed, so only the port message appears and the table is
// untouched.
void TestDataUpload::portNotOpen() {
    OperationRig rig;
    rig.makeUnsavedTable(2);
    Upload upload(rig);
    upload.command.Upload();

    QCOMPARE(rig.prompter.shown().size(), 1);
    QCOMPARE(rig.prompter.shown()[0].title, PromptTitle());
    QCOMPARE(rig.prompter.shown()[0].text, QStringLiteral("Communication port is not open!"));
    QCOMPARE(rig.dataRows(), 2);
    QVERIFY(rig.document.isModified());
}

void TestDataUpload::faultyInstrument_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    // At least this many rows: a hang-up can overtake the quiet gap after
    // the last reply and drop it.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");

    const QString failed = UploadMessages::Failed;
    // This frame is sent when the count request arrives, while the real count reply is withheld,
    // so the upload gets a reply with the wrong code.
    const QString done = build(0xA3).toHex().toUpper();
    QTest::newRow("silent") << QStringList{"--model", "silent"} << failed << 0 << "Tavrin";
    QTest::newRow("count with a bad checksum")
        << QStringList{"--corrupt", "C2:4"} << failed << 0 << "Tavrin";
    QTest::newRow("count answered with the wrong reply code")
        << QStringList{"--ignore", "C2:4", "--send-on", "C2:" + done} << failed << 0 << "Tavrin";
    // A count reply 1200 ms late is still accepted, and both records arrive.
    QTest::newRow("count answered late") << QStringList{"--records", "2", "--delay-for", "C2:1200"}
                                         << UploadMessages::Succeeded << 2 << "Tavrin - Untitled";
    QTest::newRow("instrument gone after record 3")
        << QStringList{"--records", "10", "--close-after", "4"} << failed << 2
        << "Tavrin - Untitled";
    QTest::newRow("instrument gone in the middle of record 1")
        << QStringList{"--records", "10", "--close-mid", "C1"} << failed << 0
        << "Tavrin - Untitled";
}

void TestDataUpload::faultyInstrument() {
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    OperationRig rig;
    QVERIFY(rig.connect(options));
    Upload upload(rig);
    int delivered = 0;
    QObject::connect(&rig.tools, &ToolsForm::recordReceived, &upload.command, [&] { ++delivered; });
    QElapsedTimer clock;
    clock.start();
    upload.command.Upload();

    // Every fault must end the upload within five seconds.
    QVERIFY2(clock.elapsed() < 4 * 1000 + 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.prompter.texts(), QStringList{message});
    // The rows received so far stay.
    QVERIFY2(delivered >= rows, qPrintable(QString::number(delivered)));
    // The table holds exactly the records that were delivered, whatever the fault.
    QCOMPARE(rig.dataRows(), delivered);
    QCOMPARE(rig.document.caption(), caption);
    QVERIFY(!upload.command.isRunning());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
}

QTEST_MAIN(TestDataUpload)
#include "tst_dataupload.moc"
