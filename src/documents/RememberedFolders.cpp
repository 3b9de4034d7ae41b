/*
 * Wraps another FileDialogs so that each dialog starts in the folder last chosen for its kind of
 * file. Every request is rewritten by placed before it is passed on, and the folder of whatever
 * the user picks is written back through remember to the user preferences.
 */
#include "documents/RememberedFolders.h"

#include "documents/UserPreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

RememberedFolders::RememberedFolders(FileDialogs& dialogs, UserPreferences& preferences,
                                     QString fallbackFolder)
    : dialogs_(dialogs), preferences_(preferences), fallbackFolder_(std::move(fallbackFolder)) {}

QString RememberedFolders::defaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location, or one that is not an existing folder, falls back to the home
    // folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString RememberedFolders::startFolder(FileKind kind) const {
    const QString last = preferences_.lastFolder(kind);
    // A remembered folder is used only when it is absolute and still exists; otherwise the
    // constructor's fallback, or defaultFolder when that is empty.
    if (!last.isEmpty() && QDir::isAbsolutePath(last) && QFileInfo(last).isDir())
        return last;
    return fallbackFolder_.isEmpty() ? defaultFolder() : fallbackFolder_;
}

FileDialogRequest RememberedFolders::placed(const FileDialogRequest& request) const {
    FileDialogRequest shown = request;
    shown.startFolder = startFolder(request.kind);
    // A proposed path whose folder has gone keeps only its name, so that it
    // is proposed in the start folder instead.
    const QFileInfo proposed(request.initialPath);
    if (!request.initialPath.isEmpty() && proposed.isAbsolute() &&
        !QFileInfo(proposed.absolutePath()).isDir())
        shown.initialPath = proposed.fileName();
    return shown;
}

void RememberedFolders::remember(FileKind kind, const std::optional<QString>& chosen) {
    // A cancelled dialog (no value) or an empty name leaves the remembered folder as it was.
    if (!chosen || chosen->isEmpty())
        return;
    // A preferences file that cannot be written costs only the remembering.
    preferences_.setLastFolder(kind, QFileInfo(*chosen).absolutePath());
}

std::optional<QString> RememberedFolders::saveFileName(const FileDialogRequest& request) {
    std::optional<QString> chosen = dialogs_.saveFileName(placed(request));
    remember(request.kind, chosen);
    return chosen;
}

std::optional<QString> RememberedFolders::openFileName(const FileDialogRequest& request) {
    std::optional<QString> chosen = dialogs_.openFileName(placed(request));
    remember(request.kind, chosen);
    return chosen;
}

std::optional<PrinterChoice> RememberedFolders::choosePrinter(const QString&) {
    std::optional<PrinterChoice> choice =
        dialogs_.choosePrinter(startFolder(FileKind::PrintToFile));
    if (choice && !choice->outputFile.isEmpty())
        remember(FileKind::PrintToFile, choice->outputFile);
    return choice;
}
