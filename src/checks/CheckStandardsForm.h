#pragma once

#include "checks/CheckStandard.h"

#include <QDialog>
#include <QList>

#include <array>
#include <optional>

class CheckStore;
class Prompter;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Check Standards...": the register of check standards with their
// certificates, and how often the instrument must be checked. With a plant
// server the register is the server's, the same at every station.
class CheckStandardsForm : public QDialog {
    Q_OBJECT
public:
    CheckStandardsForm(CheckStore& store, Prompter& prompter, QString preferencesFile,
                       QString changedBy, QWidget* owner);
    ~CheckStandardsForm() override;

    QTableWidget* StandardsGrid;
    QLineEdit* SerialNoText;
    QLineEdit* DescriptionText;
    std::array<QLineEdit*, 3> ValueText; // 20°, 60°, 85°
    QLineEdit* UncertaintyText;
    QDateEdit* IssuedDate;
    QDateEdit* ExpiresDate;
    QLineEdit* DeviationText;
    QPushButton* NewCommand;
    QPushButton* SaveCommand;
    QSpinBox* IntervalBox;
    QCheckBox* IntervalOffCheck;
    QPushButton* CloseCommand;

    // "New": empty fields for a standard not yet registered.
    void NewCommandClick();
    // "Save": adds the standard, or renews the certificate of the one chosen.
    // False when a field is not acceptable (the user is told which) or it
    // could not be stored.
    bool SaveCommandClick();

    const QList<CheckStandard>& standards() const { return standards_; }

Q_SIGNALS:
    // The register or the interval changed: whether a check is due may have.
    void changed();

private:
    void reload();
    void showStandard(int row);
    void storeInterval();
    std::optional<CheckStandard> fromFields();

    CheckStore& store_;
    Prompter& prompter_;
    QString preferencesFile_;
    QString changedBy_;
    QList<CheckStandard> standards_;
    QString editedUuid_; // empty: a new standard
};
