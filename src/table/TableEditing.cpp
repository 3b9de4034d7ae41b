/*
 * Connects the grid's presses, header sorts and Ctrl+F to table changes, and carries out the main
 * window's row commands. Each command works through the RowSelection, RowDeletion and
 * ToleranceEvaluation helpers, then reports to the owner through the optional Hooks, each checked
 * for being set before it is called. A deletion runs in a fixed order: a check that there is
 * something to delete, confirmation, collecting the names, asking for a reason, deleting, telling
 * the hooks, refreshing the chart, and marking the document modified. Each header sort is
 * bracketed by sortGuard_, which may refuse it in OnBeforeSort and is finished in OnAfterSort.
 */
#include "table/TableEditing.h"

#include "documents/DocumentState.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RenameForm.h"
#include "table/RowDeletion.h"
#include "table/RowSelection.h"
#include "table/SearchForm.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QKeyEvent>
#include <QMenu>

using namespace MeasureColumns;

namespace {
// Rows up to this one are always in the chart's first window.
constexpr int LastRowOfFirstChartWindow = 25;
} // namespace

TableEditing::TableEditing(MeasureTable& table, MeasureGridView& grid, DocumentState& document,
                           Tolerance& tolerance, Prompter& prompter, const TextCodePage& codePage,
                           QMenu* contextMenu, Hooks hooks, QObject* parent)
    : QObject(parent), table_(table), grid_(grid), document_(document), tolerance_(tolerance),
      prompter_(prompter), codePage_(codePage), contextMenu_(contextMenu),
      hooks_(std::move(hooks)) {
    connect(&grid_, &MeasureGridView::cellPressed, this, &TableEditing::OnCellPressed);
    connect(&grid_, &MeasureGridView::beforeSort, this, &TableEditing::OnBeforeSort);
    connect(&grid_, &MeasureGridView::afterSort, this, &TableEditing::OnAfterSort);
    // The filter catches Ctrl+F in the grid.
    grid_.installEventFilter(this);
}

TableEditing::~TableEditing() {
    // The find window works on the table through this object's references.
    delete search_.data();
}

QWidget* TableEditing::dialogOwner() const {
    return grid_.window();
}

void TableEditing::refreshChart() {
    if (hooks_.refreshChart)
        hooks_.refreshChart();
}

void TableEditing::setMainWindowEnabled(bool enabled) {
    if (hooks_.setMainWindowEnabled)
        hooks_.setMainWindowEnabled(enabled);
}

void TableEditing::OnCellPressed(Qt::MouseButton button, int row, int column,
                                 const QPoint& globalPos) {
    if (button == Qt::RightButton) {
        // Only on the row selected before, and not on "NO." or " SEL".
        if (row >= 1 && row == table_.currentRow() && column > Sel && table_.isDataRow(row) &&
            contextMenu_)
            contextMenu_->popup(globalPos);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const MeasureTable::ChangeBatch batch(table_);
    // Clicking " SEL" toggles the tick, and ToggleTick ignores rows without data.
    if (column == Sel && row >= 1)
        ToggleTick(table_, row);
    // Read after the grid has moved its cursor, so the highlight follows the click.
    const int current = table_.currentRow();
    HighlightRow(table_, current);
    // Only rows past the chart's first window are passed to the chart to follow.
    if (table_.isDataRow(current) && current > LastRowOfFirstChartWindow && hooks_.followRowInChart)
        hooks_.followRowInChart(current);
}

void TableEditing::SelectAll(bool ticked) {
    TickAllDataRows(table_, ticked);
}

void TableEditing::DeleteSelected() {
    // Without a ticked row, the user gets a message and is not asked to confirm.
    if (!HasTickedRow(table_)) {
        prompter_.tell(PromptTitle(), tr("    No selected content!    "));
        return;
    }
    if (prompter_.ask(PromptTitle(), tr("Delete the selected data?"), PromptButtons::YesNo,
                      PromptIcon::Question) != PromptAnswer::Yes)
        return;
    // Names and the standard flag are gathered before the deletion, while the rows still exist.
    // The loop ends at the first row without data.
    QStringList names;
    bool standardAmong = false;
    for (int r = 1; table_.isDataRow(r); ++r) {
        if (table_.check(r, Sel) == CellCheck::Ticked) {
            names << table_.text(r, Name);
            standardAmong = standardAmong || isStandardSample(r);
        }
    }
    // No reason cancels everything, even after the user confirmed, and the table is left
    // untouched.
    const std::optional<QString> reason = reasonFor(names);
    if (!reason)
        return;
    // The window is disabled only while the rows are removed.
    setMainWindowEnabled(false);
    DeleteTickedRows(table_);
    setMainWindowEnabled(true);
    if (hooks_.rowsDeleted)
        hooks_.rowsDeleted(names, standardAmong, *reason);
    if (hooks_.untickSelectAll)
        hooks_.untickSelectAll();
    // Unticking the box by program is a click of its own: every row is unticked.
    SelectAll(false);
    refreshChart();
    document_.setModified(true);
}

std::optional<QString> TableEditing::reasonFor(const QStringList& names) const {
    // Without the hook no reason is required: an empty one lets the deletion go ahead.
    if (!hooks_.reasonForDeletion)
        return QString();
    return hooks_.reasonForDeletion(names);
}

bool TableEditing::isStandardSample(int row) const {
    // The same "TYPE" mark in "Sort" that RowDeletion tests.
    return table_.text(row, Sort) == QLatin1String("TYPE");
}

void TableEditing::Rename() {
    const int row = table_.currentRow();
    if (!table_.isDataRow(row))
        return;
    // Compared with the name after exec(), so rowRenamed fires only when a save actually changed
    // the name; cancelling or saving the same name reports nothing.
    const QString oldName = table_.text(row, Name);
    RenameForm dialog(table_, row, document_, prompter_, codePage_, dialogOwner());
    dialog.exec();
    const QString newName = table_.text(row, Name);
    if (newName != oldName && hooks_.rowRenamed)
        hooks_.rowRenamed(oldName, newName);
}

void TableEditing::DeleteCurrentRow() {
    const int row = table_.currentRow();
    if (!table_.isDataRow(row))
        return;
    if (prompter_.ask(PromptTitle(), tr("Make sure you want to delete this data?"),
                      PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return;
    // Captured before the removal shifts the rows up.
    const QStringList names{table_.text(row, Name)};
    const bool standard = isStandardSample(row);
    const std::optional<QString> reason = reasonFor(names);
    if (!reason)
        return;
    DeleteDataRow(table_, row);
    if (hooks_.rowsDeleted)
        hooks_.rowsDeleted(names, standard, *reason);
    refreshChart();
    document_.setModified(true);
}

void TableEditing::SetCurrentRowAsStandard() {
    // The document is marked changed only when SetStandardSample reports success.
    if (SetStandardSample(table_, table_.currentRow(), tolerance_.text()))
        document_.setModified(true);
}

void TableEditing::ShowSearch() {
    // Null when no window is open or the last one closed and deleted itself, so a new window, with
    // a fresh search, is made.
    if (!search_) {
        search_ = new SearchForm(table_, prompter_, dialogOwner());
        search_->setAttribute(Qt::WA_DeleteOnClose);
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
}

bool TableEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Exactly Ctrl+F, with the keypad flag ignored; Ctrl+Shift+F goes on to the grid.
        if (key->key() == Qt::Key_F &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            ShowSearch();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TableEditing::OnBeforeSort(int column, bool* cancel) {
    // The refusal is passed back through the grid's out-parameter.
    if (!sortGuard_.prepare(table_, column))
        *cancel = true;
}

void TableEditing::OnAfterSort(int) {
    sortGuard_.finish(table_);
    // The row order has changed, so the chart is rebuilt.
    refreshChart();
}
