#pragma once

#include <QTableView>

// The grid's fixed "NO." column: a second view of column 0 alone, laid over
// the body's own column 0, so the row numbers stay in place while the body
// scrolls sideways. It shares the body's model, delegate and selection
// model, scrolls up and down with it and takes no focus. It knows nothing
// of the body beyond that: presses and header clicks leave it as signals,
// and the body places it.
class FrozenNumberColumn : public QTableView {
    Q_OBJECT
public:
    FrozenNumberColumn(QTableView& body, int numberColumn);

    // Lays the column over `area` of the body, its one section `width`
    // wide under a header `headerHeight` tall.
    void place(const QRect& area, int width, int headerHeight);

Q_SIGNALS:
    // A mouse button went down on a number; `index` is invalid below the rows.
    void numberPressed(Qt::MouseButton button, const QModelIndex& index, const QPoint& globalPos);
    void headerClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showOnlyNumbers();

    const int numberColumn_;
};
