#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

// "SELECT": asked before measuring when the table already belongs to a
// document, whether to start a new table or add to the current one.
//
// The main window is disabled while this dialog is open, so the dialog is
// not a child of it (a disabled window disables its children): it is a
// window of its own that stays on top of its owner and is centred on it.
class MeasureSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit MeasureSelectForm(QWidget* owner);

    QPushButton* Command1; // "New form file to measure"
    QPushButton* Command2; // "Add the measurement data on the current data file"
    QPushButton* Command3; // "Cancel"

    void done(int result) override;

Q_SIGNALS:
    void newFileChosen();
    void addChosen();
    // Closed any way (after a choice, by "Cancel" or the close box).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> owner_;
    bool closed_ = false;
};
