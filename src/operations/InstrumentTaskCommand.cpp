/*
 * Runs one instrument task synchronously. Run checks the port and asks any confirmation, then
 * pauses supervision, disables the main window, shows a wait window and sends the task's frame,
 * awaiting a done reply with the task's timeout and attempts. It reports the outcome and restores
 * everything in reverse order. running_ refuses a second Run while one is in progress.
 */
#include "operations/InstrumentTaskCommand.h"

#include "link/ToolsForm.h"
#include "operations/OperationPrompts.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "windows/MainWindowControls.h"
#include "windows/WaitForm.h"

InstrumentTaskCommand::InstrumentTaskCommand(const InstrumentTask& task, ToolsForm& tools,
                                             Prompter& prompter, MainWindowControls& controls,
                                             QObject* parent)
    : QObject(parent), task_(task), tools_(tools), prompter_(prompter), controls_(controls) {}

InstrumentTaskCommand::~InstrumentTaskCommand() {
    // A wait window is left only if the object dies during Run; a null QPointer makes this a
    // no-op.
    delete waitForm_.data();
}

WaitForm* InstrumentTaskCommand::waitForm() const {
    return waitForm_;
}

bool InstrumentTaskCommand::Run() {
    if (running_)
        return false;
    if (!OperationPrompts::CheckPortOpen(tools_, prompter_))
        return false;
    if (!task_.confirmation.isEmpty() &&
        prompter_.ask(PromptTitle(), Translated(task_.confirmation), PromptButtons::OkCancel,
                      PromptIcon::Question) != PromptAnswer::Ok)
        return false;

    running_ = true;
    // No handshake may interleave with the task's frames and replies.
    tools_.PauseSupervision();
    controls_.setWindowEnabled(false);
    controls_.setOperationRunning(true);
    waitForm_ = new WaitForm(controls_.window());
    waitForm_->setText(Translated(task_.waitText));
    waitForm_->show();

    const bool done = tools_
                          .SendWithRetries(task_.frame(), AwaitedReply::Done, task_.replyTimeoutMs,
                                           task_.attempts)
                          .answered();
    // Deleted before the outcome message; the QPointer turns null, so waitForm() reports none.
    delete waitForm_.data();

    prompter_.tell(Translated(OperationPrompts::GlossPromptTitle),
                   Translated(done ? task_.doneMessage : task_.notDoneMessage));

    controls_.setOperationRunning(false);
    controls_.setWindowEnabled(true);
    // The owner is activated again after being disabled, so the focus returns to it.
    if (QWidget* owner = controls_.window())
        owner->activateWindow();
    tools_.ResumeSupervision();
    running_ = false;
    return done;
}
