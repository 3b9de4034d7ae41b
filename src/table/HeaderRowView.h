#pragma once

#include <QHeaderView>

// The grid's header row. It has the height the table gives it, so the
// header never measures its texts; it would otherwise do so after every
// new row.
class HeaderRowView : public QHeaderView {
public:
    explicit HeaderRowView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override { return {length(), height()}; }
};
