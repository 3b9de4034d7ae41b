#pragma once

#include <QObject>
#include <QString>

class MeasureGridView;

// The angle advice as the tool tip of each data row's "Name" cell. It sits
// on the grid's viewport and answers only tool-tip requests over a "Name"
// cell; every other event goes on to the grid untouched.
class AngleAdviceToolTip : public QObject {
    Q_OBJECT
public:
    // Lives as long as `grid` (its child).
    explicit AngleAdviceToolTip(MeasureGridView& grid);

    // The tool tip of grid row `row`'s "Name" cell; empty when the row is no
    // data row or has no 60° reading to go by.
    QString toolTipForRow(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MeasureGridView& grid_;
};
