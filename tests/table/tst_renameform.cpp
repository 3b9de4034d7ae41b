/*
 * Tests RenameForm, the modal dialog that renames one row's Name cell. It opens with the row's
 * name selected and limits typing to 12 characters. On Save it refuses names over 12 bytes in the
 * code page, names holding a double quote or line break, and characters the code page lacks; each
 * refusal raises one prompt through ScriptedPrompter. A refused name leaves the table and the
 * modified flag alone and keeps the dialog open, while Save or Enter writes the name and accepts.
 * The fixture files three uploaded readings, clears the modified flag and opens the form on row 2.
 */
#include "documents/DocumentState.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/RenameForm.h"
#include "table/Tolerance.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace MeasureColumns;

namespace {
// The rename dialog open on row 2 ("S002") of a table of three readings.
struct Fixture {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    ScriptedPrompter prompter;
    // In this code page a Chinese character takes two bytes, so the byte limit is reached with
    // half as many of them as letters.
    TextCodePage codePage{QStringLiteral("GBK")};
    std::unique_ptr<RenameForm> form;

    Fixture() {
        InitTable(table);
        // The intake is only used to fill rows here, so it is built without chart hooks and
        // dropped once the constructor ends.
        RecordIntake intake(table, document, tolerance);
        for (int i = 0; i < 3; ++i)
            intake.TakeRecord({500, 600, 700}, false);
        // Resetting the flag makes isModified afterwards reflect only what the dialog did.
        document.setModified(false);
        form = std::make_unique<RenameForm>(table, 2, document, prompter, codePage);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
};
} // namespace

class TestRenameForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheRowsName() {
        Fixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Rename"));
        QVERIFY(f.form->isModal());
        const auto labels = f.form->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Name(Less than 13 characters)："));
        QCOMPARE(f.form->Text1->accessibleName(), labels.first()->text());
        QCOMPARE(f.form->Text1->text(), QStringLiteral("S002"));
        QCOMPARE(f.form->Text1->palette().color(QPalette::Text), QColor(20, 20, 200));
        QCOMPARE(f.form->Text1->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(f.form->SaveCommand->text(), QStringLiteral("Save"));
        QCOMPARE(f.form->ExitCommand->text(), QStringLiteral("Cancel"));
        // The focus lands in the box with the whole name selected.
        QTRY_COMPARE(f.form->Text1->selectedText(), QStringLiteral("S002"));
    }

    void theBoxTakesTwelveCharacters() {
        Fixture f;
        f.form->Text1->clear();
        // Thirteen letters are typed and the thirteenth is dropped by the box.
        QTest::keyClicks(f.form->Text1, QStringLiteral("ABCDEFGHIJKLM"));
        QCOMPARE(f.form->Text1->text(), QStringLiteral("ABCDEFGHIJKL"));
    }

    void save_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message"); // a part of it when not saved

        // The limit counts bytes, not characters. Twelve letters or six Chinese characters make 12
        // bytes and pass; seven Chinese characters make 14 and 5 Chinese plus 3 letters make 13,
        // and both are refused. An empty name is accepted.
        QTest::newRow("12 letters")
            << QStringLiteral("ABCDEFGHIJKL") << true << QString() << QString();
        QTest::newRow("6 Chinese characters, 12 bytes")
            << QStringLiteral("六个汉字名称") << true << QString() << QString();
        QTest::newRow("7 Chinese characters, 14 bytes")
            << QStringLiteral("七个汉字的名称") << false << QStringLiteral("Tavrin")
            << QStringLiteral("Name is too long, please re-enter!");
        QTest::newRow("5 Chinese characters and 3 letters, 13 bytes")
            << QStringLiteral("五个汉字名ABC") << false << QStringLiteral("Tavrin")
            << QStringLiteral("Name is too long, please re-enter!");
        QTest::newRow("empty") << QString() << true << QString() << QString();
        QTest::newRow("double quote would break the data file")
            << QStringLiteral("12\" panel") << false << QStringLiteral("Tavrin - Prompt")
            << QStringLiteral("double quote");
        QTest::newRow("line break would break the data file")
            << QStringLiteral("A\nB") << false << QStringLiteral("Tavrin - Prompt")
            << QStringLiteral("line break");
        // A character the code page cannot encode is refused, and the prompt names the code page.
        QTest::newRow("character outside the code page")
            << QStringLiteral("Panel \u0E01") << false << QStringLiteral("Tavrin - Prompt")
            << QStringLiteral("GBK");
    }

    void save() {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Fixture f;
        f.form->Text1->setText(name);
        QCOMPARE(f.form->Text1->text(), name);
        // The dialog ends either accepted with the name written, or still open with exactly one Ok
        // prompt and the focus back in the box.
        QTest::mouseClick(f.form->SaveCommand, Qt::LeftButton);

        QCOMPARE(f.table.text(2, Name), saved ? name : QStringLiteral("S002"));
        QCOMPARE(f.document.isModified(), saved);
        QCOMPARE(f.form->isVisible(), !saved);
        if (saved) {
            QCOMPARE(f.form->result(), int(QDialog::Accepted));
            QVERIFY(f.prompter.shown().isEmpty());
            return;
        }
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().title, title);
        QVERIFY2(f.prompter.shown().first().text.contains(message),
                 qPrintable(f.prompter.shown().first().text));
        QCOMPARE(f.prompter.shown().first().buttons, PromptButtons::Ok);
        // The user goes on editing the name.
        QCOMPARE(QApplication::focusWidget(), f.form->Text1);
    }

    void enterSaves() {
        Fixture f;
        f.form->Text1->setText(QStringLiteral("Door"));
        // Return in the box acts as Save.
        QTest::keyClick(f.form->Text1, Qt::Key_Return);
        QCOMPARE(f.table.text(2, Name), QStringLiteral("Door"));
        QCOMPARE(f.form->result(), int(QDialog::Accepted));
        QVERIFY(f.document.isModified());
    }

    void cancelChangesNothing() {
        Fixture f;
        f.form->Text1->setText(QStringLiteral("Door"));
        // Cancel rejects the dialog without writing the name or setting the modified flag.
        QTest::mouseClick(f.form->ExitCommand, Qt::LeftButton);
        QCOMPARE(f.table.text(2, Name), QStringLiteral("S002"));
        QCOMPARE(f.form->result(), int(QDialog::Rejected));
        QVERIFY(!f.document.isModified());
    }
};

QTEST_MAIN(TestRenameForm)
#include "tst_renameform.moc"
