// Measuring from the PC: the "Measure(M)" command with its selection dialog,
// the measurement dialog's interval box, and single and automatic
// measurements against the instrument simulator with the real timers.
#include "OperationRig.h"
#include "link/UartFrame.h"
#include "operations/AutoMeasureInterval.h"
#include "operations/MeasureCommand.h"
#include "operations/MeasureForm.h"
#include "operations/MeasureSelectForm.h"
#include "operations/OperationPrompts.h"
#include "platform/AppTitle.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace UartFrame;

namespace {

// Holds a MeasureCommand wired to the rig's parts. The command member is built in its default
// member initializer from rig. This works only because rig is declared first and so is bound
// before command is constructed.
struct Measure {
    OperationRig& rig;
    MeasureCommand command{
        {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls}};
    explicit Measure(OperationRig& r) : rig(r) {}

    // Opens the measurement dialog on a table without a document.
    MeasureForm* open() {
        command.Menu_Measure();
        return command.measureForm();
    }
};

// Lets closed dialogs finish deleting themselves.
void flushDeletes() {
    // Only DeferredDelete events are delivered, for every receiver. A QPointer checked afterwards
    // reads null for a closed dialog, and no other posted events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends each character as a real key click, so the box's own key filtering applies. A "\b" in the
// text becomes a Backspace press.
void typeInto(QLineEdit* box, const QString& keys) {
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClick(box, c.toLatin1());
    }
}

} // namespace

class TestMeasure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The command and its dialogs.
    void withoutDocumentGoesStraightToTheDialog();
    void measurementDialogLayout();
    void selectionNewFile_data();
    void selectionNewFile();
    void selectionAddKeepsTheTable();
    void selectionCancelOrCloseBox_data();
    void selectionCancelOrCloseBox();
    void intervalKeys_data();
    void intervalKeys();
    void intervalFocusSelectsAll();
    void portNotOpen();

    // Against the simulator.
    void singleAnsweredAtTheThirdAttempt();
    void singleNeverAnswered();
    void closingDuringASingleMeasurementEndsItQuietly();
    void intervalBounds_data();
    void intervalBounds();
    void automaticMeasurement();
    void closingStopsTheAutomaticMeasurement();
    void automaticMeasurementStopsWhenThePortGoes();
};

void TestMeasure::withoutDocumentGoesStraightToTheDialog() {
    OperationRig rig;
    Measure measure(rig);
    QPointer<MeasureForm> form = measure.open();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(!measure.command.selectForm());
    // With no document, the command opens the measurement dialog directly and shows the untitled
    // caption.
    QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
    const auto& c = rig.controls;
    // While the dialog is open, the panels are off. The info frame, the command timer and the main
    // window stay on.
    QVERIFY(c.operationRunning && !c.panelsEnabled);
    QVERIFY(c.infoFrameEnabled && c.commandTimerRunning && c.owner.isEnabled());

    form->close();
    flushDeletes();
    QVERIFY(!form);
    // Closing the dialog puts every control back and leaves the MeasureArrived flag set.
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.tools.flags().MeasureArrived);
}

void TestMeasure::measurementDialogLayout() {
    OperationRig rig;
    Measure measure(rig);
    MeasureForm* form = measure.open();
    QCOMPARE(form->windowTitle(), QStringLiteral("Measurement"));
    QCOMPARE(form->SingleMeasureFrame->title(), QStringLiteral("Single measure:"));
    QCOMPARE(form->AutoMeasureFrame->title(), QStringLiteral("Aotu measure:"));
    QCOMPARE(form->Command1->text(), QStringLiteral("Measure"));
    QCOMPARE(form->Command2->text(), QStringLiteral("Start"));
    QCOMPARE(form->Text1->text(), QStringLiteral("1"));
    QCOMPARE(form->Text1Label->text(), QStringLiteral("Time interval(s)："));
    // The label's text doubles as the box's accessible name.
    QCOMPARE(form->Text1->accessibleName(), form->Text1Label->text());
    QCOMPARE(form->Text1->palette().color(QPalette::Base), QColor(Qt::white));
    // The widgets carry the object names they are exposed under, so findChild by name reaches the
    // same objects as the members.
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Text1")), form->Text1);
    QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("Command1")), form->Command1);
    QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("Command2")), form->Command2);
    QCOMPARE(rig.tools.autoMeasureTimer().objectName(), QStringLiteral("AutoMeasureTimer"));
    QVERIFY(!form->AutoMeasuring());
}

void TestMeasure::selectionNewFile_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("started");
    // Each row pairs the answer to the save question with the file dialog's outcome. Only No
    // starts measuring. Cancel, and Yes followed by a cancelled save, both leave the selection
    // open.
    QTest::newRow("No: start without saving") << int(PromptAnswer::No) << false << true;
    QTest::newRow("Cancel: stay") << int(PromptAnswer::Cancel) << false << false;
    QTest::newRow("Yes, save dialog cancelled: stay") << int(PromptAnswer::Yes) << true << false;
}

void TestMeasure::selectionNewFile() {
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, started);
    OperationRig rig;
    // Three unsaved data rows make the command show the selection dialog instead of going straight
    // to measuring.
    rig.makeUnsavedTable(3);
    rig.prompter.script(PromptAnswer(answer));
    if (saveDialogCancelled)
        rig.fileDialogs.cancel();
    Measure measure(rig);

    measure.command.Menu_Measure();
    QPointer<MeasureSelectForm> select = measure.command.selectForm();
    QVERIFY(select);
    QCOMPARE(select->windowTitle(), QStringLiteral("SELECT"));
    QVERIFY(!measure.command.measureForm());
    // The main window is disabled, the selection dialog is not.
    QVERIFY(!rig.controls.owner.isEnabled());
    QVERIFY(select->isEnabled());

    // Command1 is the new-file choice, which asks about saving before it clears anything.
    QTest::mouseClick(select->Command1, Qt::LeftButton);
    flushDeletes();
    QCOMPARE(rig.prompter.texts(), QStringList{"Whether to save the changes?"});
    if (started) {
        QVERIFY(!select);
        QVERIFY(measure.command.measureForm());
        QCOMPARE(rig.dataRows(), 0);
        // A new file empties the data rows but keeps the table at 25 rows.
        QCOMPARE(rig.table.rows(), 25);
        QCOMPARE(rig.document.caption(), QStringLiteral("Tavrin - Untitled"));
        QVERIFY(rig.controls.owner.isEnabled());
    } else {
        QVERIFY(select && select->isVisible());
        QVERIFY(!measure.command.measureForm());
        QCOMPARE(rig.dataRows(), 3);
        // Staying in the selection keeps the main window disabled.
        QVERIFY(!rig.controls.owner.isEnabled());
    }
}

void TestMeasure::selectionAddKeepsTheTable() {
    OperationRig rig;
    rig.makeUnsavedTable(3);
    Measure measure(rig);
    measure.command.Menu_Measure();
    QPointer<MeasureSelectForm> select = measure.command.selectForm();
    // Command2 adds to the current table. There is no save question, and the three rows stay.
    QTest::mouseClick(select->Command2, Qt::LeftButton);
    flushDeletes();

    QVERIFY(!select);
    QVERIFY(rig.prompter.shown().isEmpty());
    QVERIFY(measure.command.measureForm());
    QCOMPARE(rig.dataRows(), 3);
    QVERIFY(rig.controls.owner.isEnabled());
    QVERIFY(rig.controls.operationRunning);
}

void TestMeasure::selectionCancelOrCloseBox_data() {
    QTest::addColumn<bool>("byCancelButton");
    QTest::newRow("Cancel") << true;
    QTest::newRow("close box") << false;
}

void TestMeasure::selectionCancelOrCloseBox() {
    QFETCH(bool, byCancelButton);
    OperationRig rig;
    rig.makeUnsavedTable(3);
    Measure measure(rig);
    measure.command.Menu_Measure();
    QPointer<MeasureSelectForm> select = measure.command.selectForm();
    // Both ways out must undo everything that opening the selection did.
    if (byCancelButton)
        QTest::mouseClick(select->Command3, Qt::LeftButton);
    else
        select->close();
    flushDeletes();

    QVERIFY(!select);
    QVERIFY(!measure.command.measureForm());
    QVERIFY(rig.controls.allRestored());
    QCOMPARE(rig.dataRows(), 3);
    QVERIFY(rig.prompter.shown().isEmpty());
}

void TestMeasure::intervalKeys_data() {
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<QString>("text");
    // The box keeps at most one digit after the point, takes a point only after a digit, takes one
    // point, and takes no letters, minus or blanks. "1.25" keeps "1.2" because the 5 would be a
    // second decimal.
    QTest::newRow("1 . 2 5 gives 1.2") << "1.25"
                                       << "1.2";
    QTest::newRow("letters refused") << "a1b"
                                     << "1";
    QTest::newRow("point into an empty box refused") << ".5"
                                                     << "5";
    QTest::newRow("second point refused") << "1..2"
                                          << "1.2";
    QTest::newRow("many digits before the point") << "12.34"
                                                  << "12.3";
    // In "1.2\b5" the Backspace removes the 2, which frees the decimal place for the 5.
    QTest::newRow("backspace frees the digit place") << "1.2\b5"
                                                     << "1.5";
    // The two Backspaces on "1." remove the point and the 1. The box is then empty and takes "0.5"
    // whole.
    QTest::newRow("backspace removes the point") << "1.\b\b0.5"
                                                 << "0.5";
    QTest::newRow("minus and blank refused") << "- 2"
                                             << "2";
}

void TestMeasure::intervalKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    OperationRig rig;
    Measure measure(rig);
    QLineEdit* box = measure.open()->Text1;
    // Cleared first so the default "1" plays no part.
    box->clear();
    typeInto(box, keys);
    QCOMPARE(box->text(), text);
}

void TestMeasure::intervalFocusSelectsAll() {
    OperationRig rig;
    Measure measure(rig);
    MeasureForm* form = measure.open();
    // Focus changes need an active window. Without one, the focus-in selection checked below would
    // not happen.
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->Text1->setText(QStringLiteral("12.5"));
    // Focus is moved away and back so that Text1 gets a fresh focus-in.
    form->Command1->setFocus();
    form->Text1->setFocus();
    // QTRY_ polls because the selection may be applied in a later event than the focus change.
    QTRY_COMPARE(form->Text1->selectedText(), QStringLiteral("12.5"));
    // Typing over the whole text replaces it, even after the point.
    typeInto(form->Text1, QStringLiteral("3"));
    QCOMPARE(form->Text1->text(), QStringLiteral("3"));
}

void TestMeasure::portNotOpen() {
    OperationRig rig;
    Measure measure(rig);
    MeasureForm* form = measure.open();
    // Both click handlers run without a port. Each refuses with the same message, so two identical
    // texts are expected.
    form->Command1Click();
    form->Command2Click();
    QCOMPARE(rig.prompter.texts(),
             QStringList({"Communication port is not open!", "Communication port is not open!"}));
    QCOMPARE(rig.prompter.shown()[0].title, PromptTitle());
    QVERIFY(!form->AutoMeasuring());
    QVERIFY(form->Command1->isEnabled() && form->Text1->isEnabled());
    QVERIFY(!rig.tools.autoMeasureTimer().isActive());
}

void TestMeasure::singleAnsweredAtTheThirdAttempt() {
    OperationRig rig;
    // ":2" makes the simulator skip two measure frames. The third attempt is answered, and three
    // frames arrive.
    QVERIFY(rig.connect({"--ignore", "D3:2"}));
    Measure measure(rig);
    MeasureForm* form = measure.open();
    bool busyWhileWaiting = false;
    // Fires 200 ms after the click, inside the first 1500 ms wait. It checks that the buttons, the
    // interval box and supervision are all off while a reply is awaited.
    QTimer::singleShot(200, form, [&] {
        busyWhileWaiting = !form->Command1->isEnabled() && !form->Command2->isEnabled() &&
                           !form->Text1->isEnabled() && !rig.supervising();
    });
    QTest::mouseClick(form->Command1, Qt::LeftButton);

    const auto frames = rig.sim.received(Code::Measure);
    QCOMPARE(frames.size(), 3);
    // Both gaps equal the 1500 ms reply wait, plus at most the scheduling slack.
    for (double gap : rig.sends.gaps(Code::Measure))
        QVERIFY2(gap >= 1500 && gap < 1500 + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gap)));
    QCOMPARE(rig.dataRows(), 1);
    QVERIFY(rig.prompter.shown().isEmpty());
    QVERIFY(busyWhileWaiting);
    QVERIFY(form->Command1->isEnabled() && form->Command2->isEnabled() && form->Text1->isEnabled());
    QVERIFY(rig.supervising());
    // The one reading made one data row and marked the document as changed.
    QVERIFY(rig.document.isModified());
}

void TestMeasure::singleNeverAnswered() {
    OperationRig rig;
    // The silent model never answers, so all four attempts go out before the failure message.
    QVERIFY(rig.connect({"--model", "silent"}));
    Measure measure(rig);
    MeasureForm* form = measure.open();
    form->Command1Click();

    QCOMPARE(rig.sim.received(Code::Measure).size(), 4);
    QCOMPARE(rig.prompter.shown().size(), 1);
    QCOMPARE(rig.prompter.shown()[0].title, QStringLiteral("Gloss - Prompt"));
    QCOMPARE(rig.prompter.shown()[0].text, QStringLiteral("    Measure failed!    "));
    QCOMPARE(rig.dataRows(), 0);
    QVERIFY(form->Command1->isEnabled());
    QVERIFY(rig.supervising());
}

void TestMeasure::closingDuringASingleMeasurementEndsItQuietly() {
    OperationRig rig;
    QVERIFY(rig.connect({"--model", "silent"}));
    Measure measure(rig);
    QPointer<MeasureForm> form = measure.open();
    // The close fires at 300 ms, during the first 1500 ms wait. Command1Click returning before 600
    // ms shows that the close cut the wait short instead of letting the retries run.
    QTimer::singleShot(300, form, [&] { form->close(); });
    QElapsedTimer clock;
    clock.start();
    form->Command1Click();

    QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
    // Only the first frame went out, and no failure message was shown.
    QCOMPARE(rig.sim.received(Code::Measure).size(), 1);
    QVERIFY(rig.prompter.shown().isEmpty());
    QVERIFY(rig.controls.allRestored());
    QVERIFY(rig.supervising());
    QVERIFY(!rig.tools.isWaitingForReply());
    flushDeletes();
    QVERIFY(!form);
    QVERIFY(!measure.command.measureForm());
}

void TestMeasure::intervalBounds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("periodMs");
    // An accepted text becomes a period of seconds times 1000: "2.5" gives 2500 and "3600" gives
    // 3600000. The rows show 0.5 and 3600 as the inclusive ends.
    QTest::newRow("0.5 lowest") << "0.5" << QString() << 500;
    QTest::newRow("design text 1") << "1" << QString() << 1000;
    QTest::newRow("2.5") << "2.5" << QString() << 2500;
    QTest::newRow("3600 highest") << "3600" << QString() << 3600000;
    QTest::newRow("0.4 refused") << "0.4" << AutoMeasureInterval::TooShortMessage << 0;
    // An empty box gets the too-short message, the same as 0.4.
    QTest::newRow("empty refused") << "" << AutoMeasureInterval::TooShortMessage << 0;
    QTest::newRow("3601 refused") << "3601" << AutoMeasureInterval::TooLongMessage << 0;
}

void TestMeasure::intervalBounds() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, periodMs);
    OperationRig rig;
    QVERIFY(rig.connect());
    Measure measure(rig);
    MeasureForm* form = measure.open();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Focus starts on the button so that the refusal rows can check it moves to the box.
    form->Command2->setFocus();
    form->Text1->setText(text);
    form->Command2Click();

    if (message.isEmpty()) {
        QVERIFY(rig.prompter.shown().isEmpty());
        QVERIFY(form->AutoMeasuring());
        QCOMPARE(form->AutoMeasureInterval(), periodMs);
        QCOMPARE(rig.tools.autoMeasureTimer().interval(), periodMs);
        QVERIFY(rig.tools.autoMeasureTimer().isActive());
        // A second click stops the run that the first click started.
        form->Command2Click();
        QVERIFY(!form->AutoMeasuring());
    } else {
        QCOMPARE(rig.prompter.shown().size(), 1);
        QCOMPARE(rig.prompter.shown()[0].title, PromptTitle());
        QCOMPARE(rig.prompter.shown()[0].text, message);
        QVERIFY(!form->AutoMeasuring());
        QVERIFY(!rig.tools.autoMeasureTimer().isActive());
        QCOMPARE(form->Command2->text(), QStringLiteral("Start"));
        // A refused interval sends focus back to the box and leaves supervision running.
        QVERIFY(form->Text1->hasFocus());
        QVERIFY(rig.supervising());
    }
}

void TestMeasure::automaticMeasurement() {
    OperationRig rig;
    QVERIFY(rig.connect());
    Measure measure(rig);
    MeasureForm* form = measure.open();
    form->Text1->setText(QStringLiteral("0.5"));

    QElapsedTimer sinceStart;
    qint64 firstReadingMs = -1;
    // Records when the first reading arrives, counted from the click. With a 0.5 s period it can
    // arrive no earlier than 500 ms.
    QObject::connect(&rig.tools, &ToolsForm::recordReceived, form, [&] {
        if (firstReadingMs < 0)
            firstReadingMs = sinceStart.elapsed();
    });
    // When the program sent each measurement command, from the click.
    QList<double> sentMs;
    // Picks measure commands out of every sent frame by comparing the byte at index 2 with the
    // measure code. The size check keeps f[2] in range.
    QObject::connect(&rig.tools, &ToolsForm::frameSent, form, [&](const QByteArray& f) {
        if (f.size() > 2 && quint8(f[2]) == Code::Measure)
            sentMs.append(sinceStart.nsecsElapsed() / 1e6);
    });
    sinceStart.start();
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QCOMPARE(form->Command2->text(), QStringLiteral("Stop"));
    QVERIFY(!form->Command1->isEnabled() && !form->Text1->isEnabled());
    // Automatic measuring pauses supervision and the command timer.
    QVERIFY(!rig.supervising());
    QVERIFY(!rig.controls.commandTimerRunning);

    // Waits up to 5 s for five readings, which take about 2.5 s at the 0.5 s period.
    QTRY_COMPARE_WITH_TIMEOUT(rig.dataRows(), 5, 5000);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QTest::qWait(200); // a reply still on its way

    const auto frames = rig.sim.received(Code::Measure);
    // A sixth command may already have gone out when Stop was clicked. Every frame sent got its
    // row, so the rows and the frames match.
    QCOMPARE(rig.dataRows(), frames.size());
    QVERIFY(frames.size() == 5 || frames.size() == 6);
    QVERIFY2(firstReadingMs >= 500, qPrintable(QString::number(firstReadingMs)));
    // The k-th command goes out on the k-th tick of the 0.5 s period: never
    // before it, and late by no more than a busy machine's scheduling. (A
    // periodic timer keeps its phase, so after a late tick the next gap is
    // shorter than the period.)
    QCOMPARE(sentMs.size(), frames.size());
    for (int k = 0; k < sentMs.size(); ++k) {
        // Worked example: command 3 is due at 1500 ms. It passes if it was sent anywhere from 1499
        // ms up to 1500 ms plus the slack.
        const double due = (k + 1) * 500.0;
        QVERIFY2(sentMs[k] >= due - 1 && sentMs[k] < due + SendTimes::SchedulingSlackMs,
                 qPrintable(QStringLiteral("command %1 at %2 ms").arg(k + 1).arg(sentMs[k])));
    }
    // No handshake while the measurement ran.
    for (const auto& f : rig.sim.received(Code::Handshake))
        QVERIFY(f.timeMs < frames.first().timeMs || f.timeMs > frames.last().timeMs);

    QCOMPARE(form->Command2->text(), QStringLiteral("Start"));
    QVERIFY(form->Command1->isEnabled() && form->Text1->isEnabled());
    QVERIFY(rig.supervising());
    // Stopping restarts supervision and the command timer.
    QVERIFY(rig.controls.commandTimerRunning);
    QVERIFY(!rig.tools.autoMeasureTimer().isActive());
    QVERIFY(rig.prompter.shown().isEmpty());
}

void TestMeasure::closingStopsTheAutomaticMeasurement() {
    OperationRig rig;
    QVERIFY(rig.connect());
    Measure measure(rig);
    QPointer<MeasureForm> form = measure.open();
    form->Text1->setText(QStringLiteral("0.5"));
    form->Command2Click();
    // 700 ms covers the first tick at 500 ms but not the second at 1000 ms, so exactly one command
    // has gone out.
    QTest::qWait(700);
    form->close();
    QVERIFY(!rig.tools.autoMeasureTimer().isActive());
    QVERIFY(rig.supervising());
    QVERIFY(rig.controls.allRestored());

    const qsizetype sent = rig.sim.received(Code::Measure).size();
    QCOMPARE(sent, 1);
    // Another 1100 ms spans two more ticks. The count staying at one shows that closing stopped
    // the timer.
    QTest::qWait(1100);
    QCOMPARE(rig.sim.received(Code::Measure).size(), sent);
    flushDeletes();
    QVERIFY(!form);
}

void TestMeasure::automaticMeasurementStopsWhenThePortGoes() {
    OperationRig rig;
    // The rig's --close-after option makes the port go away during the automatic run. The run must
    // then stop on its own within 3 s.
    QVERIFY(rig.connect({"--close-after", "2"}));
    Measure measure(rig);
    MeasureForm* form = measure.open();
    int delivered = 0;
    // Counts the readings actually delivered. The data rows must match this count, since the last
    // reply may be lost.
    QObject::connect(&rig.tools, &ToolsForm::recordReceived, form, [&] { ++delivered; });
    form->Text1->setText(QStringLiteral("0.5"));
    form->Command2Click();

    QTRY_VERIFY_WITH_TIMEOUT(!form->AutoMeasuring(), 3000);
    // The hang-up can overtake the last reply's quiet gap, which drops it.
    QVERIFY(delivered >= 1);
    QCOMPARE(rig.dataRows(), delivered);
    // The lost port is reported exactly once.
    QCOMPARE(rig.prompter.texts(), QStringList{"Communication port is not open!"});
    QVERIFY(!rig.tools.autoMeasureTimer().isActive());
    QCOMPARE(form->Command2->text(), QStringLiteral("Start"));
    QVERIFY(form->Command1->isEnabled());
    QVERIFY(rig.supervising());
}

QTEST_MAIN(TestMeasure)
#include "tst_measure.moc"
