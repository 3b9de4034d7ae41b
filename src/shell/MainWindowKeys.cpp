/*
 * Filters the key presses sent to the main window itself and turns a few of them into the File
 * menu, the settings menu and the port dialog. eventFilter lets a key go on while a control holds
 * the focus, drops the keypad modifier and hands the rest to onKey. When onKey returns true the
 * key is consumed. Alt+S sets a flag that a later plain C uses up.
 */
#include "shell/MainWindowKeys.h"

#include "windows/OperationLock.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

MainWindowKeys::MainWindowKeys(QWidget& mainWindow, QMenu& fileMenu, QMenu& settingsMenu,
                               const OperationLock& operations,
                               std::function<void()> showPortDialog, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), fileMenu_(fileMenu), settingsMenu_(settingsMenu),
      operations_(operations), showPortDialog_(std::move(showPortDialog)) {
    mainWindow_.installEventFilter(this);
}

bool MainWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &mainWindow_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key a control did not want travels on to the window; it still
    // belongs to that control.
    const QWidget* focus = QApplication::focusWidget();
    // Returning false lets the event reach the window unchanged.
    if (focus && focus != &mainWindow_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return onKey(key->key(), key->modifiers() & ~Qt::KeypadModifier);
}

bool MainWindowKeys::onKey(int key, Qt::KeyboardModifiers modifiers) {
    // The menus are off while an operation runs; their keys too.
    if (key == Qt::Key_F && modifiers == Qt::AltModifier) {
        // Alt+F is consumed even while busy, so it never reaches anything else.
        if (!operations_.isBusy())
            fileMenu_.exec(QCursor::pos());
        return true;
    }
    if (key == Qt::Key_S && modifiers == Qt::AltModifier) {
        if (operations_.isBusy())
            return true;
        settingsMenu_.exec(QCursor::pos());
        // exec blocks until the menu closes, so the flag is armed only afterwards.
        settingsKeyArmed_ = true;
        return true;
    }
    if (key == Qt::Key_C && modifiers == Qt::NoModifier && settingsKeyArmed_) {
        settingsKeyArmed_ = false;
        if (showPortDialog_)
            showPortDialog_();
        return true;
    }
    return false;
}
