#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class OperationLock;
class QAbstractButton;
class QAction;

// The main window's commands, each held once. A command may be started
// from a menu entry, a tool bar button (by its key) and a command button;
// all of them reach the command's one handler, so the ways to start it
// cannot drift apart. When each way is usable is the command's enabling
// rule. While an instrument operation runs, only the commands marked to
// run beside one start; the others do nothing, however they are asked for
// (a shortcut, a menu entry's accessible action).
class MainWindowCommands : public QObject {
    Q_OBJECT
public:
    enum class Enabling {
        // Usable whenever no instrument operation runs.
        Always,
        // The table's own commands (its context menu): usable while a
        // measurement window is open too.
        BesideOperation,
        // The menu entry and the button are enabled while the port is open.
        PortOpen,
        // The menu entry is enabled and the tool bar button shown while the
        // table has rows.
        TableHasRows,
        // The menu entry is shown while the instrument is the three-angle model.
        ThreeAngleModel,
    };

    struct Command {
        QString name;                      // what the command does, for people reading a list
        QAction* menuEntry = nullptr;      // may be null
        QString toolbarKey;                // empty: no tool bar button
        QAbstractButton* button = nullptr; // may be null
        Enabling enabling = Enabling::Always;
        std::function<void()> run;
    };

    // `toolbarButton` finds the tool bar's button of a key.
    MainWindowCommands(const OperationLock& operations,
                       std::function<QAction*(const QString& key)> toolbarButton,
                       QObject* parent = nullptr)
        : QObject(parent), operations_(operations), toolbarButton_(std::move(toolbarButton)) {}

    // Wires the commands' menu entries and buttons to their handlers.
    void add(std::vector<Command> commands);
    // A tool bar click: the command with that key; an unknown key does nothing.
    void runToolbarKey(const QString& key) const;
    const std::vector<Command>& commands() const { return commands_; }

    // The enabling rules' inputs as they change.
    void followPort(bool open) const;
    void followTableRows(bool hasRows) const;
    void followModel(const QString& instrumentModel) const;

private:
    void add(Command command);
    void start(const Command& command) const;

    const OperationLock& operations_;
    std::function<QAction*(const QString& key)> toolbarButton_;
    std::vector<Command> commands_;
};
