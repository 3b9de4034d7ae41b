#pragma once

#include "operations/InstrumentTask.h"

#include <QObject>
#include <QPointer>

class MainWindowControls;
class Prompter;
class ToolsForm;
class WaitForm;

// Runs one InstrumentTask from the click to the outcome message: the
// handler of "Calibration(C)" and the tool bar key "CorrectionButton"
// (InstrumentTask::Calibration()), or of "Zero Correction(Z)"
// (InstrumentTask::ZeroCorrection()). The main window is disabled and a wait
// window shown while the instrument works.
class InstrumentTaskCommand : public QObject {
    Q_OBJECT
public:
    InstrumentTaskCommand(const InstrumentTask& task, ToolsForm& tools, Prompter& prompter,
                          MainWindowControls& controls, QObject* parent = nullptr);
    ~InstrumentTaskCommand() override;

    // True when the instrument reported the task finished.
    bool Run();

    const InstrumentTask& task() const { return task_; }
    bool isRunning() const { return running_; }
    // The wait window while it is shown (null otherwise).
    WaitForm* waitForm() const;

private:
    const InstrumentTask& task_;
    ToolsForm& tools_;
    Prompter& prompter_;
    MainWindowControls& controls_;
    bool running_ = false;
    QPointer<WaitForm> waitForm_;
};
