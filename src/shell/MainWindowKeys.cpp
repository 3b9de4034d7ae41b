#include "shell/MainWindowKeys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

MainWindowKeys::MainWindowKeys(QWidget& mainWindow, QMenu& fileMenu, QMenu& settingsMenu,
                               std::function<void()> showPortDialog, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), fileMenu_(fileMenu), settingsMenu_(settingsMenu),
      showPortDialog_(std::move(showPortDialog)) {
    mainWindow_.installEventFilter(this);
}

bool MainWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &mainWindow_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key a control did not want travels on to the window; it still
    // belongs to that control.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != &mainWindow_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return OnKey(key->key(), key->modifiers() & ~Qt::KeypadModifier);
}

bool MainWindowKeys::OnKey(int key, Qt::KeyboardModifiers modifiers) {
    // A menu switched off by a running operation does not open by its key.
    if (key == Qt::Key_F && modifiers == Qt::AltModifier) {
        if (fileMenu_.isEnabled())
            fileMenu_.exec(QCursor::pos());
        return true;
    }
    if (key == Qt::Key_S && modifiers == Qt::AltModifier) {
        if (!settingsMenu_.isEnabled())
            return true;
        settingsMenu_.exec(QCursor::pos());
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
