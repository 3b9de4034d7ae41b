/*
 * Creates the program's main window with a fixed object name and the program title.
 */
#include "shell/MainForm.h"

#include "platform/AppTitle.h"

MainForm::MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle);
}
