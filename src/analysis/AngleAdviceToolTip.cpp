/*
 * Shows each data row's angle advice as a tool tip over the grid's Name column. The constructor
 * makes the object a child of the grid and filters the grid's viewport. eventFilter maps the help
 * event's position to a cell and asks toolTipForRow for the text.
 */
#include "analysis/AngleAdviceToolTip.h"

#include "analysis/AngleAdvice.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace MeasureColumns;

AngleAdviceToolTip::AngleAdviceToolTip(MeasureGridView& grid) : QObject(&grid), grid_(grid) {
    grid_.viewport()->installEventFilter(this);
}

QString AngleAdviceToolTip::toolTipForRow(int row) const {
    const MeasureTable& table = grid_.table();
    if (!table.isDataRow(row))
        return {};
    const auto advice = RowAngleAdvice(table.text(row, Value20), table.text(row, Value60),
                                       table.text(row, Value85));
    return advice ? advice->reason : QString();
}

bool AngleAdviceToolTip::eventFilter(QObject* watched, QEvent* event) {
    // Other events, and events for any other object, go to the base filter.
    if (event->type() != QEvent::ToolTip || watched != grid_.viewport())
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Returning false leaves tool tips over other columns to the grid.
    if (grid_.gridColumnAt(help->pos()) != Name)
        return false;
    const QString text = toolTipForRow(grid_.gridRowAt(help->pos()));
    // With no advice, any shown tip is hidden and the event is consumed, so no tip stays up.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), text, grid_.viewport());
    return true;
}
