// "因子写入" against the simulator, real timers, with its AdjData.ini.
#include "InstrumentSetupLink.h"
#include "link/UartFrame.h"
#include "operations/DataAdjustWriteForm.h"
#include "operations/EntryLengthLimit.h"
#include "platform/ProgramPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
// The title, the success, failure and invalid-coefficient texts are kept verbatim, blanks
// included, because prompts are compared as whole strings.
const QString Title = QStringLiteral("Tavrin - 提示");
const QString Done = QStringLiteral("    因子调整系数写入已完成！    ");
const QString Failed = QStringLiteral("    因子调整系数写入失败！    ");
const QString Invalid = QStringLiteral("  无效的的因子系数！  ");

// Builds the factor file: each text as a Latin-1 line ending in CRLF, then the angle line, which
// holds the position of the chosen angle in Combo1 ("0" for 20°, "2" for 85°) or "-1" when none is
// chosen.
QByteArray fileWith(const QStringList& texts, const QByteArray& angle) {
    QByteArray bytes;
    for (const QString& t : texts)
        bytes += t.toLatin1() + "\r\n";
    return bytes + angle + "\r\n";
}

// The form has thirteen factor boxes, so a full file needs thirteen coefficient lines.
QStringList thirteen(const QString& text) {
    QStringList texts;
    for (int i = 0; i < 13; ++i)
        texts.append(text);
    return texts;
}

// Gives each test its own temporary program folder, a link to the simulator and the form under
// test.
struct Fixture {
    QTemporaryDir dir;
    // dir is declared before paths, so the folder exists by the time paths is built from its path.
    ProgramPaths paths{dir.path()};
    InstrumentSetupLink l;
    // form is declared last and is therefore destroyed first, before the link whose tools, link
    // and prompter it was given.
    std::unique_ptr<DataAdjustWriteForm> form;

    bool writeFile(const QByteArray& bytes) {
        // A fresh temporary folder has no data folder yet, so it is created before the file is
        // written.
        QDir().mkpath(paths.dataFolder());
        QFile file(paths.adjustmentFactors());
        // Returns false on an open error or on a short write.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QByteArray fileBytes() const {
        QFile file(paths.adjustmentFactors());
        // "(missing)" stands for an absent or unreadable file, so a test can show that the form
        // wrote nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Starts the simulator for the given model, then builds, shows and activates the form. Returns
    // false if the link does not start or the window never becomes active, which the key and focus
    // tests rely on.
    bool open(const QString& model, const QStringList& simOptions = {}) {
        if (!l.start(simOptions, model))
            return false;
        form = std::make_unique<DataAdjustWriteForm>(l.tools, l.link, l.prompter, paths,
                                                     TextCodePage());
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Collects, in order, the factor frames the simulator received. The code is byte 2 of the
    // frame; a frame shorter than three bytes counts as code 0 and is skipped. The code follows
    // the factor number, as the tests show: factor 0 goes out with 0xE1, factor 5 with 0xE6.
    QList<QByteArray> factorFrames() const {
        QList<QByteArray> frames;
        for (const auto& f : l.sim.log()) {
            const quint8 code = f.bytes.size() > 2 ? quint8(f.bytes[2]) : 0;
            if (f.direction == QLatin1String("RX") && code >= 0xE1 && code <= 0xED)
                frames.append(f.bytes);
        }
        return frames;
    }
};
} // namespace

class TestDataAdjustWriteForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogLayout();
    void loadTakesTheFile_data();
    void loadTakesTheFile();
    void unreadableFileKeepsTheDesignValues_data();
    void unreadableFileKeepsTheDesignValues();
    void angleListFollowsTheModel();
    void factor7At2Point5For85Degrees();
    void factor3WithoutAngleAsksAndSends60();
    void answeringNoSendsNothing();
    void closedPortSendsNothingAndKeepsTheFile();
    void invalidCoefficientStopsTheSingleWrite();
    void writeAllStopsAtTheFirstUnconfirmedFactor();
    void tickedInvalidCoefficientStopsBeforeAnyFrame();
    void untickedInvalidCoefficientDoesNotStopTheWrite();
    void writeAllNeedsTicksAndAnAngle();
    void selectAllTicksEveryFactor();
    void keys_data();
    void keys();
    void closingResumesTheSupervision();
};

// Checks the fresh dialog: every box shows the design value "5" and holds at most four characters,
// Combo1 starts with no angle chosen, and Timer1 runs every 200 ms.
void TestDataAdjustWriteForm::dialogLayout() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    auto& form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("因子写入"));
    QCOMPARE(DataAdjustWriteForm::MessageTitle(), Title);
    QVERIFY(form.isModal());
    QCOMPARE(form.Frame1[0]->title(), QStringLiteral("因子0 （参考值：18--21）"));
    QCOMPARE(form.Frame1[7]->title(), QStringLiteral("因子07（参考值：142--146）"));
    QCOMPARE(form.Frame1[10]->title(), QStringLiteral("因子10 （参考值：>149）"));
    for (int i = 0; i < 13; ++i) {
        QCOMPARE(form.Check1[i]->text(), QStringLiteral("输入因子调整系数（0--20）："));
        QCOMPARE(form.Check1[i]->objectName(), QStringLiteral("Check1_%1").arg(i));
        QCOMPARE(form.Text1[i]->text(), QStringLiteral("5"));
        QCOMPARE(form.Text1[i]->objectName(), QStringLiteral("Text1_%1").arg(i));
        QCOMPARE(form.Text1[i]->accessibleName(), form.Frame1[i]->title());
        QCOMPARE(EntryLengthLimit::maxLengthOf(form.Text1[i]), 4);
        QCOMPARE(form.Command1[i]->text(), QStringLiteral("写入"));
        QCOMPARE(form.Command1[i]->objectName(), QStringLiteral("Command1_%1").arg(i));
        QCOMPARE(form.Frame2[i]->objectName(), QStringLiteral("Frame2_%1").arg(i));
    }
    QCOMPARE(form.Check2->text(), QStringLiteral("全选"));
    QCOMPARE(form.Label1->text(), QStringLiteral("角度选择："));
    QCOMPARE(form.Combo1->count(), 3);
    QCOMPARE(form.Combo1->itemText(0), QStringLiteral("20度角"));
    QCOMPARE(form.Combo1->itemText(1), QStringLiteral("60度角"));
    QCOMPARE(form.Combo1->itemText(2), QStringLiteral("85度角"));
    QCOMPARE(form.Combo1->currentIndex(), -1);
    QVERIFY(!form.Combo1->isEditable());
    QCOMPARE(form.Command2->text(), QStringLiteral("写入所有选中项"));
    QCOMPARE(form.Timer1->interval(), 200);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(f.fileBytes(), QByteArray("(missing)")); // opening writes nothing
}

// angle is the stored position line and shown the Combo1 index expected after loading. A VK100S is
// moved to 60° when the stored position is 0 or -1, a VK100 keeps what was stored, and a position
// outside 0..2 leaves every model without an angle.
void TestDataAdjustWriteForm::loadTakesTheFile_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("angle");
    QTest::addColumn<int>("shown");
    QTest::newRow("VK300 position 2") << "VK300" << QByteArray("2") << 2;
    QTest::newRow("VK100 keeps the stored angle") << "VK100" << QByteArray("0") << 0;
    QTest::newRow("VK100S gets 60°") << "VK100S" << QByteArray("0") << 1;
    QTest::newRow("position -1: no angle") << "VK300" << QByteArray("-1") << -1;
    QTest::newRow("position -1, VK100S still gets 60°") << "VK100S" << QByteArray("-1") << 1;
    QTest::newRow("position 3: no angle") << "VK300" << QByteArray("3") << -1;
    QTest::newRow("position 3, also for a VK100S") << "VK100S" << QByteArray("3") << -1;
    QTest::newRow("position -2 is out of range too") << "VK100S" << QByteArray("-2") << -1;
}

void TestDataAdjustWriteForm::loadTakesTheFile() {
    QFETCH(QString, model);
    QFETCH(QByteArray, angle);
    QFETCH(int, shown);
    Fixture f;
    QStringList texts = thirteen("1.5");
    texts[4] = "12.5"; // longer than the box takes: shown whole
    QVERIFY(f.writeFile(fileWith(texts, angle)));
    QVERIFY(f.open(model));
    QCOMPARE(f.form->Text1[0]->text(), QStringLiteral("1.5"));
    QCOMPARE(f.form->Text1[4]->text(), QStringLiteral("12.5"));
    QCOMPARE(f.form->Combo1->currentIndex(), shown);
    // Only a VK300 may choose its angle.
    QCOMPARE(f.form->Combo1->isEnabled(), model == QLatin1String("VK300"));
}

// None of these can be read as thirteen coefficients and an angle: the first is cut off after 20
// bytes, the second has lines that are not numbers, the third has a non-numeric angle.
void TestDataAdjustWriteForm::unreadableFileKeepsTheDesignValues_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("truncated") << fileWith(thirteen("7"), "1").left(20);
    // The explicit length of 7 keeps the embedded zero byte, which would otherwise end the
    // literal.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe\r\n", 7).repeated(20);
    QTest::newRow("angle not a number") << fileWith(thirteen("7"), "x");
}

// An unreadable file leaves every box at "5" with no angle, raises no prompt, keeps the timer
// running and is not rewritten.
void TestDataAdjustWriteForm::unreadableFileKeepsTheDesignValues() {
    QFETCH(QByteArray, bytes);
    Fixture f;
    QVERIFY(f.writeFile(bytes));
    QVERIFY(f.open("VK100S"));
    for (QLineEdit* box : f.form->Text1)
        QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(f.form->Combo1->currentIndex(), -1);
    QVERIFY(f.form->Timer1->isActive());
    QVERIFY(f.l.prompter.texts().isEmpty());
    QCOMPARE(f.fileBytes(), bytes);
}

void TestDataAdjustWriteForm::angleListFollowsTheModel() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    QVERIFY(f.form->Combo1->isEnabled());
    f.l.link.setInstrumentModel("Unknown");
    // The 300 ms limit is longer than one 200 ms period of Timer1 after the model changes.
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->Combo1->isEnabled(), 300);
    f.l.link.setInstrumentModel("VK300");
    QTRY_VERIFY_WITH_TIMEOUT(f.form->Combo1->isEnabled(), 300);
}

// The single write of factor 7: one Yes/No question naming the angle, one frame, then the Ok
// message. The file is then rewritten from all thirteen boxes with angle position 2.
void TestDataAdjustWriteForm::factor7At2Point5For85Degrees() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.form->Combo1->setCurrentIndex(2);
    f.form->Text1[7]->setText("2.5");
    f.l.prompter.script(PromptAnswer::Yes);
    f.form->Command1[7]->click();
    QCOMPARE(f.l.prompter.texts(),
             (QStringList{QStringLiteral("确定要写入“85度角因子7”到仪器？"), Done}));
    for (const auto& shown : f.l.prompter.shown())
        QCOMPARE(shown.title, Title);
    QCOMPARE(f.l.prompter.shown().at(0).buttons, PromptButtons::YesNo);
    QCOMPARE(f.l.prompter.shown().at(1).buttons, PromptButtons::Ok);
    QCOMPARE(f.factorFrames(), QList<QByteArray>{hexBytes("55 AA E8 07 A3 19 55")});
    QStringList texts = thirteen("5");
    texts[7] = "2.5";
    QCOMPARE(f.fileBytes(), fileWith(texts, "2"));
    // After the write the form is enabled again and the supervision timer runs.
    QVERIFY(f.form->isEnabled());
    QVERIFY(f.l.tools.handEachTimer().isActive());
}

// With no angle chosen, the single write still asks, leaves the angle out of the question and
// sends a 60° frame, while the file keeps position -1.
void TestDataAdjustWriteForm::factor3WithoutAngleAsksAndSends60() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.l.prompter.script(PromptAnswer::Yes);
    QSignalSpy written(f.form.get(), &DataAdjustWriteForm::written);
    f.form->Command1[3]->click();
    QCOMPARE(f.l.prompter.texts().value(0), QStringLiteral("确定要写入“因子3”到仪器？"));
    const auto frames = f.factorFrames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].toHex(' '), hexBytes("55 AA E4 07 A2 32 41").toHex(' '));
    // The instrument's record names what went out, as the frame carries it.
    QCOMPARE(written.size(), 1);
    QCOMPARE(written[0][0].toBool(), true);
    QCOMPARE(written[0][1].toString(), QStringLiteral("60° factor 3 = 5"));
    QCOMPARE(f.fileBytes(), fileWith(thirteen("5"), "-1"));
}

void TestDataAdjustWriteForm::answeringNoSendsNothing() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.l.prompter.script(PromptAnswer::No);
    f.form->WriteFactor(1);
    QCOMPARE(f.l.prompter.texts().size(), 1);
    // The wait gives any frame time to reach the simulator before its log is read.
    QTest::qWait(100);
    QVERIFY(f.factorFrames().isEmpty());
    QCOMPARE(f.fileBytes(), QByteArray("(missing)"));
}

// With the port closed, the question comes first and the port message second, both for the single
// write and for the ticked write, so the port text sits at indexes 1 and 3. The file keeps its
// earlier contents although box 0 now holds 4.
void TestDataAdjustWriteForm::closedPortSendsNothingAndKeepsTheFile() {
    Fixture f;
    QVERIFY(f.writeFile(fileWith(thirteen("3"), "1")));
    QVERIFY(f.open("VK300"));
    f.l.tools.ClosePort();
    f.form->Text1[0]->setText("4");
    f.l.prompter.script(PromptAnswer::Yes);
    f.form->WriteFactor(0);
    QCOMPARE(f.l.prompter.texts().value(1), QStringLiteral("通信端未打开！"));
    QCOMPARE(f.l.prompter.shown().at(1).title, Title);
    f.form->Check1[0]->setChecked(true);
    f.form->Combo1->setCurrentIndex(0);
    f.l.prompter.script(PromptAnswer::Yes);
    f.form->WriteAllTicked();
    QCOMPARE(f.l.prompter.texts().value(3), QStringLiteral("通信端未打开！"));
    QCOMPARE(f.fileBytes(), fileWith(thirteen("3"), "1"));
}

// An empty box, a value above 20 and letters are each refused with the invalid message alone,
// before any question, and the focus goes back to the box.
void TestDataAdjustWriteForm::invalidCoefficientStopsTheSingleWrite() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    for (const QString& text : {QString(), QStringLiteral("20.5"), QStringLiteral("ab")}) {
        f.l.prompter.clear();
        f.form->Text1[9]->setText(text);
        f.form->Command1[9]->click();
        QCOMPARE(f.l.prompter.texts(), QStringList{Invalid});
        QTRY_VERIFY(f.form->Text1[9]->hasFocus());
        // Moving the focus away makes the next hasFocus check show that the form put it back.
        f.form->Text1[0]->setFocus();
    }
    QTest::qWait(100);
    QVERIFY(f.factorFrames().isEmpty());
}

// Factor 5 goes unanswered: its frame is sent four times, a second apart, then the write fails and
// factor 12 is never sent. The file is still written with the three ticked texts and position 0.
void TestDataAdjustWriteForm::writeAllStopsAtTheFirstUnconfirmedFactor() {
    Fixture f;
    QVERIFY(f.open("VK300", {"--ignore", "E6:4"}));
    f.form->Combo1->setCurrentIndex(0);
    for (int i : {0, 5, 12}) {
        f.form->Check1[i]->setChecked(true);
        f.form->Text1[i]->setText(QString::number(i + 1));
    }
    bool pausedDuringWrite = false;
    // Command2->click() returns only when the whole write has ended, so this timer fires inside
    // it. At 2.5 s the retries of factor 5 are under way, and the form must be disabled with the
    // supervision timer stopped.
    QTimer::singleShot(2500, [&] {
        pausedDuringWrite = !f.form->isEnabled() && !f.l.tools.handEachTimer().isActive();
    });
    f.l.prompter.script(PromptAnswer::Yes);
    f.form->Command2->click();
    QVERIFY(pausedDuringWrite);
    QCOMPARE(f.l.prompter.texts(),
             (QStringList{QStringLiteral("确定要写入“20度角”因子系数到仪器？"), Failed}));
    const auto frames = f.factorFrames();
    QCOMPARE(frames.size(), 5);
    // The texts "1" and "6" go out as 10 and 60, and angle position 0 as 0xA1.
    QCOMPARE(frames[0].toHex(' '), UartFrame::CmdWriteFactor(0xE1, 0xA1, 10).toHex(' '));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(frames[i].toHex(' '), UartFrame::CmdWriteFactor(0xE6, 0xA1, 60).toHex(' '));
    for (double gap : f.l.gaps(0xE6))
        QVERIFY2(gap >= 1000 && gap < 1000 + SendTimes::SchedulingSlackMs,
                 qPrintable(QString::number(gap)));
    // No handshake between the factors.
    const auto handshakes = f.l.sim.received(UartFrame::Code::Handshake);
    const auto factors = f.l.sim.received(0xE6);
    for (const auto& h : handshakes)
        QVERIFY(h.timeMs < f.l.sim.received(0xE1).first().timeMs ||
                h.timeMs > factors.last().timeMs);
    QStringList texts = thirteen("5");
    texts[0] = "1";
    texts[5] = "6";
    texts[12] = "13";
    QCOMPARE(f.fileBytes(), fileWith(texts, "0"));
    QVERIFY(f.form->isEnabled());
    QVERIFY(f.l.tools.handEachTimer().isActive());
}

// The ticked boxes are validated before the question: no answer is scripted, only the invalid
// message appears, the focus lands on the bad box, and nothing is sent or saved.
void TestDataAdjustWriteForm::tickedInvalidCoefficientStopsBeforeAnyFrame() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.form->Combo1->setCurrentIndex(1);
    f.form->Check1[2]->setChecked(true);
    f.form->Check1[6]->setChecked(true);
    f.form->Text1[6]->setText("20.5");
    f.form->WriteAllTicked();
    QCOMPARE(f.l.prompter.texts(), QStringList{Invalid});
    QTRY_VERIFY(f.form->Text1[6]->hasFocus());
    QTest::qWait(100);
    QVERIFY(f.factorFrames().isEmpty());
    QCOMPARE(f.fileBytes(), QByteArray("(missing)"));
}

// An unticked box is not validated, so its "20.5" does not stop factor 2. Factor 2 goes out with
// the design value 5 as 50 and angle position 1 as 0xA2.
void TestDataAdjustWriteForm::untickedInvalidCoefficientDoesNotStopTheWrite() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.form->Combo1->setCurrentIndex(1);
    f.form->Check1[2]->setChecked(true);
    f.form->Text1[6]->setText("20.5");
    f.l.prompter.script(PromptAnswer::Yes);
    f.form->WriteAllTicked();
    QCOMPARE(f.l.prompter.texts(),
             (QStringList{QStringLiteral("确定要写入“60度角”因子系数到仪器？"), Done}));
    QCOMPARE(f.factorFrames(), QList<QByteArray>{UartFrame::CmdWriteFactor(0xE3, 0xA2, 50)});
}

// Ticks are checked before the angle: with no box ticked, the angle is never asked for.
void TestDataAdjustWriteForm::writeAllNeedsTicksAndAnAngle() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.form->WriteAllTicked();
    QCOMPARE(f.l.prompter.texts(), QStringList{QStringLiteral("  无选中项！  ")});
    f.l.prompter.clear();
    f.form->Check1[1]->setChecked(true);
    f.form->WriteAllTicked();
    QCOMPARE(f.l.prompter.texts(), QStringList{QStringLiteral("  请选择写入数据的角度！  ")});
    QCOMPARE(f.l.prompter.shown().at(0).title, Title);
    QTest::qWait(100);
    QVERIFY(f.factorFrames().isEmpty());
    QCOMPARE(f.fileBytes(), QByteArray("(missing)"));
}

// Select-all ticks every box even when some are ticked already, and a second click clears them
// all.
void TestDataAdjustWriteForm::selectAllTicksEveryFactor() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.form->Check1[3]->setChecked(true);
    f.form->Check2->click();
    for (QCheckBox* tick : f.form->Check1)
        QVERIFY(tick->isChecked());
    f.form->Check2->click();
    for (QCheckBox* tick : f.form->Check1)
        QVERIFY(!tick->isChecked());
}

// Keys are typed into box 11 with the cursor at the end. Unlike the interval box, this box takes
// two decimals; it still allows only one point, refuses letters and stops at four characters.
void TestDataAdjustWriteForm::keys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("point into empty") << "" << int(Qt::Key_Period) << ".";
    QTest::newRow("second point refused") << "1.5" << int(Qt::Key_Period) << "1.5";
    QTest::newRow("second decimal") << "1.5" << int(Qt::Key_2) << "1.52";
    QTest::newRow("fifth character refused") << "1.52" << int(Qt::Key_2) << "1.52";
    QTest::newRow("letter refused") << "1" << int(Qt::Key_E) << "1";
    QTest::newRow("backspace") << "1.5" << int(Qt::Key_Backspace) << "1.";
}

void TestDataAdjustWriteForm::keys() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(f.open("VK300"));
    QLineEdit* box = f.form->Text1[11];
    box->setText(text);
    box->end(false);
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(box->text(), expected);
}

// Closing stops Timer1 and restarts both supervision timers, even after supervision was paused.
void TestDataAdjustWriteForm::closingResumesTheSupervision() {
    Fixture f;
    QVERIFY(f.open("VK300"));
    f.l.tools.PauseSupervision();
    f.form->close();
    QVERIFY(!f.form->Timer1->isActive());
    QVERIFY(f.l.tools.handEachTimer().isActive());
    QVERIFY(f.l.tools.handOtherOverTimerTimer().isActive());
}

QTEST_MAIN(TestDataAdjustWriteForm)
#include "tst_dataadjustwriteform.moc"
