#pragma once

#include <QObject>
#include <QPoint>

class QScrollBar;

// The mouse wheel on the chart's scroll bar: while the scroll bar has the
// keyboard focus, exactly one notch with no mouse button and no modifier
// key moves the chart by one row; anything else does nothing.
namespace ChartWheel {
// +1: one notch towards the user (one row on); -1: one notch away from the
// user (one row back); 0: not a wheel step of the chart.
int RowStep(const QPoint& angleDelta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Moves `scroll` by `step` rows, never past its ends.
void Apply(QScrollBar& scroll, int step);
} // namespace ChartWheel

// Installed on the scroll bar and on the chart area: wheel events over
// either go to the chart while the scroll bar has the focus. The scroll
// bar's own wheel handling (three rows a notch, even without the focus) is
// replaced. It also makes the Left and Right arrow keys move the scroll bar
// the way they point: Qt's scroll bars invert their controls for the wheel,
// which turns a horizontal bar's Left and Right round.
class ChartWheelFilter : public QObject {
    Q_OBJECT
public:
    ChartWheelFilter(QScrollBar& scroll, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollBar& scroll_;
};
