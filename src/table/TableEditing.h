#pragma once

#include "table/HeaderSortGuard.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class DocumentState;
class MeasureGridView;
class MeasureTable;
class Prompter;
class QMenu;
class SearchForm;
class TextCodePage;
class Tolerance;

// What the user does to the table by hand: selecting and ticking rows, the
// row context menu (rename, delete, standard sample), "Select All",
// "Delete Selected Information", sorting by a header click and the find
// window (Ctrl+F in the grid).
//
// It listens to the grid itself (presses, header sorts, Ctrl+F); the
// commands of the main window's controls are the public functions below.
// Every change except selecting, ticking, searching and sorting marks the
// document changed; every change of the rows refreshes the chart.
class TableEditing : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Rebuilds the trend chart from the table.
        std::function<void()> refreshChart;
        // The user selected data row `row` (above 25): the chart shows it first
        // when its scroll bar reaches that far.
        std::function<void(int row)> followRowInChart;
        // Unticks the "Select All" box (Check1) without a click of its own.
        std::function<void()> untickSelectAll;
        // Disables and enables the main window around a bulk deletion.
        std::function<void(bool enabled)> setMainWindowEnabled;
        // A data row's name was changed in the Rename dialog.
        std::function<void(const QString& oldName, const QString& newName)> rowRenamed;
        // Rows named `names` are about to be deleted: the reason, when one is
        // required (empty when none is), or nothing when the user gave none
        // and nothing may be deleted.
        std::function<std::optional<QString>(const QStringList& names)> reasonForDeletion;
        // The rows named were deleted for `reason`; `standardRemoved` when the
        // standard sample was among them.
        std::function<void(const QStringList& names, bool standardRemoved, const QString& reason)>
            rowsDeleted;
    };

    // `contextMenu` is the menu "Mouse Right Button" (Rename, Delete, Set As
    // Standard Sample); its entries are wired to Rename, DeleteCurrentRow and
    // SetCurrentRowAsStandard by the window's owner. The dialogs are owned by
    // the grid's window.
    TableEditing(MeasureTable& table, MeasureGridView& grid, DocumentState& document,
                 Tolerance& tolerance, Prompter& prompter, const TextCodePage& codePage,
                 QMenu* contextMenu, Hooks hooks = {}, QObject* parent = nullptr);
    ~TableEditing() override;

    // A mouse button went down in the grid's body at (row, column); the
    // grid has already moved its cursor for a left click.
    void OnCellPressed(Qt::MouseButton button, int row, int column, const QPoint& globalPos);

    // "Select All" (Check1) was clicked and is now `ticked`.
    void SelectAll(bool ticked);
    // "Delete Selected Information".
    void DeleteSelected();
    // The context menu's entries, on the current row.
    void Rename();
    void DeleteCurrentRow();
    void SetCurrentRowAsStandard();
    // Ctrl+F: the find window, not modal; brought to the front when open.
    void ShowSearch();
    SearchForm* searchForm() const { return search_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> reasonFor(const QStringList& names) const;
    bool isStandardSample(int row) const;
    void OnBeforeSort(int column, bool* cancel);
    void OnAfterSort(int column);
    void refreshChart();
    void setMainWindowEnabled(bool enabled);
    QWidget* dialogOwner() const;

    MeasureTable& table_;
    MeasureGridView& grid_;
    DocumentState& document_;
    Tolerance& tolerance_;
    Prompter& prompter_;
    const TextCodePage& codePage_;
    QPointer<QMenu> contextMenu_;
    Hooks hooks_;
    HeaderSortGuard sortGuard_;
    QPointer<SearchForm> search_;
};
