/*
 * Declares the platform FileDialogs. Each call builds its dialog over parent_, which setParent can
 * replace after construction; a null parent gives a top-level dialog.
 */
#pragma once

#include "platform/FileDialogs.h"

class QWidget;

// Shows modal QFileDialogs over the given parent window.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<PrinterChoice> choosePrinter(const QString& printToFileFolder) override;

private:
    QWidget* parent_;
};
