#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class OperationLock;
class QAbstractButton;
class QAction;

// The main window's commands, each held once. A command may be started
// from a menu entry, a tool bar button (by its key) and a command button;
// all of them reach the command's one handler, so the ways to start it
// cannot drift apart. While an instrument operation runs, only the
// commands marked to run beside one start; the others do nothing, however
// they are asked for (a shortcut, a menu entry's accessible action).
class MainWindowCommands : public QObject {
    Q_OBJECT
public:
    struct Command {
        QString name;                      // what the command does, for people reading a list
        QAction* menuEntry = nullptr;      // may be null
        QString toolbarKey;                // empty: no tool bar button
        QAbstractButton* button = nullptr; // may be null
        std::function<void()> run;
        // The table's own commands (its context menu) stay usable while a
        // measurement window is open; everything else waits for the end.
        bool runsDuringOperation = false;
    };

    MainWindowCommands(const OperationLock& operations, QObject* parent = nullptr)
        : QObject(parent), operations_(operations) {}

    // Wires the command's menu entry and button to its handler.
    void add(Command command);
    // A tool bar click: the command with that key; an unknown key does nothing.
    void runToolbarKey(const QString& key) const;
    const std::vector<Command>& commands() const { return commands_; }

private:
    void start(const Command& command) const;

    const OperationLock& operations_;
    std::vector<Command> commands_;
};
