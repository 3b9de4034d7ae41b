#include "table/FrozenNumberColumn.h"

#include "table/GridViewLook.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

FrozenNumberColumn::FrozenNumberColumn(QTableView& body, int numberColumn)
    : QTableView(&body), numberColumn_(numberColumn) {
    setObjectName(QStringLiteral("FixedNumberColumn"));
    // One delegate paints the numbers alike in both views.
    GridViewLook::apply(*this, *body.model(), body.itemDelegate(),
                        body.verticalHeader()->defaultSectionSize());
    // One cursor for both views; it is the body that moves it.
    QItemSelectionModel* ownSelection = selectionModel();
    setSelectionModel(body.selectionModel());
    delete ownSelection;
    // The body decides when a cursor move scrolls; this view must not
    // scroll both on its own.
    setAutoScroll(false);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(body.verticalScrollMode());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrozenNumberColumn::headerClicked);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, body.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(body.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // The body can be scrolled to rows this view has not laid out yet (rows
    // just added, a new body): the value was cut to the old range then, and
    // is taken again once the range has grown.
    QScrollBar* bodyScroll = body.verticalScrollBar();
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this, bodyScroll] { verticalScrollBar()->setValue(bodyScroll->value()); });
    // A reset brings back every section of the view's header.
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenNumberColumn::showOnlyNumbers);

    showOnlyNumbers();
    body.viewport()->stackUnder(this);
    show();
}

void FrozenNumberColumn::showOnlyNumbers() {
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnHidden(c, c != numberColumn_);
}

void FrozenNumberColumn::place(const QRect& area, int width, int headerHeight) {
    setColumnWidth(numberColumn_, width);
    horizontalHeader()->setFixedHeight(headerHeight);
    setGeometry(area);
}

void FrozenNumberColumn::mousePressEvent(QMouseEvent* event) {
    Q_EMIT numberPressed(event->button(), indexAt(event->position().toPoint()),
                         event->globalPosition().toPoint());
}

// Presses are all the body takes from the numbers, as on its own cells; the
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
