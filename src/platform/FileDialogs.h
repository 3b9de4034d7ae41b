#pragma once

#include <QString>

#include <optional>

// The kinds of file the user keeps apart: each kind's dialogs start in the
// folder where a file of that kind was last chosen.
enum class FileKind {
    DataFiles,   // ".vk" measurement data files, opened and saved
    Exports,     // the spreadsheet export
    Csv,         // CSV exports of the table and of History
    PrintToFile, // the print dialog's "Print to file"
};

// What a file dialog shows. The filter uses Qt's syntax, "Text (*.ext)".
struct FileDialogRequest {
    QString title;
    QString initialPath; // preselected file name, may be empty; a relative name lies in startFolder
    QString filter;
    QString defaultSuffix; // appended by the dialog to a name without one; may be empty
    FileKind kind = FileKind::DataFiles;
    QString startFolder; // where the dialog opens; empty: where the platform's dialog likes
};

// The printer the user picked in the print dialog, or the file that
// "Print to file" asked for (a PDF of the same pages).
struct PrinterChoice {
    QString printerName;
    QString outputFile; // empty: print on printerName
};

// The file save and open dialogs and the printer dialog. Tests script the answers; the program
// shows the platform's dialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The chosen path, or empty when the user cancels. The dialog asks
    // before it lets the user choose an existing file.
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // The chosen path, or empty when the user cancels. A symbolic link is
    // returned as itself, not resolved.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    // The print dialog; empty when the user cancels. Page range and copies
    // are not offered. "Print to file" proposes a file in printToFileFolder
    // (empty: the platform dialog's own proposal).
    virtual std::optional<PrinterChoice> choosePrinter(const QString& printToFileFolder) = 0;
};
