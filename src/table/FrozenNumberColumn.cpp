#include "table/FrozenNumberColumn.h"

#include "table/GridViewLook.h"
#include "table/MeasureColumns.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

FrozenNumberColumn::FrozenNumberColumn(MeasureGridView& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(QStringLiteral("FixedNumberColumn"));
    // One delegate paints column 0 alike in both views.
    GridViewLook::apply(*this, *grid.model(), grid.itemDelegate(),
                        grid.verticalHeader()->defaultSectionSize());
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grid.verticalScrollMode());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, &grid, &MeasureGridView::pressHeader);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // A reset brings back every section of the view's header.
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenNumberColumn::showOnlyNumbers);

    showOnlyNumbers();
    grid.viewport()->stackUnder(this);
    show();
}

void FrozenNumberColumn::showOnlyNumbers() {
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnHidden(c, c != MeasureColumns::No);
}

void FrozenNumberColumn::followGrid() {
    setColumnWidth(MeasureColumns::No, grid_.columnWidth(MeasureColumns::No));
    horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
    const int frame = grid_.frameWidth();
    setGeometry(frame, frame, grid_.columnWidth(MeasureColumns::No),
                grid_.horizontalHeader()->height() + grid_.viewport()->height());
    verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
}

void FrozenNumberColumn::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    grid_.setFocus(Qt::MouseFocusReason);
    grid_.pressNumberCell(event->button(), index, event->globalPosition().toPoint());
}

// Presses are all the grid takes from its cells, as on its own cells; the
// rest of a click must not move this view's own cursor or scroll it.
void FrozenNumberColumn::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void FrozenNumberColumn::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void FrozenNumberColumn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
