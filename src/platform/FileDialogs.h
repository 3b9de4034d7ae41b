#pragma once

#include <QString>

#include <optional>

// What a file dialog shows. The filter uses Qt's syntax, "Text (*.ext)".
struct FileDialogRequest {
    QString title;
    QString initialPath; // preselected file name, may be empty
    QString filter;
    QString defaultSuffix; // appended by the dialog to a name without one; may be empty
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
    // are not offered.
    virtual std::optional<PrinterChoice> choosePrinter() = 0;
};
