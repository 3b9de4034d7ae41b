// The whole program against the simulator: an upload or a measurement cut
// off by pulling the instrument's adapter ends as it always has, and nothing
// of it reaches the adapter once it is back; only then is the port reopened.
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "mainwindow/MainForm.h"
#include "operations/DataUploadCommand.h"
#include "operations/MeasureCommand.h"
#include "operations/MeasureForm.h"
#include "operations/OperationPrompts.h"
#include "operations/UploadMessages.h"
#include "platform/AppTitle.h"
#include "shell/TavrinApplication.h"
#include "support/StartedProgram.h"
#include "support/VkSimProcess.h"
#include "table/RecordIntake.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {
enum class Operation { Upload, SingleMeasurement, AutomaticMeasurement };

std::optional<double> loggedAt(const VkSimProcess& sim, const QString& what) {
    for (const auto& f : sim.log())
        if (f.direction == what)
            return f.timeMs;
    return std::nullopt;
}

// Requests with `code` the simulator received before and after `ms`.
std::pair<int, int> receivedAround(const VkSimProcess& sim, quint8 code, double ms) {
    std::pair<int, int> counts{0, 0};
    for (const auto& f : sim.received(code))
        ++(f.timeMs <= ms ? counts.first : counts.second);
    return counts;
}
} // namespace
Q_DECLARE_METATYPE(Operation)

class TestReplugOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutOffOperationIsNotResent_data();
    void cutOffOperationIsNotResent();
};

void TestReplugOperations::cutOffOperationIsNotResent_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("unplugOn"); // CODE:NTH:MS for vksim
    QTest::addColumn<int>("code");         // of the request cut off
    QTest::addColumn<int>("sentBefore");   // such requests before the unplug
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows"); // taken into the table

    // The third record request pulls the cable; it is back long before the
    // request's remaining attempts have run out.
    QTest::newRow("upload") << Operation::Upload << "C1:3:1000" << int(UartFrame::Code::ReadRecord)
                            << 3 << PromptTitle() << UploadMessages::Failed << 2;
    QTest::newRow("single measurement")
        << Operation::SingleMeasurement << "D3:1:1000" << int(UartFrame::Code::Measure) << 1
        << OperationPrompts::GlossPromptTitle << MeasureForm::MeasureFailed << 0;
    // Back before the next tick of the 1 s interval, which finds the port
    // closed even so.
    QTest::newRow("automatic measurement")
        << Operation::AutomaticMeasurement << "D3:2:300" << int(UartFrame::Code::Measure) << 2
        << PromptTitle() << OperationPrompts::PortNotOpen << 1;
}

void TestReplugOperations::cutOffOperationIsNotResent() {
    QFETCH(Operation, operation);
    QFETCH(QString, unplugOn);
    QFETCH(int, code);
    QFETCH(int, sentBefore);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, rows);

    StartedProgram program;
    const QString port = program.dir.filePath(QStringLiteral("vk300"));
    VkSimProcess sim;
    QVERIFY(sim.start({"--records", "10", "--link", port, "--unplug-on", unplugOn}));
    const QString failed = program.start(port);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    TavrinApplication& app = *program.app;
    ScriptedPrompter& prompter = program.prompter;
    QTRY_COMPARE_WITH_TIMEOUT(app.link().InstrumentModel(), QStringLiteral("VK300"), 5000);

    QPointer<MeasureForm> measureForm;
    switch (operation) {
    case Operation::Upload:
        app.upload().Upload(); // returns when the upload has ended
        break;
    case Operation::SingleMeasurement:
        app.measure().Menu_Measure();
        measureForm = app.measure().measureForm();
        QVERIFY(measureForm);
        QTest::mouseClick(measureForm->Command1, Qt::LeftButton); // returns when it has ended
        break;
    case Operation::AutomaticMeasurement:
        app.measure().Menu_Measure();
        measureForm = app.measure().measureForm();
        QVERIFY(measureForm);
        measureForm->Text1->setText(QStringLiteral("1"));
        QTest::mouseClick(measureForm->Command2, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompter.shown().isEmpty(), 15000);
        QCOMPARE(measureForm->Command2->text(), QStringLiteral("Start")); // it has stopped
        break;
    }
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, title);
    QCOMPARE(prompter.shown().first().text, message);
    QCOMPARE(FirstBlankRow(app.table()), rows + 1);
    if (measureForm)
        measureForm->close();

    // The port comes back once the operation is over, and only the handshake
    // goes to it.
    const std::optional<double> unplugAt = loggedAt(sim, QStringLiteral("UNPLUG"));
    QVERIFY(unplugAt);
    QTRY_VERIFY_WITH_TIMEOUT(loggedAt(sim, QStringLiteral("REPLUG")), 5000);
    const double replugAt = *loggedAt(sim, QStringLiteral("REPLUG"));
    QTRY_VERIFY_WITH_TIMEOUT(receivedAround(sim, UartFrame::Code::Handshake, replugAt).second > 0,
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(app.link().InstrumentModel(), QStringLiteral("VK300"), 5000);
    QCOMPARE(receivedAround(sim, quint8(code), *unplugAt), std::make_pair(sentBefore, 0));
    QCOMPARE(FirstBlankRow(app.table()), rows + 1);
    QCOMPARE(prompter.shown().size(), 1);
}

QTEST_MAIN(TestReplugOperations)
#include "tst_replugoperations.moc"
