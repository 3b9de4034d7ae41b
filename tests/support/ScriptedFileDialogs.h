#pragma once

#include "platform/FileDialogs.h"

#include <QList>
#include <QStringList>

// Records every file dialog shown and answers from a script; an empty
// script answers as a cancelled dialog.
class ScriptedFileDialogs : public FileDialogs {
public:
    enum class Mode { Save, Open };
    struct Shown {
        Mode mode;
        FileDialogRequest request;
    };

    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<PrinterChoice> choosePrinter(const QString& printToFileFolder) override;

    void choose(const QString& path) { script_.append(path); }
    void cancel() { script_.append(std::nullopt); }
    // Answers of the printer dialog; an empty script cancels it.
    void choosePrinterNamed(const QString& name) { printers_.append(PrinterChoice{name, {}}); }
    void choosePrintToFile(const QString& path) { printers_.append(PrinterChoice{{}, path}); }
    void cancelPrinter() { printers_.append(std::nullopt); }
    int printerDialogsShown() const { return int(printToFileFolders_.size()); }
    // The folder "Print to file" was to propose, for each printer dialog shown.
    const QStringList& printToFileFolders() const { return printToFileFolders_; }

    const QList<Shown>& shown() const { return shown_; }
    int pending() const { return int(script_.size()); }
    void clear() { shown_.clear(); }

private:
    std::optional<QString> answer(Mode mode, const FileDialogRequest& request);

    QList<std::optional<QString>> script_;
    QList<Shown> shown_;
    QList<std::optional<PrinterChoice>> printers_;
    QStringList printToFileFolders_;
};
