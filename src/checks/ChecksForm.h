#pragma once

#include "checks/InstrumentCheck.h"

#include <QDialog>
#include <QList>

class CheckStore;
class FileDialogs;
class Prompter;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Checks": the recorded checks of every station (the plant's, with a
// server), found by time, station, standard and result, and saved as CSV.
class ChecksForm : public QDialog {
    Q_OBJECT
public:
    ChecksForm(CheckStore& store, Prompter& prompter, FileDialogs& dialogs, QWidget* owner);
    ~ChecksForm() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QLineEdit* StationText;
    QLineEdit* StandardText;
    QComboBox* OutcomeCombo;
    QPushButton* FindCommand;
    QTableWidget* ChecksGrid;
    QLabel* CountLabel;
    QPushButton* ExportCommand;
    QPushButton* CloseCommand;

    // "Find": lists the checks the filter picks, newest first.
    void FindCommandClick();
    // "Export CSV...": the checks listed.
    void ExportCommandClick();

    const QList<InstrumentCheck>& listed() const { return listed_; }

private:
    CheckStore& store_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    QList<InstrumentCheck> listed_;
};
