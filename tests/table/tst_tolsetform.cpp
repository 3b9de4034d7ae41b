/*
 * Drives the tolerance dialog over a real settings database in a temporary directory, with a table
 * holding a standard sample of 50 and a sample of 51.7 at 20°. Fixture stores a tolerance, fills
 * the table through RecordIntake and opens the form; startWith then places text in the edit box as
 * if it had been typed. The tests cover what the dialog shows, how its key filter limits input to
 * a number with one decimal, and that Save stores, applies and evaluates the value while Cancel
 * changes nothing. A database broken from outside must bring one prompt and still apply the value.
 */
#include "documents/DocumentState.h"
#include "documents/SettingsStore.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/TolSetForm.h"
#include "table/Tolerance.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace MeasureColumns;

namespace {
// The tolerance dialog over a real settings store holding `storedTolerance`,
// and a table with a standard sample 50 and a row 51.7 at 20°.
struct Fixture {
    // Declared first, so it is destroyed last, after the settings store and the form that use
    // files inside it.
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    Tolerance tolerance;
    MeasureTable table;
    DocumentState document;
    ScriptedPrompter prompter;
    std::unique_ptr<TolSetForm> form;

    // The tolerance is written under key 1 and committed before the form opens, so the dialog
    // reads it from the store.
    explicit Fixture(const QString& storedTolerance = QStringLiteral("2")) {
        QString error;
        settings = SettingsStore::open(dir.filePath(QStringLiteral("data.mdb")), &error);
        QVERIFY2(settings, qPrintable(error));
        QVERIFY(settings->writeText(SettingsStore::Tolerance, 1, storedTolerance));
        QVERIFY(settings->commit());
        InitTable(table);
        RecordIntake intake(table, document, tolerance);
        // Readings are given in tenths: 517 becomes 51.7, as the Diff20 of 1.7 in the Save tests
        // confirms. Row 1 is then marked TYPE and becomes the standard.
        intake.TakeRecord({500, 600, 700}, false);
        intake.TakeRecord({517, 600, 700}, false);
        table.setText(1, Sort, QStringLiteral("TYPE"));
        openForm();
    }

    // Can be called again after the fixture's state has changed, replacing the earlier form.
    // Waiting for exposure lets the focus and mouse tests reach a shown widget.
    void openForm() {
        form = std::make_unique<TolSetForm>(*settings, tolerance, table, document, prompter);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Text1 holding `text` with the cursor at its end and nothing selected.
    void startWith(const QString& text) {
        // Deselecting and moving to the end make typed keys append rather than replace the
        // whole-text selection that focusing the box makes.
        form->Text1->setText(text);
        form->Text1->deselect();
        form->Text1->end(false);
    }

    // Reads through a second SettingsStore on the same path, so it sees only what reached the
    // file; it is nullopt when that open fails.
    std::optional<QString> storedOnDisk() const {
        QString error;
        auto reopened = SettingsStore::open(settings->path(), &error);
        return reopened ? reopened->readText(SettingsStore::Tolerance, 1) : std::nullopt;
    }
};
} // namespace

class TestTolSetForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The box shows the stored 3.5, not the tolerance in use (9 from the data file), and opening
    // the dialog leaves the tolerance in use unchanged.
    void dialogShowsTheStoredTolerance() {
        Fixture f(QStringLiteral("3.5"));
        f.tolerance.setText(QStringLiteral("9"), Tolerance::Source::DataFile);
        f.openForm();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Tolerance Setting"));
        QVERIFY(f.form->isModal());
        QCOMPARE(f.form->Text1->text(), QStringLiteral("3.5"));
        QCOMPARE(f.form->Text1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(f.form->Text1->accessibleName(), QStringLiteral("Tolerance:"));
        QCOMPARE(f.form->SaveCommand->text(), QStringLiteral("Save"));
        QCOMPARE(f.form->ExitCommand->text(), QStringLiteral("Cancel"));
        QCOMPARE(f.tolerance.text(), QStringLiteral("9"));
    }

    void focusSelectsTheWholeText() {
        Fixture f(QStringLiteral("12.5"));
        f.form->SaveCommand->setFocus();
        // QTRY_ keeps retrying while focus and selection arrive through the event loop.
        QTest::mouseClick(f.form->Text1, Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(f.form->Text1->hasFocus());
        QTRY_COMPARE(f.form->Text1->selectedText(), QStringLiteral("12.5"));
    }

    // Only digits and one point get through. A point is refused in an empty box and after an
    // existing point, and only one digit may follow the point. Letters, signs, blanks and commas
    // are dropped, a selection is replaced by the key, and Backspace still deletes.
    void keyFilter_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("one digit after the point") << "" << false << "5.27"
                                                   << "5.2";
        QTest::newRow("point into an empty box") << "" << false << "."
                                                 << "";
        QTest::newRow("second point") << "1.5" << false << "."
                                      << "1.5";
        QTest::newRow("point after digits") << "12" << false << ".3"
                                            << "12.3";
        QTest::newRow("letters") << "4" << false << "abc"
                                 << "4";
        QTest::newRow("signs and blanks") << "4" << false << "-+ ,"
                                          << "4";
        QTest::newRow("selected text is replaced") << "5.2" << true << "7"
                                                   << "7";
        QTest::newRow("no second digit after the point") << "5.2" << false << "9"
                                                         << "5.2";
        QTest::newRow("backspace") << "5.2" << false << "\b\b"
                                   << "5";
    }
    void keyFilter() {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        Fixture f;
        f.startWith(start);
        if (selectAll)
            f.form->Text1->selectAll();
        for (QChar key : keys) {
            // A '\b' in keys is sent as the Backspace key; every other character is typed as text.
            if (key == QLatin1Char('\b'))
                QTest::keyClick(f.form->Text1, Qt::Key_Backspace);
            else
                QTest::keyClicks(f.form->Text1, QString(key));
        }
        QCOMPARE(f.form->Text1->text(), result);
    }

    // Return and Enter neither close the dialog nor apply the tolerance, and the document stays
    // unmodified.
    void enterDoesNothing() {
        Fixture f;
        f.startWith(QStringLiteral("1.5"));
        QTest::keyClick(f.form->Text1, Qt::Key_Return);
        QTest::keyClick(f.form->Text1, Qt::Key_Enter);
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.form->Text1->text(), QStringLiteral("1.5"));
        QCOMPARE(f.tolerance.text(), QString());
        QVERIFY(!f.document.isModified());
    }

    // The sample differs by 1.7, so 1.8 passes, 1.5 fails, and an empty box counts as 0 and fails.
    void saveStoresAppliesAndEvaluates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("wider than the difference") << "1.8"
                                                   << "OK";
        QTest::newRow("narrower than the difference") << "1.5"
                                                      << "NG";
        QTest::newRow("empty counts as 0") << ""
                                           << "NG";
    }
    void saveStoresAppliesAndEvaluates() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        Fixture f;
        f.startWith(typed);
        // Save accepts and hides the dialog. The value goes to the tolerance in use, to its label
        // (with a space after the colon), to the open store and to the file. The table is
        // evaluated, the document is marked modified, and no prompt appears.
        QTest::mouseClick(f.form->SaveCommand, Qt::LeftButton);
        QCOMPARE(f.form->result(), int(QDialog::Accepted));
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.tolerance.text(), typed);
        QCOMPARE(f.tolerance.labelText(), QStringLiteral("Tolerance: ") + typed);
        QCOMPARE(f.settings->readText(SettingsStore::Tolerance, 1), std::optional(typed));
        QCOMPARE(f.storedOnDisk(), std::optional(typed));
        QCOMPARE(f.table.text(2, Diff20), QStringLiteral("1.7"));
        QCOMPARE(f.table.text(2, Result), result);
        QVERIFY(f.document.isModified());
        QVERIFY(f.prompter.shown().isEmpty());
    }

    // The tolerance from the data file stays, with its label "Tolerance:3" without a space. The
    // file still holds 2, and Result stays '-' because no evaluation runs.
    void cancelKeepsTheFilesTolerance() {
        Fixture f;
        f.tolerance.setText(QStringLiteral("3"), Tolerance::Source::DataFile);
        f.startWith(QStringLiteral("1"));
        QTest::mouseClick(f.form->ExitCommand, Qt::LeftButton);
        QCOMPARE(f.form->result(), int(QDialog::Rejected));
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.tolerance.text(), QStringLiteral("3"));
        QCOMPARE(f.tolerance.labelText(), QStringLiteral("Tolerance:3"));
        QCOMPARE(f.storedOnDisk(), std::optional(QStringLiteral("2")));
        QCOMPARE(f.table.text(2, Result), QStringLiteral("-"));
        QVERIFY(!f.document.isModified());
    }

    void failedStoreIsReported() {
        Fixture f;
        {
            // Another program breaks the database behind our back.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "breaker");
            // A separate named connection drops a table; the QSqlDatabase object must leave its
            // scope before removeDatabase, or Qt warns that the connection is still in use.
            db.setDatabaseName(f.settings->path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("DROP TABLE \"表1\"")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("breaker"));
        f.startWith(QStringLiteral("1.8"));
        QTest::mouseClick(f.form->SaveCommand, Qt::LeftButton);
        // A failed store brings exactly one prompt, yet the typed 1.8 is applied and evaluated:
        // 1.7 is within it, so the result is OK.
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Tavrin - Prompt"));
        // In use for this run all the same.
        QCOMPARE(f.tolerance.text(), QStringLiteral("1.8"));
        QCOMPARE(f.table.text(2, Result), QStringLiteral("OK"));
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(TestTolSetForm)
#include "tst_tolsetform.moc"
