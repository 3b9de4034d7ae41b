#include "platform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
std::optional<QString> run(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(request.filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // Without a folder the dialog would open in the current folder, which
    // is the program's when it was started from its menu entry.
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    if (!request.initialPath.isEmpty())
        dialog.selectFile(request.initialPath);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}
} // namespace

std::optional<QString> QtFileDialogs::saveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before an existing file is overwritten unless told otherwise.
    return run(dialog, request);
}

std::optional<QString> QtFileDialogs::openFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    return run(dialog, request);
}

std::optional<PrinterChoice> QtFileDialogs::choosePrinter(const QString& printToFileFolder) {
    QPrinter printer;
    if (!printToFileFolder.isEmpty()) {
        // The dialog proposes the printer's output file for "Print to file".
        // A ".pdf" name switches the printer to PDF, which would preselect
        // "Print to file" over the user's printer: back to the native format
        // (Qt keeps the file name), unless there is no printer at all.
        printer.setOutputFileName(QDir(printToFileFolder).filePath(QStringLiteral("print.pdf")));
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (!printer.outputFileName().isEmpty())
        return PrinterChoice{QString(), printer.outputFileName()};
    return PrinterChoice{printer.printerName(), QString()};
}
