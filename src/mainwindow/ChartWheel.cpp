/*
 * Turns single wheel notches and the Left and Right keys into one-row moves of the chart's scroll
 * bar. RowStep classifies a wheel event, Apply moves the bar within its range, and the filter
 * routes the events of the scroll bar and the chart area to them.
 */
#include "mainwindow/ChartWheel.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace ChartWheel {

namespace {
constexpr int OneNotch = 120; // QWheelEvent's angle delta of one notch, in 1/8 degree
} // namespace

int RowStep(const QPoint& angleDelta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // Any pressed button, any modifier, or any horizontal component gives 0. So does any vertical
    // delta other than exactly one notch, such as 60 or 240.
    if (buttons != Qt::NoButton || modifiers != Qt::NoModifier || angleDelta.x() != 0)
        return 0;
    if (angleDelta.y() == -OneNotch)
        return 1;
    if (angleDelta.y() == OneNotch)
        return -1;
    return 0;
}

void Apply(QScrollBar& scroll, int step) {
    const int p = scroll.value();
    // Forward moves only while p + 1 is within the maximum. Backward clamps at 0.
    if (step > 0 && scroll.maximum() >= p + 1)
        scroll.setValue(p + 1);
    else if (step < 0)
        scroll.setValue(std::max(0, p - 1));
}

} // namespace ChartWheel

ChartWheelFilter::ChartWheelFilter(QScrollBar& scroll, QObject* parent)
    : QObject(parent), scroll_(scroll) {}

bool ChartWheelFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == &scroll_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier alone is accepted because arrow keys on the numeric keypad carry it.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        const bool leftToRight = scroll_.layoutDirection() == Qt::LeftToRight;
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) {
            // In a right-to-left layout Left moves forward and Right moves back.
            const bool forward = (key->key() == Qt::Key_Right) == leftToRight;
            ChartWheel::Apply(scroll_, forward ? 1 : -1);
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    // Without focus, a wheel event on the scroll bar is swallowed, so it does not scroll three
    // rows. One on the chart area passes on unhandled.
    if (!scroll_.hasFocus())
        return watched == &scroll_;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    ChartWheel::Apply(
        scroll_, ChartWheel::RowStep(wheel->angleDelta(), wheel->buttons(), wheel->modifiers()));
    return true;
}
