#pragma once

class QAbstractItemDelegate;
class QAbstractItemModel;
class QTableView;

// What the grid and its fixed "NO." column have in common: the table's
// header row as the horizontal header, of the height the table gives it;
// cells not edited in place and no selection of the view's own (the
// table's highlight is its backgrounds); a white body; rows of one
// default height and no row header.
namespace GridViewLook {
void apply(QTableView& view, QAbstractItemModel& model, QAbstractItemDelegate* delegate,
           int rowHeightPixels);
} // namespace GridViewLook
