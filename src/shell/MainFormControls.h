#pragma once

#include "mainwindow/MainForm.h"
#include "windows/MainWindowControls.h"

#include <QFrame>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

// What the instrument operations switch on the main window.
class MainFormControls : public MainWindowControls {
public:
    MainFormControls(MainForm& form, QTimer& commandTimer)
        : form_(form), commandTimer_(commandTimer) {}

    QWidget* window() override { return &form_; }
    void setWindowEnabled(bool enabled) override { form_.setEnabled(enabled); }
    void setMenusEnabled(bool enabled) override {
        // The Analysis menu too: its History can replace the table.
        for (QMenu* menu : {form_.Menu_File, form_.Menu_Set, form_.Menu_Operate,
                            form_.Menu_Analysis, form_.Menu_Help})
            menu->menuAction()->setEnabled(enabled);
    }
    void setToolbarEnabled(bool enabled) override { form_.Toolbar1->setEnabled(enabled); }
    void setInfoFrameEnabled(bool enabled) override { form_.Frame1->setEnabled(enabled); }
    void setPanelsEnabled(bool enabled) override {
        form_.Picture3->setEnabled(enabled);
        form_.Picture7->setEnabled(enabled);
    }
    void setCommandTimerRunning(bool running) override {
        if (running)
            commandTimer_.start();
        else
            commandTimer_.stop();
    }

private:
    MainForm& form_;
    QTimer& commandTimer_;
};
