#include "shell/MainWindowCommands.h"

#include <QAbstractButton>
#include <QAction>

void MainWindowCommands::add(Command command) {
    // Handlers are looked up by index at the click, never copied into the
    // connections, so each command has exactly one handler object.
    const std::size_t index = commands_.size();
    commands_.push_back(std::move(command));
    const Command& added = commands_.back();
    const auto run = [this, index] { commands_[index].run(); };
    if (added.menuEntry)
        connect(added.menuEntry, &QAction::triggered, this, run);
    if (added.button)
        connect(added.button, &QAbstractButton::clicked, this, run);
}

void MainWindowCommands::runToolbarKey(const QString& key) const {
    for (const Command& command : commands_)
        if (!command.toolbarKey.isEmpty() && command.toolbarKey == key) {
            command.run();
            return;
        }
}
