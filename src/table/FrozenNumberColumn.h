#pragma once

#include <QTableView>

class MeasureGridView;

// The grid's fixed "NO." column: a view of column 0 alone, laid over the
// grid's own column 0, so the row numbers stay in place while the body
// scrolls sideways. It scrolls up and down with the grid, takes no focus
// and hands every mouse press on it to the grid as a press on column 0.
class FrozenNumberColumn : public QTableView {
    Q_OBJECT
public:
    explicit FrozenNumberColumn(MeasureGridView& grid);

    // Places the column over the grid's column 0 with the grid's sizes.
    void followGrid();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showOnlyNumbers();

    MeasureGridView& grid_;
};
