#include "shell/MainWindowCommands.h"

#include "windows/OperationLock.h"

#include <QAbstractButton>
#include <QAction>

void MainWindowCommands::add(Command command) {
    // Handlers are looked up by index at the click, never copied into the
    // connections, so each command has exactly one handler object.
    const std::size_t index = commands_.size();
    commands_.push_back(std::move(command));
    const Command& added = commands_.back();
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
    if (operations_.isBusy() && !command.runsDuringOperation)
        return;
    command.run();
}
