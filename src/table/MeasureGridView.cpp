/*
 * Shows a MeasureTable as a QTableView whose cursor mirrors the table's current cell. The table's
 * signals drive the column widths, row heights and cursor here, and only cursor moves the user
 * makes with mouse or keys, marked by userMovesCursor_, are sent back through setCurrentCell. A
 * FrozenNumberColumn lies over column 0 and shares this view's selection model; its presses and
 * header clicks are routed into the same paths as the grid's own. The number column widens with
 * the digit count of the largest row number. Header clicks sort the body, alternating ascending
 * and descending on the same column, and beforeSort handlers may cancel.
 */
#include "table/MeasureGridView.h"

#include "platform/Twips.h"
#include "table/FrozenNumberColumn.h"
#include "table/GridViewLook.h"
#include "table/MeasureTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

using namespace MeasureColumns;

namespace {
// Paints the "NO." column as the grid's fixed column and centres the check
// boxes of the " SEL" column.
class MeasureCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Column 0 gets the palette's button colour, so the fixed column looks like a header; the
    // frozen column paints with this same delegate.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == No)
            option->backgroundBrush = option->palette.button();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        paintCell(painter, option, index);
        // The cursor stays visible when another window (the find window)
        // has the focus: a search hit must be seen where it is.
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // The frame uses the Active highlight colour, so it looks the same when the window is
        // inactive; the number column never gets it.
        if (view && index == view->currentIndex() && index.column() != No) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        // Every column but " SEL", and " SEL" cells without a check state, keep the default
        // painting.
        if (index.column() != Sel || !index.data(Qt::CheckStateRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The item is drawn without its indicator; the box is then drawn alone, centred in the
        // cell instead of at the item's left.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QStyleOptionViewItem box = option;
        // The box is never taller than the row less 2 pixels; e.g. a 16-pixel indicator in a
        // 12-pixel row shrinks to 10.
        const int side = std::min({style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget),
                                   style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget),
                                   option.rect.height() - 2});
        box.rect = QRect(0, 0, side, side);
        box.rect.moveCenter(option.rect.center());
        // Only the enabled state is carried over, so hover or selection of the cell leaves the
        // box's look unchanged.
        box.state = (option.state & QStyle::State_Enabled) |
                    (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                           : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }
};
} // namespace

MeasureGridView::MeasureGridView(MeasureTable& table, QWidget* parent)
    : QTableView(parent), table_(table) {
    setObjectName(QStringLiteral("DataVSFlexGrid"));
    setAccessibleName(tr("Measurement table"));
    // The delegate has this view as parent; the frozen column paints with it too.
    GridViewLook::apply(*this, table_, new MeasureCellDelegate(this),
                        Twips::toPixels(AppendedRowHeightTwips, logicalDpiY()));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &MeasureGridView::sortByHeader);
    // Made after apply, so the frozen column copies a view that already has its model, delegate
    // and row height.
    numberColumn_ = new FrozenNumberColumn(*this, No);
    connect(numberColumn_, &FrozenNumberColumn::numberPressed, this,
            &MeasureGridView::pressNumberCell);
    connect(numberColumn_, &FrozenNumberColumn::headerClicked, this,
            &MeasureGridView::sortByHeader);

    connect(&table_, &MeasureTable::columnWidthChanged, this, [this] { applyColumnWidths(); });
    connect(&table_, &MeasureTable::rowHeightChanged, this, &MeasureGridView::applyRowHeight);
    connect(&table_, &MeasureTable::currentCellChanged, this, &MeasureGridView::followTableCursor);
    connect(&table_, &MeasureTable::showCellRequested, this, &MeasureGridView::showCell);
    connect(&table_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Only the new rows get their heights; model rows map to grid rows through
                // gridRow.
                applyRowHeights(MeasureTable::gridRow(table_.index(first, 0)),
                                MeasureTable::gridRow(table_.index(last, 0)));
                followNumberDigits();
            });
    // A reset forgets the sizes of the sections; the view's own moves of
    // its cursor during a change are undone by following the table again.
    connect(&table_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        applyRowHeights(0, table_.rows() - 1);
        followTableCursor();
    });
    connect(&table_, &QAbstractItemModel::rowsRemoved, this, [this] {
        followTableCursor();
        followNumberDigits();
    });
    connect(&table_, &QAbstractItemModel::layoutChanged, this, &MeasureGridView::followTableCursor);

    applyColumnWidths();
    applyRowHeights(0, table_.rows() - 1);
    followTableCursor();
}

int MeasureGridView::gridRowAt(const QPoint& viewportPos) const {
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? MeasureTable::gridRow(index) : -1;
}

int MeasureGridView::gridColumnAt(const QPoint& viewportPos) const {
    return columnAt(viewportPos.x());
}

namespace {
// The digits of the largest row number the table holds.
int largestNumberDigits(const MeasureTable& table) {
    // At least 1, so a table with no body rows still counts one digit; e.g. 101 rows give 100 body
    // rows and 3 digits.
    return int(QString::number(std::max(table.rows() - 1, 1)).size());
}
} // namespace

void MeasureGridView::applyColumnWidths() {
    for (int c = 0; c < Count; ++c)
        setColumnWidth(c, Twips::toPixels(table_.columnWidthTwips(c), logicalDpiX()));
    // Stored here so followNumberDigits lays the columns out again only when the count changes.
    numberDigits_ = largestNumberDigits(table_);
    setColumnWidth(No, numberColumnPixels());
    placeNumberColumn();
}

int MeasureGridView::numberColumnPixels() const {
    const int laidOut = Twips::toPixels(table_.columnWidthTwips(No), logicalDpiX());
    // A row number cut to "99..." tells the user nothing, so a table of
    // many rows gets a column as wide as its widest number.
    int widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, fontMetrics().horizontalAdvance(QLatin1Char(digit)));
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // E.g. 3 digits of 7 pixels with a focus margin of 2 (textMargin 3) need 3*7 + 2*3 + 1 = 28
    // pixels.
    const int needed = numberDigits_ * widestDigit + 2 * textMargin + 1; // + the grid line
    return std::max(laidOut, needed);
}

void MeasureGridView::followNumberDigits() {
    if (largestNumberDigits(table_) != numberDigits_)
        applyColumnWidths();
}

// Sections start at the uniform height, so only rows of another height cost
// a resize.
void MeasureGridView::applyRowHeights(int firstRow, int lastRow) {
    // Rows before 0 or past the table's end are skipped, so the range may be given loosely.
    for (int r = std::max(firstRow, 0); r <= lastRow && r < table_.rows(); ++r)
        applyRowHeight(r, table_.rowHeightTwips(r));
}

void MeasureGridView::applyRowHeight(int row, int twips) {
    const int pixels = Twips::toPixels(twips, logicalDpiY());
    // Row 0 is the horizontal header, not a model row: its height sets the header, and the frozen
    // column is placed again to match.
    if (row == 0) {
        horizontalHeader()->setFixedHeight(pixels);
        placeNumberColumn();
        return;
    }
    const QModelIndex index = table_.modelIndex(row, 0);
    // Both views are resized together so the frozen column's rows stay level with the body's.
    if (index.isValid() && rowHeight(index.row()) != pixels) {
        setRowHeight(index.row(), pixels);
        numberColumn_->setRowHeight(index.row(), pixels);
    }
}

void MeasureGridView::followTableCursor() {
    const QModelIndex target = table_.modelIndex(table_.currentRow(), table_.currentColumn());
    if (target == currentIndex())
        return;
    // The flag is cleared while the view moves itself, so currentChanged does not send this move
    // back to the table; it is restored afterwards for a move nested inside a user action.
    const bool wasUserMove = std::exchange(userMovesCursor_, false);
    // Moving the cursor does not scroll; the table asks for that itself.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    // The header row has no Qt cell: the view then has no current cell.
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
    userMovesCursor_ = wasUserMove;
}

void MeasureGridView::showCell(int row, int column) {
    const QModelIndex index = table_.modelIndex(row, column);
    if (index.isValid()) {
        scrollTo(index, QAbstractItemView::EnsureVisible);
    } else if (row == 0 && table_.rows() > 1) {
        scrollTo(table_.modelIndex(1, column), QAbstractItemView::EnsureVisible);
    }
}

void MeasureGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* sideways = horizontalScrollBar();
    // Kept so that a move to column 0, which is always in sight, does not scroll sideways.
    const int before = sideways->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    if (index.column() == No) {
        sideways->setValue(before);
        return;
    }
    // How much of the cell lies under the overlay; e.g. a 40-pixel number column over a cell
    // starting at x=25 scrolls back 15 pixels, so the cell starts at 40.
    const int underFixedColumn = columnWidth(No) - columnViewportPosition(index.column());
    if (underFixedColumn > 0)
        sideways->setValue(sideways->value() - underFixedColumn);
}

void MeasureGridView::updateGeometries() {
    QTableView::updateGeometries();
    // numberColumn_ stays null until the constructor has created it.
    if (numberColumn_)
        placeNumberColumn();
}

void MeasureGridView::placeNumberColumn() {
    const int frame = frameWidth();
    const int header = horizontalHeader()->height();
    // The overlay covers the header and the viewport inside the frame; its scroll value is copied
    // because its range may just have changed.
    numberColumn_->place(QRect(frame, frame, columnWidth(No), header + viewport()->height()),
                         columnWidth(No), header);
    numberColumn_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void MeasureGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only moves made while userMovesCursor_ is set reach the table; a move to an invalid index is
    // not reported.
    if (userMovesCursor_ && current.isValid())
        table_.setCurrentCell(MeasureTable::gridRow(current), current.column());
}

void MeasureGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = gridRowAt(pos);
    const int column = gridColumnAt(pos);
    // A right click does not move the cursor.
    if (event->button() != Qt::RightButton) {
        // The flag is set only around the base handler, the step where a press moves the cursor.
        userMovesCursor_ = true;
        QTableView::mousePressEvent(event);
        userMovesCursor_ = false;
    }
    Q_EMIT cellPressed(event->button(), row, column, event->globalPosition().toPoint());
}

void MeasureGridView::pressNumberCell(Qt::MouseButton button, const QModelIndex& index,
                                      const QPoint& globalPos) {
    // The frozen column takes no focus, so the grid takes it, as a click on its own cell would
    // give it.
    setFocus(Qt::MouseFocusReason);
    if (button != Qt::RightButton && index.isValid()) {
        userMovesCursor_ = true;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        userMovesCursor_ = false;
    }
    // The row is -1 below the last row, as gridRowAt gives for the body.
    Q_EMIT cellPressed(button, index.isValid() ? MeasureTable::gridRow(index) : -1, No, globalPos);
}

void MeasureGridView::keyPressEvent(QKeyEvent* event) {
    userMovesCursor_ = true;
    QTableView::keyPressEvent(event);
    userMovesCursor_ = false;
}

void MeasureGridView::sortByHeader(int column) {
    bool cancel = false;
    Q_EMIT beforeSort(column, &cancel);
    if (cancel)
        return;
    // A second click on the same column reverses the order: column 3 sorts ascending, then
    // descending, then ascending again; a click on any other column starts ascending.
    const Qt::SortOrder order = column == lastSortColumn_ && lastSortOrder_ == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    table_.sortBody(column, order);
    lastSortColumn_ = column;
    lastSortOrder_ = order;
    // afterSort is emitted only when no handler cancelled the sort.
    Q_EMIT afterSort(column);
}
