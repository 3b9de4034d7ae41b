/*
 * Builds the modal dialog that chooses which rows a CSV export takes: two radio buttons in a
 * group, with Export and Cancel below. choose creates and runs the dialog, turning acceptance into
 * the chosen scope and anything else into nothing. Each control gets a fixed object name.
 */
#include "reports/CsvExportForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CsvExportForm::CsvExportForm(RowScope preselected, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CsvExportForm"));
    setWindowTitle(tr("Export CSV"));

    auto* rowsBox = new QGroupBox(tr("Rows to export"), this);
    AllRowsOption = new QRadioButton(tr("All data rows"), rowsBox);
    AllRowsOption->setObjectName(QStringLiteral("AllRowsOption"));
    TickedRowsOption = new QRadioButton(tr("Ticked rows"), rowsBox);
    TickedRowsOption->setObjectName(QStringLiteral("TickedRowsOption"));
    (preselected == RowScope::TickedRows ? TickedRowsOption : AllRowsOption)->setChecked(true);
    auto* rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->addWidget(AllRowsOption);
    rowsLayout->addWidget(TickedRowsOption);

    ExportCommand = new QPushButton(tr("Export..."), this);
    ExportCommand->setObjectName(QStringLiteral("ExportCommand"));
    // As the default button, Export is triggered by the Enter key.
    ExportCommand->setDefault(true);
    CancelCommand = new QPushButton(tr("Cancel"), this);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ExportCommand);
    buttons->addWidget(CancelCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowsBox);
    layout->addLayout(buttons);

    connect(ExportCommand, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel rejects, and so do Escape and closing the window, all of which make choose return
    // nothing.
    connect(CancelCommand, &QPushButton::clicked, this, &QDialog::reject);
}

RowScope CsvExportForm::scope() const {
    // Only the ticked button is read, so any other state counts as all data rows.
    return TickedRowsOption->isChecked() ? RowScope::TickedRows : RowScope::AllDataRows;
}

std::optional<RowScope> CsvExportForm::choose(RowScope preselected, QWidget* parent) {
    // The dialog lives on the stack, so its scope is read before choose returns and the dialog is
    // destroyed.
    CsvExportForm dialog(preselected, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.scope();
}
