// "Standard Value Write" against the simulator, real timers.
#include "InstrumentSetupLink.h"
#include "documents/SettingsStore.h"
#include "link/UartFrame.h"
#include "operations/EntryLengthLimit.h"
#include "operations/WriteCorrectionDataForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
using Code = quint8;
// This code picks the standard-value write frames out of the simulator's log.
constexpr Code WriteStandard = UartFrame::Code::WriteStandard;

// Members are destroyed in reverse order: the form, then the link, then the store, then the
// temporary directory. So the store closes before its file is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    InstrumentSetupLink l;
    std::unique_ptr<WriteCorrectionDataForm> form;

    // A store holding the three values, a link to the simulator, the dialog.
    bool open(const QList<double>& stored, const QString& model,
              const QStringList& simOptions = {}) {
        QString error;
        // The store lives in a fresh temporary directory, so no test sees another's values.
        settings = SettingsStore::open(dir.filePath("data.mdb"), &error);
        if (!settings)
            return false;
        // Keys 1 to 3 hold the 20°, 60° and 85° values, in the same order as the boxes.
        for (int i = 0; i < 3; ++i)
            settings->writeNumber(SettingsStore::StandardValueWrite, i + 1, stored[i]);
        // The values are committed before the dialog is built, so the dialog reads them from the
        // store.
        settings->commit();
        if (!l.start(simOptions, model))
            return false;
        // The form holds the store by reference, and the member order keeps the store alive longer
        // than the form.
        form = std::make_unique<WriteCorrectionDataForm>(l.tools, l.link, *settings, l.prompter);
        form->show();
        form->activateWindow();
        // Unlike the configuration fixture, nothing is read on opening, so only activation is
        // awaited.
        return QTest::qWaitForWindowActive(form.get());
    }

    // setText skips the key filtering tested in keys().
    void type(const QStringList& texts) {
        for (int i = 0; i < 3; ++i)
            form->Text1[i]->setText(texts[i]);
    }

    QList<double> storedOnDisk() const {
        QString error;
        // A second store is opened on the same file, so only what was committed counts. A missing
        // value reads as -1.
        auto reopened = SettingsStore::open(settings->path(), &error);
        QList<double> values;
        for (int i = 0; i < 3; ++i)
            values.append(
                reopened->readNumber(SettingsStore::StandardValueWrite, i + 1).value_or(-1));
        return values;
    }
};
} // namespace

class TestWriteCorrectionDataForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogShowsTheStoredValues();
    void vk300RefusesA20DegreeValueOf110();
    void vk300SendsSixtyFirst();
    void vk100SendsTheDisabledBoxesUnchecked();
    void vk100RefusesAStoredValueBeyondTheField();
    void enablingFollowsTheModelWithin100ms();
    void unknownModelWritesNothing();
    void focusSelectsTheWholeText();
    void keys_data();
    void keys();
    void longStoredValueIsShownWholeAndNotGrown();
    void silentInstrumentGetsFourFramesAndTheValuesAreStored();
    void closedPortSendsAndStoresNothing();
};

void TestWriteCorrectionDataForm::dialogShowsTheStoredValues() {
    Fixture f;
    QVERIFY(f.open({97.5, 100, 1e20}, "VK300"));
    auto& form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Standard Value Write"));
    QVERIFY(form.isModal());
    // Each caption gives the angle and a range. Box i carries caption i as its accessible name.
    const QStringList captions = {"20°(95--110)", "60°(95--109)", "85°(95--110)"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.Frame1[i]->title(), captions[i]);
        QCOMPARE(form.Frame1[i]->objectName(), QStringLiteral("Frame1_%1").arg(i));
        QCOMPARE(form.Text1[i]->objectName(), QStringLiteral("Text1_%1").arg(i));
        QCOMPARE(form.Text1[i]->accessibleName(), captions[i]);
        // Here the limit is five characters, against six in the configuration dialog.
        QCOMPARE(EntryLengthLimit::maxLengthOf(form.Text1[i]), 5);
        QCOMPARE(form.Text1[i]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(form.Text1[i]->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QCOMPARE(form.Text1[0]->text(), QStringLiteral("97.5"));
    QCOMPARE(form.Text1[1]->text(), QStringLiteral("100"));
    // 1e20 is shown in exponent form even though it is longer than the limit.
    QCOMPARE(form.Text1[2]->text(), QStringLiteral("1e+20"));
    QCOMPARE(form.WriteCommand->text(), QStringLiteral("Write"));
    QCOMPARE(form.ExitCommand->text(), QStringLiteral("Exit"));
    QCOMPARE(form.Timer1->objectName(), QStringLiteral("Timer1"));
    QCOMPARE(form.Timer1->interval(), 100);
    QVERIFY(form.Timer1->isActive());
    form.ExitCommand->click();
    // Exit hides the dialog and stops its timer.
    QVERIFY(!form.isVisible());
    QVERIFY(!form.Timer1->isActive());
}

void TestWriteCorrectionDataForm::vk300RefusesA20DegreeValueOf110() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300"));
    f.type({"110", "100", "100"});
    // Focus starts on the 85° box, so a later focus on 20° shows that the refusal moved it.
    f.form->Text1[2]->setFocus();
    f.form->WriteCommand->click();
    QCOMPARE(f.l.prompter.texts(), QStringList{"  Invalid 20 Angle values!  "});
    QCOMPARE(f.l.prompter.shown().at(0).title, QStringLiteral("Tavrin - Prompt"));
    // The refusal offers only an OK button.
    QCOMPARE(f.l.prompter.shown().at(0).buttons, PromptButtons::Ok);
    QTRY_VERIFY(f.form->Text1[0]->hasFocus());
    QTest::qWait(100);
    QVERIFY(f.l.framesReceived(WriteStandard).isEmpty());
    // A refused write stores nothing.
    QCOMPARE(f.storedOnDisk(), (QList<double>{100, 100, 100}));
}

void TestWriteCorrectionDataForm::vk300SendsSixtyFirst() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300"));
    f.type({"95", "109", "100.5"});
    f.form->WriteCommand->click();
    QCOMPARE(f.l.prompter.texts(), QStringList{"    Write standard value success!    "});
    const auto frames = f.l.framesReceived(WriteStandard);
    QCOMPARE(frames.size(), 1);
    // The whole frame must match one built with code 0xC5 and a six-byte payload.
    QCOMPARE(frames[0], UartFrame::build(0xC5, hexBytes("04 42 03 B6 03 ED")));
    // The typed values are stored only after the write.
    QCOMPARE(f.storedOnDisk(), (QList<double>{95, 109, 100.5}));
    QVERIFY(f.form->isEnabled());
    QVERIFY(f.l.tools.handEachTimer().isActive()); // the supervision runs again
    QVERIFY(f.l.tools.handOtherOverTimerTimer().isActive());
}

void TestWriteCorrectionDataForm::vk100SendsTheDisabledBoxesUnchecked() {
    Fixture f;
    // On this model only the 60° box is enabled. The stored 120 and 50 are outside their captions'
    // ranges yet are sent, because disabled boxes are not checked.
    QVERIFY(f.open({120, 100, 50}, "VK100"));
    QVERIFY(!f.form->Text1[0]->isEnabled());
    QVERIFY(f.form->Text1[1]->isEnabled());
    QVERIFY(!f.form->Text1[2]->isEnabled());
    f.form->Write();
    QCOMPARE(f.l.prompter.texts(), QStringList{"    Write standard value success!    "});
    const auto frames = f.l.framesReceived(WriteStandard);
    QCOMPARE(frames.size(), 1);
    // Only the six payload bytes at offset 4 are compared.
    QCOMPARE(frames[0].mid(4, 6), hexBytes("03 E8 04 B0 01 F4"));
    QCOMPARE(f.storedOnDisk(), (QList<double>{120, 100, 50}));
}

void TestWriteCorrectionDataForm::vk100RefusesAStoredValueBeyondTheField() {
    Fixture f;
    // The stored 85° value of 7000 is refused even though its box is disabled, and the store keeps
    // it.
    QVERIFY(f.open({100, 100, 7000}, "VK100"));
    f.form->Write();
    QCOMPARE(f.l.prompter.texts(), QStringList{"  Invalid stored 85 Angle value!  "});
    QCOMPARE(f.l.prompter.shown().at(0).title, QStringLiteral("Tavrin - Prompt"));
    QTest::qWait(100);
    QVERIFY(f.l.framesReceived(WriteStandard).isEmpty());
    QCOMPARE(f.storedOnDisk(), (QList<double>{100, 100, 7000}));
}

void TestWriteCorrectionDataForm::enablingFollowsTheModelWithin100ms() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300"));
    auto& form = *f.form;
    for (QLineEdit* box : form.Text1)
        QVERIFY(box->isEnabled());
    QVERIFY(form.WriteCommand->isEnabled());

    // The helper sets the model on the link and polls every millisecond, for up to 1000 ms, until
    // done() holds. It returns the time that took.
    auto disabledAfter = [&](const QString& model, auto done) {
        f.l.link.setInstrumentModel(model);
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 1000)
            QTest::qWait(1);
        return clock.elapsed();
    };
    const qint64 unknown = disabledAfter("Unknown", [&] {
        return !form.Text1[0]->isEnabled() && !form.Text1[1]->isEnabled() &&
               !form.Text1[2]->isEnabled() && !form.WriteCommand->isEnabled();
    });
    // 140 ms allows one 100 ms timer period plus scheduling margin.
    QVERIFY2(unknown <= 140, qPrintable(QString::number(unknown)));

    // Switching to a single-angle model enables only the 60° box and Write.
    const qint64 single = disabledAfter(
        "VK100S", [&] { return form.Text1[1]->isEnabled() && form.WriteCommand->isEnabled(); });
    QVERIFY2(single <= 140, qPrintable(QString::number(single)));
    QVERIFY(!form.Text1[0]->isEnabled());
    QVERIFY(!form.Text1[2]->isEnabled());
}

void TestWriteCorrectionDataForm::unknownModelWritesNothing() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "Unknown"));
    f.form->Write(); // the button is disabled; the check holds all the same
    QCOMPARE(f.l.prompter.texts(), QStringList{"  Invalid instrument model!  "});
    QTest::qWait(100);
    QVERIFY(f.l.framesReceived(WriteStandard).isEmpty());
}

void TestWriteCorrectionDataForm::focusSelectsTheWholeText() {
    Fixture f;
    QVERIFY(f.open({100, 99.5, 100}, "VK300"));
    f.form->Text1[0]->setFocus();
    f.form->Text1[1]->setFocus(); // by program, as a click or Tab would
    // QTRY waits because the selection can be made after the focus change is handled.
    QTRY_COMPARE(f.form->Text1[1]->selectedText(), QStringLiteral("99.5"));
    QTest::keyClick(f.form->Text1[1], Qt::Key_7); // the selection is replaced
    QCOMPARE(f.form->Text1[1]->text(), QStringLiteral("7"));
}

void TestWriteCorrectionDataForm::keys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // Each row gives the starting text, whether it is selected, the key and the expected text.
    // "99.5" refuses a further digit even though it is under five characters.
    QTest::newRow("digit after 99.5 refused") << "99.5" << false << int(Qt::Key_1) << "99.5";
    QTest::newRow("digit replaces selected 99.5") << "99.5" << true << int(Qt::Key_1) << "1";
    QTest::newRow("point into empty refused") << "" << false << int(Qt::Key_Period) << "";
    QTest::newRow("point after 99") << "99" << false << int(Qt::Key_Period) << "99.";
    QTest::newRow("second point refused") << "99." << false << int(Qt::Key_Period) << "99.";
    QTest::newRow("backspace") << "99.5" << false << int(Qt::Key_Backspace) << "99.";
    QTest::newRow("letter refused") << "99" << false << int(Qt::Key_A) << "99";
    QTest::newRow("minus refused") << "99" << false << int(Qt::Key_Minus) << "99";
    QTest::newRow("no sixth character") << "10000" << false << int(Qt::Key_1) << "10000";
}

void TestWriteCorrectionDataForm::keys() {
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300"));
    QLineEdit* box = f.form->Text1[1];
    box->setText(text);
    box->end(false);
    if (selectAll)
        box->selectAll();
    // The box is painted red first, and every row expects black afterwards, refused keys included,
    // so any key press resets the colour.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, Qt::red);
    box->setPalette(pal);
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestWriteCorrectionDataForm::longStoredValueIsShownWholeAndNotGrown() {
    Fixture f;
    QVERIFY(f.open({100, 1234.56, 100}, "VK300"));
    QLineEdit* box = f.form->Text1[1];
    // A stored value longer than five characters is shown whole. Backspace shortens it, but typing
    // and inserting are both refused while it is still over five.
    QCOMPARE(box->text(), QStringLiteral("1234.56"));
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("1234.5"));
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_7); // still longer than five: no growth
    QCOMPARE(box->text(), QStringLiteral("1234.5"));
    box->insert(QStringLiteral("99")); // a paste
    QCOMPARE(box->text(), QStringLiteral("1234.5"));
}

void TestWriteCorrectionDataForm::silentInstrumentGetsFourFramesAndTheValuesAreStored() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300", {"--ignore", "C5:4"}));
    f.type({"96", "97", "98.5"});
    bool disabledDuringWrite = false;
    // This fires 500 ms in, during Write's wait for replies, and records that the dialog was
    // disabled then.
    QTimer::singleShot(500, [&] { disabledDuringWrite = !f.form->isEnabled(); });
    f.form->Write();
    QVERIFY(disabledDuringWrite);
    QCOMPARE(f.l.prompter.texts(), QStringList{"    Write standard value failed!    "});
    const auto frames = f.l.framesReceived(WriteStandard);
    QCOMPARE(frames.size(), 4);
    for (const QByteArray& frame : frames)
        QCOMPARE(frame.mid(4, 6), hexBytes("03 CA 03 C0 03 D9"));
    for (double gap : f.l.gaps(WriteStandard))
        QVERIFY2(gap >= 1000 && gap < 1000 + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gap)));
    // The values are stored even though the instrument never answered.
    QCOMPARE(f.storedOnDisk(), (QList<double>{96, 97, 98.5}));

    // Opened again, the dialog shows what was entered.
    WriteCorrectionDataForm again(f.l.tools, f.l.link, *f.settings, f.l.prompter);
    QCOMPARE(again.Text1[2]->text(), QStringLiteral("98.5"));
}

void TestWriteCorrectionDataForm::closedPortSendsAndStoresNothing() {
    Fixture f;
    QVERIFY(f.open({100, 100, 100}, "VK300"));
    f.l.tools.ClosePort();
    f.type({"96", "97", "98"});
    // With the port closed, Write reports it and the store keeps its old values.
    f.form->Write();
    QCOMPARE(f.l.prompter.texts(), QStringList{"Communication port is not open!"});
    QCOMPARE(f.storedOnDisk(), (QList<double>{100, 100, 100}));
}

// QTEST_MAIN creates the QApplication that the dialog needs.
QTEST_MAIN(TestWriteCorrectionDataForm)
#include "tst_writecorrectiondataform.moc"
