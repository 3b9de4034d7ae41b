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
    // An instrument operation starts (true) or ends (false). While any
    // runs, the menus "File(F)", "Seting(S)", "Operate(O)", "Analysis(A)",
    // "Help(H)", the factory menu and the tool bar are off and no main window command starts,
    // whichever way it is asked for (entry, key, tool bar, accessibility).
    virtual void setOperationRunning(bool running) = 0;
    // The information panel frame Frame1.
    virtual void setInfoFrameEnabled(bool enabled) = 0;
    // The button panel Picture3 and the panel Picture7 with "Select All".
    virtual void setPanelsEnabled(bool enabled) = 0;
    // The main window's 200 ms command timer Timer1.
    virtual void setCommandTimerRunning(bool running) = 0;
};
