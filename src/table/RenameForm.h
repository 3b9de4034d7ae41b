#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class DocumentState;
class MeasureTable;
class Prompter;
class TextCodePage;

// The modal dialog "Rename": edits the "Name" of one data row. A name is at
// most 12 bytes in the installation's code page (so 12 Latin letters but
// only 6 Chinese characters), and it must be something a data file can hold.
class RenameForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameBytes = 12;

    RenameForm(MeasureTable& table, int row, DocumentState& document, Prompter& prompter,
               const TextCodePage& codePage, QWidget* parent = nullptr);

    QLineEdit* const Text1;
    QPushButton* const SaveCommand;
    QPushButton* const ExitCommand;

    // Why `name` cannot be a row's name (for the user), or empty when it can.
    // The too-long case is told by its own message; see save().
    static QString nameRefusal(const QString& name, const TextCodePage& codePage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();
    void refuse(const QString& title, const QString& text);

    MeasureTable& table_;
    const int row_;
    DocumentState& document_;
    Prompter& prompter_;
    const TextCodePage& codePage_;
};
