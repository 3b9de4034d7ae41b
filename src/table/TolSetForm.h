#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class DocumentState;
class MeasureTable;
class Prompter;
class SettingsStore;
class Tolerance;

// The modal dialog "Tolerance Setting": shows the stored tolerance and, on
// Save, stores the typed text, makes it the tolerance in use and evaluates
// the table against it.
class TolSetForm : public QDialog {
    Q_OBJECT
public:
    TolSetForm(SettingsStore& settings, Tolerance& tolerance, MeasureTable& table,
               DocumentState& document, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* const Text1;
    QPushButton* const SaveCommand;
    QPushButton* const ExitCommand;

    // The key filter of Text1: whether a typed character may go in, given
    // the box's text and whether some of it is selected.
    static bool acceptsCharacter(QChar typed, const QString& text, bool hasSelection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    SettingsStore& settings_;
    Tolerance& tolerance_;
    MeasureTable& table_;
    DocumentState& document_;
    Prompter& prompter_;
};
