/*
 * Checks MainWindowKeys, which watches the keys that reach the main window. Alt+S pops up the Set
 * menu at the mouse pointer and arms the settings key, and one plain C then opens the port dialog.
 * Alt+F pops up the File menu. Fixture shows a real MainForm with the keys object, counts calls to
 * the port dialog in place of opening it, and sends each key through press, which notes and closes
 * any menu that pops up. The test rows give sequences of keys with the expected dialog count, the
 * armed state and the menu titles.
 */
#include "mainwindow/MainForm.h"
#include "shell/MainWindowKeys.h"
#include "windows/OperationLock.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
// A key with its modifiers. With no modifiers given, it is the plain key.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The real main window with its keys; the port dialog only counted.
struct Fixture {
    MainForm form{new QWidget};
    int portDialogs = 0;
    OperationLock operations;
    // Members are built in declaration order, so form, portDialogs and operations already exist
    // when keys takes references to them; keys must stay declared after them.
    MainWindowKeys keys{form, *form.Menu_File, *form.Menu_Set, operations,
                        [this] { ++portDialogs; }};
    // The menus that popped up, as they were found when open.
    QList<QMenu*> popups;
    // Kept in step with popups: entry n is where menu n stood when it was found.
    QList<QPoint> popupPositions;

    Fixture() {
        form.resize(1000, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        // No control holds the focus: keys reach the window itself.
        form.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&form));
    }

    // Presses `key` on `target`; a menu that pops up is noted and closed with
    // Escape, as the user would.
    void press(const Key& key, QWidget* target = nullptr) {
        // The timer polls every 10 ms but fires only while events are processed inside keyClick,
        // such as during an open menu, and it is stopped as soon as the click returns.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                popups << menu;
                popupPositions << menu->pos();
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        closer.start();
        QTest::keyClick(target ? target : &form, key.key, key.modifiers);
        closer.stop();
    }
};

const Key AltS{Qt::Key_S, Qt::AltModifier};
const Key AltF{Qt::Key_F, Qt::AltModifier};
const Key C{Qt::Key_C};
} // namespace

// Registering Key lets QList<Key> be used as a test data column.
Q_DECLARE_METATYPE(Key)

class TestMainWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data() {
        QTest::addColumn<QList<Key>>("presses");
        QTest::addColumn<int>("portDialogs");
        QTest::addColumn<bool>("armedAfter");
        QTest::addColumn<QStringList>("menus");

        // Alt+S pops up Seting(S), press closes it with Escape, and the following C opens the port
        // dialog once and disarms.
        QTest::newRow("Alt+S, Escape, C")
            << QList<Key>{AltS, C} << 1 << false << QStringList{"Seting(S)"};
        QTest::newRow("C alone") << QList<Key>{C} << 0 << false << QStringList{};
        QTest::newRow("Alt+S arms until a plain C")
            << QList<Key>{AltS} << 0 << true << QStringList{"Seting(S)"};
        // X and Escape between Alt+S and C neither disarm the key nor count as C.
        QTest::newRow("other keys keep it armed")
            << QList<Key>{AltS, {Qt::Key_X}, {Qt::Key_Escape}, C} << 1 << false
            << QStringList{"Seting(S)"};
        // Shift+C is not a plain C, so nothing opens and the key stays armed.
        QTest::newRow("Shift+C is not C") << QList<Key>{AltS, {Qt::Key_C, Qt::ShiftModifier}} << 0
                                          << true << QStringList{"Seting(S)"};
        // With Ctrl added, Alt+S neither pops up the menu nor arms the key, so the later C does
        // nothing.
        QTest::newRow("Ctrl+Alt+S is not Alt+S")
            << QList<Key>{{Qt::Key_S, Qt::AltModifier | Qt::ControlModifier}, C} << 0 << false
            << QStringList{};
        // The first C disarms, so the second finds nothing armed.
        QTest::newRow("one C per Alt+S")
            << QList<Key>{AltS, C, C} << 1 << false << QStringList{"Seting(S)"};
        QTest::newRow("Alt+F pops the File menu and arms nothing")
            << QList<Key>{AltF, C} << 0 << false << QStringList{"File(F)"};
        // Alt+F pops up its own menu without clearing the arming left by Alt+S.
        QTest::newRow("Alt+F after Alt+S keeps the C")
            << QList<Key>{AltS, AltF, C} << 1 << false << QStringList{"Seting(S)", "File(F)"};
    }

    void keys() {
        QFETCH(QList<Key>, presses);
        QFETCH(int, portDialogs);
        QFETCH(bool, armedAfter);
        QFETCH(QStringList, menus);
        // A new Fixture for each row, so the armed state and the counts start from zero.
        Fixture f;
        for (const Key& key : presses)
            f.press(key);
        QCOMPARE(f.portDialogs, portDialogs);
        QCOMPARE(f.keys.SettingsKeyArmed(), armedAfter);
        QStringList titles;
        for (QMenu* menu : f.popups)
            titles << menu->title();
        QCOMPARE(titles, menus);
    }

    void menuPopsUpAtTheMousePointer() {
        Fixture f;
        // (300, 250) lies inside the 1000x700 form; the menu position is compared in global
        // coordinates.
        const QPoint pointer = f.form.mapToGlobal(QPoint(300, 250));
        QCursor::setPos(pointer);
        f.press(AltS);
        QCOMPARE(f.popups, QList<QMenu*>{f.form.Menu_Set});
        QCOMPARE(f.popupPositions.first(), pointer);
    }

    // Keys typed into a control stay there, even when the control passes
    // them on to its window.
    void keysInsideAControlDoNotCount() {
        Fixture f;
        f.press(AltS);
        QVERIFY(f.keys.SettingsKeyArmed());
        // From here the keys go to Check1, which has the focus, instead of to the form.
        f.form.Check1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form.Check1));
        f.press(C, f.form.Check1);
        f.press(AltF, f.form.Check1);
        QCOMPARE(f.portDialogs, 0);
        // The only menu is the one from the Alt+S pressed on the form; the Alt+F on Check1 popped
        // up nothing.
        QCOMPARE(f.popups.size(), 1);
        QVERIFY(f.keys.SettingsKeyArmed());
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
