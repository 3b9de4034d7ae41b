/*
 * Answers the program's save, open and printer dialogs from queued answers and records each
 * request first. Save and open draw on one shared queue; printers have their own, and an exhausted
 * queue answers like a cancel.
 */
#include "support/ScriptedFileDialogs.h"

std::optional<QString> ScriptedFileDialogs::saveFileName(const FileDialogRequest& request) {
    return answer(Mode::Save, request);
}

std::optional<QString> ScriptedFileDialogs::openFileName(const FileDialogRequest& request) {
    return answer(Mode::Open, request);
}

std::optional<QString> ScriptedFileDialogs::answer(Mode mode, const FileDialogRequest& request) {
    // Recorded before the script is consulted, so an unscripted dialog still shows up in shown().
    shown_.append({mode, request});
    if (script_.isEmpty())
        return std::nullopt;
    return script_.takeFirst();
}

std::optional<PrinterChoice> ScriptedFileDialogs::choosePrinter(const QString& printToFileFolder) {
    printToFileFolders_.append(printToFileFolder);
    if (printers_.isEmpty())
        return std::nullopt;
    return printers_.takeFirst();
}
