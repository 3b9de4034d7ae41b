#pragma once

#include "windows/MainWindowControls.h"

class MainForm;
class OperationLock;
class QTimer;

// What the instrument operations switch on the main window. The menus and
// the tool bar follow the operation lock: off while any operation runs.
class MainFormControls : public MainWindowControls {
public:
    MainFormControls(MainForm& form, QTimer& commandTimer, OperationLock& operations);

    QWidget* window() override;
    void setWindowEnabled(bool enabled) override;
    void setOperationRunning(bool running) override;
    void setInfoFrameEnabled(bool enabled) override;
    void setPanelsEnabled(bool enabled) override;
    void setCommandTimerRunning(bool running) override;

private:
    static void followOperations(MainForm& form, bool busy);

    MainForm& form_;
    QTimer& commandTimer_;
    OperationLock& operations_;
};
