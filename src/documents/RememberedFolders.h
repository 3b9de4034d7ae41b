#pragma once

#include "platform/FileDialogs.h"

class UserPreferences;

// The file dialogs as the user meets them: each kind of file (data files,
// exports, CSV, print to file) starts where a file of that kind was last
// chosen, kept in the user's preferences for the next start. A folder that
// has gone since, or none at all, gives the user's documents folder (the
// home folder when there is none): never the program's own folder.
class RememberedFolders : public FileDialogs {
public:
    // fallbackFolder: where a kind without a usable folder starts; empty:
    // defaultFolder() at the moment of asking.
    RememberedFolders(FileDialogs& dialogs, UserPreferences& preferences,
                      QString fallbackFolder = {});

    // The documents folder when it exists, else the home folder.
    static QString defaultFolder();
    // Where the next dialog for this kind of file starts.
    QString startFolder(FileKind kind) const;

    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    // The folder asked for is replaced by the one remembered for print to file.
    std::optional<PrinterChoice> choosePrinter(const QString& printToFileFolder) override;

private:
    FileDialogRequest placed(const FileDialogRequest& request) const;
    void remember(FileKind kind, const std::optional<QString>& chosen);

    FileDialogs& dialogs_;
    UserPreferences& preferences_;
    QString fallbackFolder_;
};
