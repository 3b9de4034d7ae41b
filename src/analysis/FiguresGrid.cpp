#include "analysis/FiguresGrid.h"

#include <QHeaderView>
#include <QTableWidget>

void SetUpFiguresGrid(QTableWidget& grid) {
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid.setTabKeyNavigation(false);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines as tall as the text needs, not the style's roomy default: the
    // window then fits a laptop's screen.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 8);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid.setItem(r, c, item);
        }
    // Exactly as tall as its lines: every figure in sight, no empty band.
    // Set outright: a scroll area's size hint is capped at a few dozen
    // lines of text, which cut off the last lines here.
    grid.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid.setFixedHeight(grid.horizontalHeader()->sizeHint().height() +
                        grid.verticalHeader()->length() + 2 * grid.frameWidth());
}
