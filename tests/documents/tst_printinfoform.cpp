/*
 * Checks PrintInfoForm, a dialog with six line edits, Text1[0] to Text1[5], for the
 * print-information texts, plus a save button and an exit button. Each test builds the form from
 * the Shown texts over a fresh SettingsStore seeded with the Stored texts, a DocumentState marked
 * unmodified, and a ScriptedPrompter whose shown() lists the prompts raised. Saving writes all six
 * boxes to the store, emits saved with the new PrintInfo and marks the document modified. A
 * refused text or the exit button leaves the store, the signal and the document untouched.
 */
#include "documents/DocumentState.h"
#include "documents/PrintInfoForm.h"
#include "documents/SettingsStore.h"
#include "support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets the QVariant arguments that QSignalSpy records be turned back into PrintInfo with
// value<PrintInfo>().
Q_DECLARE_METATYPE(PrintInfo)

namespace {
// Every Stored text differs from its Shown text, so a test can tell whether the store was written
// or only the boxes were read.
const std::array<QString, 6> Stored = {"DOC-S",       "Stored Co", "Stored Dept",
                                       "Stored User", "PN-S",      "Stored Product"};
const std::array<QString, 6> Shown = {"DOC-7", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
} // namespace

class TestPrintInfoForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opensWithThePanelsTexts();
    void enterInTheFourthBoxSavesAllSix();
    void saveWithAllBoxesEmpty();
    void refusedTexts_data();
    void refusedTexts();
    void cancelChangesNothing();
    void focusSelectsTheWholeText();

private:
    std::array<QString, 6> storedTexts() const;

    // The temporary folder lives as long as the test object, so every init reuses it and reopens
    // the same store file.
    QTemporaryDir dir_;
    std::unique_ptr<SettingsStore> store_;
    DocumentState document_;
    ScriptedPrompter prompter_;
};

void TestPrintInfoForm::init() {
    QVERIFY(dir_.isValid());
    // Removing the previous test's file means every test starts with only the six Stored texts.
    QFile::remove(dir_.filePath("data.mdb"));
    QString error;
    store_ = SettingsStore::open(dir_.filePath("data.mdb"), &error);
    QVERIFY2(store_, qPrintable(error));
    for (int i = 0; i < 6; ++i)
        QVERIFY(store_->writeText(SettingsStore::PrintInfomation, i + 1, Stored[size_t(i)]));
    QVERIFY(store_->commit());
    document_.setFile(dir_.filePath("run.vk"));
    // The document starts unmodified, so any later isModified() can only come from the form.
    document_.setModified(false);
    prompter_.clear();
}

void TestPrintInfoForm::cleanup() {
    // Destroys the store after each test, before the next init removes and reopens its file.
    store_.reset();
}

std::array<QString, 6> TestPrintInfoForm::storedTexts() const {
    std::array<QString, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[size_t(i)] = store_->readText(SettingsStore::PrintInfomation, i + 1).value_or("?");
    return texts;
}

void TestPrintInfoForm::opensWithThePanelsTexts() {
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    QCOMPARE(form.windowTitle(), QStringLiteral("Print Information Set"));
    for (int i = 0; i < 6; ++i) {
        // The boxes are also reachable by the object names Text1_0 to Text1_5.
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
        QVERIFY(box);
        QCOMPARE(box->text(), Shown[size_t(i)]);
    }
}

void TestPrintInfoForm::enterInTheFourthBoxSavesAllSix() {
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    QSignalSpy saved(&form, &PrintInfoForm::saved);
    form.show();
    const std::array<QString, 6> typed = {"D-02",       "Plant B", "Lab",
                                          "Operator 2", "P-8",     "Door, left"};
    for (int i = 0; i < 6; ++i)
        form.Text1[size_t(i)]->setText(typed[size_t(i)]);

    // Return in a box other than the last still accepts the dialog and saves all six boxes, not
    // just the focused one.
    QTest::keyClick(form.Text1[3], Qt::Key_Return);

    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QCOMPARE(storedTexts(), typed);
    QCOMPARE(saved.size(), 1);
    // saved carries a single argument, the PrintInfo holding the typed texts.
    QCOMPARE(saved.front().front().value<PrintInfo>().texts, typed);
    QVERIFY(document_.isModified());
    QVERIFY(prompter_.shown().isEmpty());
}

void TestPrintInfoForm::saveWithAllBoxesEmpty() {
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    QSignalSpy saved(&form, &PrintInfoForm::saved);
    for (QLineEdit* box : form.Text1)
        box->clear();
    form.SaveCommand->click();
    // Empty boxes are saved as empty strings rather than refused, and each reads back as "" and
    // not as "?".
    QCOMPARE(storedTexts(), (std::array<QString, 6>{}));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.front().front().value<PrintInfo>().texts, (std::array<QString, 6>{}));
}

void TestPrintInfoForm::refusedTexts_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("messagePart");
    // Box 1 is "Company Name:" and box 5 is "Produce Name"; the message names the offending box by
    // its label.
    QTest::newRow("double quote in Company Name")
        << 1 << "Plant \"A\""
        << "\"Company Name:\" cannot be used. A text must not contain a "
           "double quote (\").";
    QTest::newRow("line break in Produce Name") << 5 << "Panel\nleft"
                                                << "line break";
}

void TestPrintInfoForm::refusedTexts() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, messagePart);
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    QSignalSpy saved(&form, &PrintInfoForm::saved);
    form.show();
    form.Text1[size_t(box)]->setText(text);

    form.SaveCommand->click();

    // A refused save raises exactly one prompt and keeps the form open.
    QCOMPARE(prompter_.shown().size(), 1);
    QCOMPARE(prompter_.shown().front().title, QStringLiteral("Tavrin - Prompt"));
    QVERIFY2(prompter_.shown().front().text.contains(messagePart),
             qPrintable(prompter_.shown().front().text));
    QVERIFY(form.isVisible());
    QCOMPARE(storedTexts(), Stored);
    QCOMPARE(saved.size(), 0);
    QVERIFY(!document_.isModified());
}

void TestPrintInfoForm::cancelChangesNothing() {
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    QSignalSpy saved(&form, &PrintInfoForm::saved);
    form.show();
    form.Text1[0]->setText("changed");
    form.ExitCommand->click();
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(storedTexts(), Stored);
    QCOMPARE(saved.size(), 0);
    QVERIFY(!document_.isModified());
}

void TestPrintInfoForm::focusSelectsTheWholeText() {
    PrintInfoForm form(PrintInfo{Shown}, *store_, document_, prompter_);
    form.show();
    // The window must be active before focus changes take effect.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Text1[2]->deselect();
    form.Text1[4]->setFocus();
    // QTRY_COMPARE polls, since the selection follows the focus change and is not immediate.
    QTRY_COMPARE(form.Text1[4]->selectedText(), Shown[4]);
}

// Uses a QApplication, since the form is a widget.
QTEST_MAIN(TestPrintInfoForm)
#include "tst_printinfoform.moc"
