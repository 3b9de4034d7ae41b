#include "table/GridViewLook.h"

#include <QHeaderView>
#include <QTableView>

namespace {
// The header row has the height the table gives it, so the header never
// measures its texts; it would otherwise do so after every new row.
class HeaderRowView : public QHeaderView {
public:
    explicit HeaderRowView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override { return {length(), height()}; }
};
} // namespace

namespace GridViewLook {

void apply(QTableView& view, QAbstractItemModel& model, QAbstractItemDelegate* delegate,
           int rowHeightPixels) {
    view.setHorizontalHeader(new HeaderRowView(&view));
    view.setModel(&model);
    view.setItemDelegate(delegate);

    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setSortingEnabled(false);
    view.setWordWrap(false);
    QPalette pal = view.palette();
    pal.setColor(QPalette::Base, Qt::white);
    view.setPalette(pal);

    // Rows of one height let the header keep no per-row sizes at all.
    QHeaderView* rows = view.verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeightPixels);

    QHeaderView* header = view.horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
}

} // namespace GridViewLook
