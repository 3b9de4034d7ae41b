#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;

// The main window's commands, each held once. A command may be started
// from a menu entry, a tool bar button (by its key) and a command button;
// all of them reach the command's one handler, so the ways to start it
// cannot drift apart.
class MainWindowCommands : public QObject {
    Q_OBJECT
public:
    struct Command {
        QString name;                      // what the command does, for people reading a list
        QAction* menuEntry = nullptr;      // may be null
        QString toolbarKey;                // empty: no tool bar button
        QAbstractButton* button = nullptr; // may be null
        std::function<void()> run;
    };

    explicit MainWindowCommands(QObject* parent = nullptr) : QObject(parent) {}

    // Wires the command's menu entry and button to its handler.
    void add(Command command);
    // A tool bar click: the command with that key; an unknown key does nothing.
    void runToolbarKey(const QString& key) const;
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};
