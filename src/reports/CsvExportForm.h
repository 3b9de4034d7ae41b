#pragma once

#include "table/RowScope.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QRadioButton;

// "Export CSV": which rows go into the file. Modal; Export accepts.
class CsvExportForm : public QDialog {
    Q_OBJECT
public:
    CsvExportForm(RowScope preselected, QWidget* parent = nullptr);

    QRadioButton* AllRowsOption;
    QRadioButton* TickedRowsOption;
    QPushButton* ExportCommand;
    QPushButton* CancelCommand;

    RowScope scope() const;

    // Shows the dialog; the chosen rows, or empty when it was cancelled.
    static std::optional<RowScope> choose(RowScope preselected, QWidget* parent);
};
