#pragma once

#include "documents/SettingsStore.h"
#include "mainwindow/MainForm.h"
#include "platform/ProgramPaths.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>

#include <memory>

// The assembled program as main() builds it, on a data folder of its own,
// with scripted prompts and file dialogs: what a user meets after start-up.
struct StartedProgram {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<TavrinApplication> app;

    // Stores `port` (and `tolerance` when given) as the settings a user left,
    // starts the program and shows its window. Empty when it went well,
    // otherwise what failed.
    QString start(const QString& port, const QString& tolerance = {}) {
        {
            QString error;
            auto store = SettingsStore::open(ProgramPaths(dir.path()).settingsDatabase(), &error);
            if (!store)
                return error;
            if (!store->writeText(SettingsStore::ComSet, 1, port))
                return QStringLiteral("the port could not be stored");
            if (!tolerance.isEmpty() && !store->writeText(SettingsStore::Tolerance, 1, tolerance))
                return QStringLiteral("the tolerance could not be stored");
        }
        app = std::make_unique<TavrinApplication>(ProgramPaths(dir.path()), prompter, dialogs,
                                                  [] { return MachineIdentity{}; });
        if (!app->startUp())
            return QStringLiteral("start-up failed");
        app->mainForm().show();
        return {};
    }
};
