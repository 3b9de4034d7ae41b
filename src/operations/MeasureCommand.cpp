/*
 * Opens the measurement dialog from the menu, asking first what to do with a table that already
 * belongs to a document. With no document, the document is marked untitled and the measurement
 * dialog opens at once. Otherwise the main window is disabled and the selection dialog shows. Its
 * "new file" choice clears the table after the save question, and its "add" choice keeps the
 * table. Both choices then open the measurement dialog and close the selection, whose closed
 * signal enables the main window again.
 */
#include "operations/MeasureCommand.h"

#include "documents/DocumentState.h"
#include "operations/MeasureForm.h"
#include "operations/MeasureSelectForm.h"
#include "table/DataFileCommands.h"
#include "table/RecordIntake.h"
#include "windows/MainWindowControls.h"

MeasureCommand::MeasureCommand(const TableOperationContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

MeasureCommand::~MeasureCommand() {
    // The selection dialog has no parent to take it along.
    delete selectForm_.data();
}

MeasureForm* MeasureCommand::measureForm() const {
    // A closed measurement dialog may still exist while its single measurement waits, so the
    // closed flag is tested as well as the pointer.
    return measureForm_ && !measureForm_->isClosed() ? measureForm_.data() : nullptr;
}

MeasureSelectForm* MeasureCommand::selectForm() const {
    // The selection dialog deletes itself on close, so the pointer can still be set between
    // closing and deletion; visibility decides.
    return selectForm_ && selectForm_->isVisible() ? selectForm_.data() : nullptr;
}

void MeasureCommand::Menu_Measure() {
    // The menu is disabled while either dialog is open; a queued click
    // brings the open one to the front.
    if (MeasureForm* open = measureForm()) {
        open->raise();
        open->activateWindow();
        return;
    }
    if (MeasureSelectForm* open = selectForm()) {
        open->raise();
        open->activateWindow();
        return;
    }

    if (context_.document.kind() == DocumentState::Kind::None) {
        context_.document.setKind(DocumentState::Kind::Untitled);
        showMeasureForm();
        return;
    }
    // Enabled again only through OnSelectFormClosed, which every way of closing the selection
    // reaches through done.
    context_.controls.setWindowEnabled(false);
    selectForm_ = new MeasureSelectForm(context_.controls.window());
    selectForm_->setAttribute(Qt::WA_DeleteOnClose);
    connect(selectForm_, &MeasureSelectForm::newFileChosen, this, &MeasureCommand::OnNewFileChosen);
    connect(selectForm_, &MeasureSelectForm::addChosen, this, &MeasureCommand::OnAddChosen);
    connect(selectForm_, &MeasureSelectForm::closed, this, &MeasureCommand::OnSelectFormClosed);
    selectForm_->show();
}

void MeasureCommand::showMeasureForm() {
    measureForm_ = new MeasureForm(context_.tools, context_.prompter, context_.controls,
                                   context_.controls.window());
    measureForm_->show();
}

void MeasureCommand::OnNewFileChosen() {
    // Cancel at the question (or a save that did not happen) keeps the
    // table and leaves the selection open.
    if (!context_.dataFiles.AskToSaveChanges(SaveQuestion::BeforeNewMeasureFile))
        return;
    ClearTable(context_.table);
    context_.document.setKind(DocumentState::Kind::Untitled);
    Q_EMIT tableCleared();
    showMeasureForm();
    if (selectForm_)
        selectForm_->close();
}

void MeasureCommand::OnAddChosen() {
    showMeasureForm();
    if (selectForm_)
        selectForm_->close();
}

void MeasureCommand::OnSelectFormClosed() {
    context_.controls.setWindowEnabled(true);
}
