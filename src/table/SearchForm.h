#pragma once

#include "table/TableSearch.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class MeasureTable;
class Prompter;

// The find window "Find": not modal, so the user can go on working in the
// table while it is open. Each window starts a fresh search from the top.
class SearchForm : public QDialog {
    Q_OBJECT
public:
    SearchForm(MeasureTable& table, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* const Text1;
    QPushButton* const Command1;

    const TableSearch& search() const { return search_; }

    // "Next (N)": finds the next cell holding Text1's text, or says why not.
    void FindNext();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableSearch search_;
    Prompter& prompter_;
};
