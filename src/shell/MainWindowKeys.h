#pragma once

#include <QObject>

#include <functional>

class OperationLock;
class QMenu;
class QWidget;

// The main window's own keys, for key presses that reach the window itself
// while none of its controls holds the focus:
//   Alt+F  pops the "File(F)" menu up at the mouse pointer;
//   Alt+S  pops the "Seting(S)" menu up there and, once it has closed,
//          arms the C key;
//   C      (no modifier) when armed: disarms and opens the port dialog,
//          without closing the port first (unlike the menu entry).
// Every other key leaves the armed state alone. While an instrument
// operation runs, neither menu pops up. Make it a child of the main window
// (or outlive it).
class MainWindowKeys : public QObject {
    Q_OBJECT
public:
    MainWindowKeys(QWidget& mainWindow, QMenu& fileMenu, QMenu& settingsMenu,
                   const OperationLock& operations, std::function<void()> showPortDialog,
                   QObject* parent = nullptr);

    bool SettingsKeyArmed() const { return settingsKeyArmed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onKey(int key, Qt::KeyboardModifiers modifiers);

    QWidget& mainWindow_;
    QMenu& fileMenu_;
    QMenu& settingsMenu_;
    const OperationLock& operations_;
    std::function<void()> showPortDialog_;
    bool settingsKeyArmed_ = false;
};
