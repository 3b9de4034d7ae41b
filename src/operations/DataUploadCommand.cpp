/*
 * Fills the table with the instrument's stored readings. Upload checks the port and any unsaved
 * changes, pauses the link supervision, empties the table and marks the main window busy.
 * ReadCount then asks for the record count under a wait window, and ReadRecords requests records
 * 1, 2, ... under a progress window until the instrument signals the end, a request goes
 * unanswered or the user cancels. This code only sends requests, moves the bar and reports the
 * outcome. running_ blocks re-entry; UploadCancelled is set by the progress window's cancel and
 * polled by the loop.
 */
#include "operations/DataUploadCommand.h"

#include "documents/DocumentState.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "operations/OperationPrompts.h"
#include "operations/UploadMessages.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "table/DataFileCommands.h"
#include "table/RecordIntake.h"
#include "windows/MainWindowControls.h"
#include "windows/ProcessForm.h"
#include "windows/ProgressStep.h"
#include "windows/WaitForm.h"

#include <QProgressBar>

namespace {
// ReadRecord refuses numbers above this without sending, so quint16 cannot wrap a request back to
// record 0.
constexpr int HighestRecordNumber = 0xFFFF; // 16 bits on the wire

// Deletes a window the command created, unless its owner took it along.
template <typename W> void discard(QPointer<W>& window) {
    // The QPointer is already null if the window was deleted elsewhere, which makes the delete a
    // no-op; clearing it makes the accessors report null at once.
    delete window.data();
    window = nullptr;
}
} // namespace

DataUploadCommand::DataUploadCommand(const TableOperationContext& context, Hooks hooks,
                                     QObject* parent)
    : QObject(parent), context_(context), hooks_(std::move(hooks)) {}

DataUploadCommand::~DataUploadCommand() {
    discard(waitForm_);
    discard(processForm_);
}

WaitForm* DataUploadCommand::waitForm() const {
    return waitForm_;
}

ProcessForm* DataUploadCommand::processForm() const {
    return processForm_;
}

void DataUploadCommand::Upload() {
    // The controls that start an upload are disabled while one runs; this
    // also covers a click that was queued before they were.
    if (running_)
        return;
    if (!OperationPrompts::CheckPortOpen(context_.tools, context_.prompter))
        return;
    if (!context_.dataFiles.AskToSaveChanges(SaveQuestion::BeforeUpload))
        return;

    running_ = true;
    // Supervision stays paused until the resume below, which is reached on every path past this
    // point, a failed or zero count included.
    context_.tools.PauseSupervision();
    // The table is emptied before the count is asked, so a failed or empty count still leaves an
    // empty table with no document kind.
    ClearTable(context_.table);
    context_.document.setKind(DocumentState::Kind::None);
    Q_EMIT tableCleared();
    setMainWindowBusy(true);

    if (const std::optional<int> stored = ReadCount())
        ReadRecords(*stored);

    setMainWindowBusy(false);
    context_.tools.ResumeSupervision();
    running_ = false;
}

// busy marks the operation running and disables the information frame; false restores both.
void DataUploadCommand::setMainWindowBusy(bool busy) {
    context_.controls.setOperationRunning(busy);
    context_.controls.setInfoFrameEnabled(!busy);
}

std::optional<int> DataUploadCommand::ReadCount() {
    waitForm_ = new WaitForm(context_.controls.window());
    waitForm_->setText(Translated(UploadMessages::Waiting));
    waitForm_->show();

    const RequestOutcome counted =
        context_.tools.SendWithRetries(UartFrame::CmdReadCount(), AwaitedReply::Count,
                                       ReplyTimeoutMs, Attempts, /*settleBeforeSend=*/true);
    // The wait window is gone before any message, whatever the outcome.
    discard(waitForm_);

    const RecordCount* stored = counted.replyAs<RecordCount>();
    // No count reply in the outcome (timeout, closed port) is told as a failed upload.
    if (!stored) {
        context_.prompter.tell(PromptTitle(), Translated(UploadMessages::Failed));
        return std::nullopt;
    }
    // With zero stored records nothing is requested and the table stays empty.
    if (stored->count == 0) {
        context_.prompter.tell(PromptTitle(), Translated(UploadMessages::NoData));
        return std::nullopt;
    }
    return stored->count;
}

void DataUploadCommand::ReadRecords(int storedCount) {
    processForm_ = new ProcessForm(context_.controls.window());
    connect(processForm_, &ProcessForm::cancelRequested, this,
            &DataUploadCommand::OnProcessFormClosed);
    processForm_->show();
    Q_EMIT recordPhaseStarted();

    // The stored count sets only the bar's increment; the loop never compares readRecordNumber_
    // with it.
    const int step = UploadProgress::ProgressStep(storedCount);
    int progress = 0;
    processForm_->ProgressBar1->setValue(progress);

    readRecordNumber_ = 1;
    UploadCancelled = false;

    // The end of the data is the instrument's acknowledgement of a request
    // without data; the stored count serves only for the bar's step.
    RecordResult result = RecordResult::Done;
    // With three records, requests 1 to 3 return Done and request 4 returns End: the counter ends
    // at 5 and the bar moves four times. NoAnswer or Cancelled leaves before the counter moves, so
    // it names the record that failed.
    while (!UploadCancelled) {
        result = ReadRecord(readRecordNumber_);
        if (result != RecordResult::Done && result != RecordResult::End)
            break;
        ++readRecordNumber_;
        progress = UploadProgress::advance(progress, step);
        // The window may be gone by now; the null QPointer then skips the update.
        if (processForm_)
            processForm_->ProgressBar1->setValue(progress);
        if (result == RecordResult::End)
            break;
    }

    // Chart and document kind are updated on every outcome, since the table may already hold the
    // records that arrived.
    if (hooks_.refreshChart)
        hooks_.refreshChart();
    context_.document.setKind(DocumentState::Kind::Untitled);

    // Cancellation wins over the last result, and the partial table is marked modified; a failure
    // leaves the modified flag as it was.
    if (UploadCancelled) {
        context_.prompter.tell(PromptTitle(), Translated(UploadMessages::Terminated));
        UploadCancelled = false;
        context_.document.setModified(true);
    } else if (result == RecordResult::End) {
        if (processForm_)
            processForm_->finish();
        context_.prompter.tell(PromptTitle(), Translated(UploadMessages::Succeeded));
        context_.document.setModified(true);
    } else {
        // The message appears while the bar still shows how far it got.
        context_.prompter.tell(PromptTitle(), Translated(UploadMessages::Failed));
    }
    // The window is then deleted on every path.
    if (processForm_)
        processForm_->finish();
    discard(processForm_);
}

DataUploadCommand::RecordResult DataUploadCommand::ReadRecord(int number) {
    if (number > HighestRecordNumber)
        return RecordResult::NoAnswer;
    const RequestOutcome outcome = context_.tools.SendWithRetries(
        UartFrame::CmdReadRecord(quint16(number)), AwaitedReply::Record, ReplyTimeoutMs, Attempts,
        /*settleBeforeSend=*/true);
    // Answered becomes End for the end-of-records acknowledgement and Done for any other reply.
    switch (outcome.end) {
    case RequestEnd::Answered:
        // The record's reading went to the table as it arrived.
        return outcome.replyAs<EndOfRecords>() ? RecordResult::End : RecordResult::Done;
    case RequestEnd::Cancelled:
        return RecordResult::Cancelled;
    case RequestEnd::TimedOut:
    case RequestEnd::PortClosed:
        break;
    }
    // A timeout or closed port counts as cancelled when the user cancelled meanwhile, so the user
    // is told of termination, not failure.
    return UploadCancelled ? RecordResult::Cancelled : RecordResult::NoAnswer;
}

void DataUploadCommand::OnProcessFormClosed() {
    // Ends a wait in progress at once, and with it the record loop.
    UploadCancelled = true;
    // The flag is set first so that a wait ended by this call is classed as cancelled in
    // ReadRecord.
    context_.tools.cancel();
}
