#pragma once

#include <QTableView>

class FrozenNumberColumn;
class MeasureTable;

// The grid DataVSFlexGrid: shows the measurement table, its header row as
// the horizontal header, with the table's widths, heights, colours, fonts
// and check boxes. The cursor is the table's current cell; the view follows
// it and reports the user's moves back.
class MeasureGridView : public QTableView {
    Q_OBJECT
public:
    explicit MeasureGridView(MeasureTable& table, QWidget* parent = nullptr);

    MeasureTable& table() const { return table_; }
    // Grid row and column under a point of the viewport; -1 when none.
    int gridRowAt(const QPoint& viewportPos) const;
    int gridColumnAt(const QPoint& viewportPos) const;

    // Column 0 is always in sight, so only the rows scroll to it; any other
    // cell scrolls clear of it.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // A mouse button went down on the body. For the left button the cursor
    // has already moved to the cell; a right click leaves it where it was.
    void cellPressed(Qt::MouseButton button, int row, int column, const QPoint& globalPos);
    // A header click asks to sort by `column`; a handler may cancel.
    void beforeSort(int column, bool* cancel);
    void afterSort(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Also after every resize.
    void updateGeometries() override;

private:
    // A press on the fixed "NO." column, which lies over the grid's own
    // column 0: handled as a press there. `index` is invalid below the rows.
    void pressNumberCell(Qt::MouseButton button, const QModelIndex& index, const QPoint& globalPos);
    void placeNumberColumn();
    void applyColumnWidths();
    // The "NO." column's width in pixels: as laid out, or wider where the
    // largest row number would not fit in it.
    int numberColumnPixels() const;
    // Lays out the columns again once the largest row number has more or
    // fewer digits than before.
    void followNumberDigits();
    void applyRowHeights(int firstRow, int lastRow);
    void applyRowHeight(int row, int twips);
    void followTableCursor();
    void showCell(int row, int column);
    void sortByHeader(int column);

    MeasureTable& table_;
    FrozenNumberColumn* numberColumn_ = nullptr;
    bool userMovesCursor_ = false;
    int numberDigits_ = 0; // of the largest row number, when the columns were laid out
    int lastSortColumn_ = -1;
    Qt::SortOrder lastSortOrder_ = Qt::AscendingOrder;
};
