#pragma once

class QWidget;

// What the instrument operations switch on the main window while they run,
// so that no second operation can start from it meanwhile.
class MainWindowControls {
public:
    virtual ~MainWindowControls() = default;
    // The owner window for the operations' dialogs.
    virtual QWidget* window() = 0;
    // The whole window (input blocked while a modal sequence runs).
    virtual void setWindowEnabled(bool enabled) = 0;
    // The four top-level menus "File(F)", "Seting(S)", "Operate(O)", "Help(H)".
    virtual void setMenusEnabled(bool enabled) = 0;
    virtual void setToolbarEnabled(bool enabled) = 0;
    // The information panel frame Frame1.
    virtual void setInfoFrameEnabled(bool enabled) = 0;
    // The button panel Picture3 and the panel Picture7 with "Select All".
    virtual void setPanelsEnabled(bool enabled) = 0;
    // The main window's 200 ms command timer Timer1.
    virtual void setCommandTimerRunning(bool running) = 0;
};
