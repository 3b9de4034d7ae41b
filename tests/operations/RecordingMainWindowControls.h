#pragma once

#include "windows/MainWindowControls.h"

#include <QWidget>

// The main window as the operations see it: a real window (so that
// disabling it disables its child windows, as the shell's does) and the
// last state each group of controls was given.
class RecordingMainWindowControls : public MainWindowControls {
public:
    QWidget owner;
    bool operationRunning = false;
    bool infoFrameEnabled = true;
    bool panelsEnabled = true;
    bool commandTimerRunning = true;
    QList<bool> windowEnabledCalls;

    RecordingMainWindowControls() { owner.resize(800, 600); }

    QWidget* window() override { return &owner; }
    void setWindowEnabled(bool enabled) override {
        windowEnabledCalls.append(enabled);
        owner.setEnabled(enabled);
    }
    void setOperationRunning(bool running) override { operationRunning = running; }
    void setInfoFrameEnabled(bool enabled) override { infoFrameEnabled = enabled; }
    void setPanelsEnabled(bool enabled) override { panelsEnabled = enabled; }
    void setCommandTimerRunning(bool running) override { commandTimerRunning = running; }

    // Everything as it is when no operation runs.
    bool allRestored() const {
        return !operationRunning && infoFrameEnabled && panelsEnabled && commandTimerRunning &&
               owner.isEnabled();
    }
};
