#include "shell/MainFormControls.h"

#include "mainwindow/MainForm.h"
#include "windows/OperationLock.h"

#include <QFrame>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

MainFormControls::MainFormControls(MainForm& form, QTimer& commandTimer, OperationLock& operations)
    : form_(form), commandTimer_(commandTimer), operations_(operations) {
    // Bound to the form, not to this object, which may go first at the end.
    QObject::connect(&operations_, &OperationLock::busyChanged, &form_,
                     [&form = form_](bool busy) { followOperations(form, busy); });
}

QWidget* MainFormControls::window() {
    return &form_;
}

void MainFormControls::setWindowEnabled(bool enabled) {
    form_.setEnabled(enabled);
}

void MainFormControls::setOperationRunning(bool running) {
    if (running)
        operations_.acquire();
    else
        operations_.release();
}

void MainFormControls::followOperations(MainForm& form, bool busy) {
    // The menu widgets themselves, not only their entries in the menu bar:
    // a disabled QMenu also disables its menu bar entry, and it is the
    // menu that the accessibility interface and the Alt keys reach. The
    // Analysis menu too: its History can replace the table; and the
    // factory menu, whose entries are instrument operations of their own.
    for (QMenu* menu : {form.Menu_File, form.Menu_Set, form.Menu_Operate, form.Menu_Analysis,
                        form.Menu_Help, form.Menu_InterCor})
        menu->setEnabled(!busy);
    form.Toolbar1->setEnabled(!busy);
}

void MainFormControls::setInfoFrameEnabled(bool enabled) {
    form_.Frame1->setEnabled(enabled);
}

void MainFormControls::setPanelsEnabled(bool enabled) {
    form_.Picture3->setEnabled(enabled);
    form_.Picture7->setEnabled(enabled);
}

void MainFormControls::setCommandTimerRunning(bool running) {
    if (running)
        commandTimer_.start();
    else
        commandTimer_.stop();
}
