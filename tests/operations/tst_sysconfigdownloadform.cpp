// "Instrument Configuration Download" against the simulator, real timers.
#include "InstrumentSetupLink.h"
#include "link/UartFrame.h"
#include "operations/EntryLengthLimit.h"
#include "operations/SysConfigDownloadForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {
// This code and WriteConfig pick out, from the frames the simulator logged, the ones that
// framesReceived and gaps should report.
constexpr quint8 ReadConfig = UartFrame::Code::ReadConfig;
constexpr quint8 WriteConfig = UartFrame::Code::WriteConfig;

// A configuration reply with the given payload (bytes 4-19).
QString configReplyHex(const char* payload) {
    // The result is the whole frame around the payload, hex-encoded. Tests append it to an option
    // string passed to the simulator, so the simulator answers with exactly these bytes.
    return QString::fromLatin1(
        UartFrame::build(UartFrame::Code::Config, hexBytes(payload)).toHex());
}

// The form is declared after the link, so it is destroyed first and never outlives the tools, link
// and prompter it was built from.
struct Fixture {
    InstrumentSetupLink l;
    std::unique_ptr<SysConfigDownloadForm> form;

    // Opens the dialog and waits for the read of its first showing.
    bool open(const QString& model, const QStringList& simOptions = {}) {
        // If the link fails to start, open returns false, so the calling QVERIFY fails before any
        // form exists.
        if (!l.start(simOptions, model))
            return false;
        // The form gets the link's prompter, and every message the tests check is recorded there.
        form = std::make_unique<SysConfigDownloadForm>(l.tools, l.link, l.prompter);
        form->show();
        // The window is made active and awaited because later tests check which box holds keyboard
        // focus, and that needs an active window.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return false;
        // open returns only after the read on first showing has finished, so each test starts from
        // the loaded boxes.
        return waitUntilIdle();
    }

    bool waitUntilIdle() {
        // This polls for up to 5000 ms and needs both conditions at once: not busy and loaded. On
        // timeout it returns false.
        return QTest::qWaitFor([&] { return !form->isBusy() && form->hasLoaded(); }, 5000);
    }

    // These snapshots are in box order 20°, 60°, 85°, matching the labels.
    QStringList standardTexts() const {
        return {form->Text1[0]->text(), form->Text1[1]->text(), form->Text1[2]->text()};
    }
    QStringList toleranceTexts() const {
        return {form->Text2[0]->text(), form->Text2[1]->text(), form->Text2[2]->text()};
    }
    // Index 0 is "+", 1 is "-" and 2 is "±". It is -1 when the combo has no current item.
    QList<int> signs() const {
        return {form->Combo1[0]->currentIndex(), form->Combo1[1]->currentIndex(),
                form->Combo1[2]->currentIndex()};
    }
    // Waits for the dialog's next timer tick.
    void nextTick() { QTest::qWait(SysConfigDownloadForm::Timer1PeriodMs + 40); }
};
} // namespace

// Each slot builds its own Fixture, so every test starts a fresh simulator and a fresh dialog.
class TestSysConfigDownloadForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogLayout();
    void readOnOpeningShowsTheConfigurationInBlue();
    void eightyFiveWithoutValueOpensEmptyAndDisabled();
    void allUnknownKeepsTheWriteDisabled_data();
    void allUnknownKeepsTheWriteDisabled();
    void typedExampleGoesOutByteExact();
    void unknownToleranceGoesOutAsNoValue();
    void readButtonReadsAgain();
    void pastedNonNumberIsReportedOnLeavingTheBox();
    void tooLargeEntryIsRefusedBeforeAnyFrame();
    void unknownSignCodeAsksForASign();
    void silentInstrumentGetsFourWriteFrames();
    void closedPortWritesNothing();
};

void TestSysConfigDownloadForm::dialogLayout() {
    Fixture f;
    // With the "Unknown" model no read is sent, so only the static layout is checked.
    QVERIFY(f.open("Unknown"));
    auto& form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Instrument Configuration Download"));
    QVERIFY(form.isModal());
    QCOMPARE(form.Frame1->title(), QStringLiteral("Standard sample data:"));
    QCOMPARE(form.Frame3->title(), QStringLiteral("Tolerance value setting:"));
    const QStringList labels = {"20° :", "60° :", "85° :"};
    const QStringList captions = {"20°:", "60°:", "85°:"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.Label1[i]->text(), labels[i]);
        QCOMPARE(form.Text1[i]->objectName(), QStringLiteral("Text1_%1").arg(i));
        QCOMPARE(form.Text1[i]->accessibleName(), labels[i]);
        QCOMPARE(form.Frame4[i]->title(), captions[i]);
        QCOMPARE(form.Text2[i]->objectName(), QStringLiteral("Text2_%1").arg(i));
        QCOMPARE(form.Text2[i]->accessibleName(), captions[i]);
        QCOMPARE(form.Combo1[i]->objectName(), QStringLiteral("Combo1_%1").arg(i));
        QCOMPARE(form.Combo1[i]->count(), 3);
        QCOMPARE(form.Combo1[i]->itemText(0), QStringLiteral("+"));
        QCOMPARE(form.Combo1[i]->itemText(1), QStringLiteral("-"));
        QCOMPARE(form.Combo1[i]->itemText(2), QStringLiteral("±"));
        QVERIFY(!form.Combo1[i]->isEditable());
        // Both the standard boxes and the tolerance boxes accept at most six characters.
        QCOMPARE(EntryLengthLimit::maxLengthOf(form.Text1[i]), 6);
        QCOMPARE(EntryLengthLimit::maxLengthOf(form.Text2[i]), 6);
    }
    QCOMPARE(form.Option1->text(), QStringLiteral("Open standard sample value"));
    QCOMPARE(form.Option2->text(), QStringLiteral("Close standard sample value"));
    QCOMPARE(form.Command1->text(), QStringLiteral("Downloaded "));
    QCOMPARE(form.Command3->text(), QStringLiteral("Read"));
    QCOMPARE(form.Command2->text(), QStringLiteral("Cancel"));
    // The period is compared with the literal 310, while nextTick uses the class constant, so the
    // two must agree.
    QCOMPARE(form.Timer1->interval(), 310);
    QVERIFY(form.Timer1->isActive());
    // Cancel must hide the dialog.
    form.Command2->click();
    QVERIFY(!form.isVisible());
}

void TestSysConfigDownloadForm::readOnOpeningShowsTheConfigurationInBlue() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    // The simulator's configuration: 45.6 / 92.3 / 98.7, "±" 2.0 each, closed.
    QCOMPARE(f.standardTexts(), (QStringList{"45.6", "92.3", "98.7"}));
    QCOMPARE(f.toleranceTexts(), (QStringList{"2", "2", "2"}));
    // All three signs come back as "±" (index 2), as the simulator's configuration has them.
    QCOMPARE(f.signs(), (QList<int>{2, 2, 2}));
    QVERIFY(f.form->Option2->isChecked());
    for (int i = 0; i < 3; ++i) {
        // Blue text marks values read from the instrument. Typed text turns black, as
        // typedExampleGoesOutByteExact checks.
        QCOMPARE(f.form->Text1[i]->palette().color(QPalette::Text), QColor(Qt::blue));
        QCOMPARE(f.form->Text2[i]->palette().color(QPalette::Text), QColor(Qt::blue));
    }
    const auto reads = f.l.framesReceived(ReadConfig);
    // Opening sends exactly one read, and it equals the canned read command.
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads[0], UartFrame::CmdReadConfig());
    QVERIFY(f.form->Command1->isEnabled());
    QVERIFY(f.form->isEnabled());
    // After the read the tools' timer runs again, and no message is shown for a successful read.
    QVERIFY(f.l.tools.handEachTimer().isActive());
    QVERIFY(f.l.prompter.texts().isEmpty());
}

void TestSysConfigDownloadForm::eightyFiveWithoutValueOpensEmptyAndDisabled() {
    Fixture f;
    const QString reply = configReplyHex("01 C8 03 9B FF FF A1 00 0A A2 00 14 A3 00 1E 02");
    // With these options the simulator answers the read with the custom reply. The expected texts
    // show the 85° standard empty, tolerances 1, 2, 3 and signs +, -, ±.
    QVERIFY(f.open("VK300", {"--ignore", "C7:1", "--send-on", "C7:" + reply}));
    QCOMPARE(f.standardTexts(), (QStringList{"45.6", "92.3", ""}));
    QCOMPARE(f.toleranceTexts(), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.signs(), (QList<int>{0, 1, 2}));
    QVERIFY(f.form->Option1->isChecked());
    // Enabling is done on the dialog's timer, so the test waits a tick. With no 85° standard, that
    // angle's sign and tolerance are disabled while the others stay usable.
    f.nextTick();
    QVERIFY(!f.form->Combo1[2]->isEnabled());
    QVERIFY(!f.form->Text2[2]->isEnabled());
    QVERIFY(f.form->Combo1[0]->isEnabled());
    QVERIFY(f.form->Text2[1]->isEnabled());
    QVERIFY(f.form->Command1->isEnabled());
}

void TestSysConfigDownloadForm::allUnknownKeepsTheWriteDisabled_data() {
    // Each row gives the model, the simulator options and how many read frames to expect. None is
    // expected when no instrument is identified, and one when the read goes unanswered.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<int>("reads");
    QTest::newRow("no instrument identified") << "Unknown" << QStringList{} << 0;
    QTest::newRow("no reply within 1200 ms") << "VK300" << QStringList{"--ignore", "C7:1"} << 1;
}

void TestSysConfigDownloadForm::allUnknownKeepsTheWriteDisabled() {
    QFETCH(QString, model);
    QFETCH(QStringList, simOptions);
    QFETCH(int, reads);
    Fixture f;
    QVERIFY(f.open(model, simOptions));
    const QStringList unknown = {"Unknown", "Unknown", "Unknown"};
    QCOMPARE(f.standardTexts(), unknown);
    QCOMPARE(f.toleranceTexts(), unknown);
    // After a failed read the signs fall back to "±" and Option2 is checked.
    QCOMPARE(f.signs(), (QList<int>{2, 2, 2}));
    QVERIFY(f.form->Option2->isChecked());
    // The state is checked over two ticks, so the timer's pass does not enable anything while
    // everything is "Unknown".
    for (int tick = 0; tick < 2; ++tick) {
        QVERIFY(!f.form->Command1->isEnabled());
        QVERIFY(!f.form->Option1->isEnabled());
        QVERIFY(!f.form->Option2->isEnabled());
        QVERIFY(!f.form->Combo1[0]->isEnabled());
        QVERIFY(!f.form->Text2[1]->isEnabled());
        f.nextTick();
    }
    // Read stays enabled so the user can try again.
    QVERIFY(f.form->Command3->isEnabled());
    QCOMPARE(f.l.framesReceived(ReadConfig).size(), reads);
    QVERIFY(f.l.prompter.texts().isEmpty()); // no message for a failed read
}

void TestSysConfigDownloadForm::typedExampleGoesOutByteExact() {
    Fixture f;
    QVERIFY(f.open("VK300", {"--ignore", "C7:1"})); // unsuccessful read: "Unknown", "±"
    auto& form = *f.form;
    QLineEdit* standard = form.Text1[0];
    standard->setFocus();
    standard->selectAll();
    // keyClicks replaces the selected "Unknown", so the box ends up holding only the typed text.
    QTest::keyClicks(standard, "1234.5");
    QCOMPARE(standard->text(), QStringLiteral("1234.5"));
    QCOMPARE(standard->palette().color(QPalette::Text), QColor(Qt::black));
    // The 60° and 85° standards are emptied, which the written frame must show as having no value.
    form.Text1[1]->clear();
    form.Text1[2]->clear();
    // The 20° sign combo is enabled only after a tick, once the timer has seen a standard in the
    // box.
    f.nextTick();
    QVERIFY(form.Combo1[0]->isEnabled());
    form.Combo1[0]->setCurrentIndex(1); // "-"
    form.Text2[0]->selectAll();
    QTest::keyClicks(form.Text2[0], "2.0");
    f.nextTick();
    QVERIFY(form.Option1->isEnabled());
    form.Option1->setChecked(true);
    QVERIFY(form.Command1->isEnabled());
    form.Command1->click();
    // The success message is the only prompt.
    QCOMPARE(f.l.prompter.texts(), QStringList{"Written instrument configuration was successful!"});
    const auto writes = f.l.framesReceived(WriteConfig);
    QCOMPARE(writes.size(), 1);
    // The whole frame is compared, header included, against one built with code 0xC6. toHex(' ')
    // makes a mismatch print readably.
    QCOMPARE(writes[0].toHex(' '),
             UartFrame::build(0xC6, hexBytes("30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02"))
                 .toHex(' '));
    // After the write the dialog is enabled again, and its timer and the tools' other timer are
    // running.
    QVERIFY(form.isEnabled());
    QVERIFY(form.Timer1->isActive());
    QVERIFY(f.l.tools.handOtherOverTimerTimer().isActive());
}

void TestSysConfigDownloadForm::unknownToleranceGoesOutAsNoValue() {
    Fixture f;
    QVERIFY(f.open("VK300", {"--ignore", "C7:1"}));
    auto& form = *f.form;
    // setText fills the boxes directly, without typing key by key.
    form.Text1[0]->setText("60");
    form.Text2[0]->setText("1");
    form.Combo1[0]->setCurrentIndex(1);
    form.Text1[1]->setText("50"); // 60° typed, its tolerance left "Unknown"
    form.Combo1[1]->setCurrentIndex(0);
    f.nextTick();
    form.Command1->click();
    const auto writes = f.l.framesReceived(WriteConfig);
    QCOMPARE(writes.size(), 1);
    // Only the 16 payload bytes are compared. The "Unknown" 60° tolerance is sent rather than
    // refused.
    QCOMPARE(writes[0].mid(4, 16).toHex(' '),
             hexBytes("02 58 01 F4 FF FF A2 00 0A A1 FF FF A3 FF FF 01").toHex(' '));
}

void TestSysConfigDownloadForm::readButtonReadsAgain() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    auto& form = *f.form;
    // The text is changed and painted black, so the reread can be seen to restore both the value
    // and the blue colour.
    form.Text1[0]->setText("50");
    QPalette pal = form.Text1[0]->palette();
    pal.setColor(QPalette::Text, Qt::black);
    form.Text1[0]->setPalette(pal);
    bool disabledDuringRead = false;
    // This 5 ms timer can only fire before the QVERIFY below if Command3's click keeps the event
    // loop running during the read. It records whether the dialog, the Read button and both timers
    // were off at that moment.
    QTimer::singleShot(5, [&] {
        disabledDuringRead = !form.isEnabled() && !form.Command3->isEnabled() &&
                             !form.Timer1->isActive() && !f.l.tools.handEachTimer().isActive();
    });
    form.Command3->click();
    QVERIFY(disabledDuringRead);
    QCOMPARE(form.Text1[0]->text(), QStringLiteral("45.6"));
    QCOMPARE(form.Text1[0]->palette().color(QPalette::Text), QColor(Qt::blue));
    // Two reads in all: one from opening and one from the button.
    QCOMPARE(f.l.framesReceived(ReadConfig).size(), 2);
    QVERIFY(form.isEnabled());
    QVERIFY(form.Command3->isEnabled());
    QVERIFY(form.Timer1->isActive());
    QVERIFY(f.l.tools.handEachTimer().isActive());
}

void TestSysConfigDownloadForm::pastedNonNumberIsReportedOnLeavingTheBox() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    QLineEdit* box = f.form->Text2[1];
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    // insert bypasses typing, so a non-number can get into the box the way a paste would.
    box->insert(QStringLiteral("1x2")); // what a paste does
    QCOMPARE(box->text(), QStringLiteral("1x2"));
    // The check runs when focus leaves the box, and then focus is sent back to it.
    f.form->Text1[0]->setFocus();
    QCOMPARE(f.l.prompter.texts(), QStringList{"Invalid value, please re-enter!"});
    QCOMPARE(f.l.prompter.shown().at(0).title, QStringLiteral("Tavrin - Prompt"));
    QTRY_VERIFY(box->hasFocus());

    // With a second refused box the focus goes back once, not to and fro.
    f.l.prompter.clear();
    // A second invalid box loses focus to the first. After 100 ms there is still one message, so
    // the two boxes do not keep refusing each other.
    f.form->Text1[0]->setText(QStringLiteral("abc"));
    f.form->Text1[0]->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::qWait(100);
    QCOMPARE(f.l.prompter.texts(), QStringList{"Invalid value, please re-enter!"});
    // Both boxes are given valid texts before the next part.
    box->setText(QStringLiteral("12"));
    f.form->Text1[0]->setText(QStringLiteral("50"));

    // Empty and "Unknown" are no numbers, and are fine.
    f.l.prompter.clear();
    // "Unknown" and an emptied box both pass the focus-out check without a message.
    box->setText(QStringLiteral("Unknown"));
    f.form->Text1[0]->setFocus();
    box->setFocus();
    box->clear();
    f.form->Text1[0]->setFocus();
    QTest::qWait(20);
    QVERIFY(f.l.prompter.texts().isEmpty());
}

void TestSysConfigDownloadForm::tooLargeEntryIsRefusedBeforeAnyFrame() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    // 6553.5 is one tenth above the upper bound named in the message.
    f.form->Text1[1]->setText("6553.5");
    // Download is called directly, and the range check runs before any frame is built.
    f.form->Download();
    QCOMPARE(f.l.prompter.texts(),
             QStringList{"Value out of range (0 - 6553.4), please re-enter!"});
    // Focus moves to the offending box.
    QTRY_VERIFY(f.form->Text1[1]->hasFocus());
    f.form->Text1[1]->setText("6553.4");
    // With the standard fixed, a tolerance of 99999 is refused the same way, adding a second
    // message.
    f.form->Text2[2]->setText("99999");
    f.form->Download();
    QCOMPARE(f.l.prompter.texts().size(), 2);
    QTRY_VERIFY(f.form->Text2[2]->hasFocus());
    QTest::qWait(100);
    // Neither refusal sent a write frame.
    QVERIFY(f.l.framesReceived(WriteConfig).isEmpty());
}

void TestSysConfigDownloadForm::unknownSignCodeAsksForASign() {
    Fixture f;
    const QString reply = configReplyHex("01 C8 03 9B 03 DB 00 00 0A A2 00 14 A3 00 1E 01");
    QVERIFY(f.open("VK300", {"--ignore", "C7:1", "--send-on", "C7:" + reply}));
    // The unrecognised sign in the reply leaves the 20° combo with no current item, so it shows an
    // empty text.
    QCOMPARE(f.signs(), (QList<int>{-1, 1, 2}));
    QCOMPARE(f.form->Combo1[0]->currentText(), QString());
    // Download refuses to write until a sign is chosen, and moves focus to that combo.
    f.form->Download();
    QCOMPARE(f.l.prompter.texts(), QStringList{"Please choose the tolerance sign of 20°!"});
    QTRY_VERIFY(f.form->Combo1[0]->hasFocus());
    QTest::qWait(100);
    QVERIFY(f.l.framesReceived(WriteConfig).isEmpty());

    // With "+" chosen the write goes through.
    f.form->Combo1[0]->setCurrentIndex(0);
    f.form->Download();
    const auto writes = f.l.framesReceived(WriteConfig);
    QCOMPARE(writes.size(), 1);
    // The sent payload matches the reply except for a single byte, so every other value read is
    // written back unchanged.
    QCOMPARE(writes[0].mid(4, 16).toHex(' '),
             hexBytes("01 C8 03 9B 03 DB A1 00 0A A2 00 14 A3 00 1E 01").toHex(' '));
}

void TestSysConfigDownloadForm::silentInstrumentGetsFourWriteFrames() {
    Fixture f;
    // These options keep the simulator from answering the write.
    QVERIFY(f.open("VK300", {"--ignore", "C6:4"}));
    f.form->Download();
    QCOMPARE(f.l.prompter.texts(), QStringList{"Written instrument configuration failed!"});
    // Four write frames are sent before the failure message.
    QCOMPARE(f.l.framesReceived(WriteConfig).size(), 4);
    // Each gap between consecutive write frames must be at least 1000 ms and less than 1000 ms
    // plus the scheduling slack.
    for (double gap : f.l.gaps(WriteConfig))
        QVERIFY2(gap >= 1000 && gap < 1000 + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gap)));
    // A failed write leaves the boxes as read.
    QCOMPARE(f.standardTexts(), (QStringList{"45.6", "92.3", "98.7"})); // kept
    QVERIFY(f.form->Command1->isEnabled());
}

void TestSysConfigDownloadForm::closedPortWritesNothing() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    // The port is closed after opening, so the read on showing has already happened.
    f.l.tools.ClosePort();
    f.form->Download();
    // The message appears and the Download button stays usable.
    QCOMPARE(f.l.prompter.texts(), QStringList{"Communication port is not open!"});
    QVERIFY(f.form->Command1->isEnabled());

    // Reading with the port closed shows "Unknown" without sending.
    f.form->Read();
    QCOMPARE(f.standardTexts(), (QStringList{"Unknown", "Unknown", "Unknown"}));
    // The count stays at the one read from opening, so Read with a closed port sends nothing and
    // just shows "Unknown".
    QCOMPARE(f.l.framesReceived(ReadConfig).size(), 1);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestSysConfigDownloadForm)
#include "tst_sysconfigdownloadform.moc"
