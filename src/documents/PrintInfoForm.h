#pragma once

#include "documents/PrintInfo.h"

#include <QDialog>

#include <array>

class DocumentState;
class Prompter;
class QLineEdit;
class QPushButton;
class SettingsStore;

// "Print Information Set": edits the six print-information texts. It opens
// with the texts the information panel shows; Save stores them in the
// settings and hands them to the main window, which shows them and lays its
// panel out again.
class PrintInfoForm : public QDialog {
    Q_OBJECT
public:
    PrintInfoForm(const PrintInfo& shown, SettingsStore& store, DocumentState& document,
                  Prompter& prompter, QWidget* parent = nullptr);

    std::array<QLineEdit*, PrintInfo::FieldCount> Text1{};
    QPushButton* SaveCommand = nullptr;
    QPushButton* ExitCommand = nullptr;

Q_SIGNALS:
    void saved(const PrintInfo& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    SettingsStore& store_;
    DocumentState& document_;
    Prompter& prompter_;
};
