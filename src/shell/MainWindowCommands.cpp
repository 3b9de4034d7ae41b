/*
 * Keeps each command once in a vector and sends every way of starting one through start(), which
 * checks the operation lock before running its handler. add connects menu entries and buttons, and
 * runToolbarKey finds a command by its tool bar key. The follow methods walk the same vector and
 * switch the widgets only of the commands whose enabling rule matches the input that changed.
 */
#include "shell/MainWindowCommands.h"

#include "operations/InstrumentModels.h"
#include "windows/OperationLock.h"

#include <QAbstractButton>
#include <QAction>

void MainWindowCommands::add(std::vector<Command> commands) {
    for (Command& command : commands)
        add(std::move(command));
}

void MainWindowCommands::add(Command command) {
    // Handlers are looked up by index at the click, never copied into the
    // connections, so each command has exactly one handler object.
    const std::size_t index = commands_.size();
    commands_.push_back(std::move(command));
    const Command& added = commands_.back();
    // The lambda captures an index, not a reference, because a later push_back may move the stored
    // commands; the index stays valid since the shown methods only ever append.
    const auto run = [this, index] { start(commands_[index]); };
    if (added.menuEntry)
        connect(added.menuEntry, &QAction::triggered, this, run);
    if (added.button)
        connect(added.button, &QAbstractButton::clicked, this, run);
}

void MainWindowCommands::runToolbarKey(const QString& key) const {
    for (const Command& command : commands_)
        if (!command.toolbarKey.isEmpty() && command.toolbarKey == key) {
            start(command);
            return;
        }
}

void MainWindowCommands::start(const Command& command) const {
    // Only BesideOperation passes while busy; Always and every other rule are refused too.
    if (operations_.isBusy() && command.enabling != Enabling::BesideOperation)
        return;
    command.run();
}

void MainWindowCommands::followPort(bool open) const {
    for (const Command& command : commands_) {
        if (command.enabling != Enabling::PortOpen)
            continue;
        if (command.menuEntry)
            command.menuEntry->setEnabled(open);
        if (command.button)
            command.button->setEnabled(open);
    }
}

void MainWindowCommands::followTableRows(bool hasRows) const {
    for (const Command& command : commands_) {
        if (command.enabling != Enabling::TableHasRows)
            continue;
        if (QAction* button =
                command.toolbarKey.isEmpty() ? nullptr : toolbarButton_(command.toolbarKey))
            button->setVisible(hasRows);
        if (command.menuEntry)
            command.menuEntry->setEnabled(hasRows);
    }
}

void MainWindowCommands::followModel(const QString& instrumentModel) const {
    for (const Command& command : commands_)
        if (command.enabling == Enabling::ThreeAngleModel && command.menuEntry)
            command.menuEntry->setVisible(instrumentModel == InstrumentModels::VK300);
}
