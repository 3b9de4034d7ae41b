/*
 * Filters key presses on the interval box. Focus selects the whole text. Copy, Select All,
 * Backspace, Delete, Tab and keys without text pass; a key giving more than one character is
 * refused. A single character goes to AutoMeasureInterval::acceptsCharacter with the current text
 * and selection.
 */
#include "operations/IntervalKeyFilter.h"

#include "operations/AutoMeasureInterval.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

IntervalKeyFilter* IntervalKeyFilter::install(QLineEdit& box) {
    return new IntervalKeyFilter(box);
}

IntervalKeyFilter::IntervalKeyFilter(QLineEdit& box) : QObject(&box), box_(box) {
    // With no context menu and no drops, text can arrive only through key presses this filter
    // sees.
    box_.setContextMenuPolicy(Qt::NoContextMenu);
    box_.setAcceptDrops(false);
    box_.installEventFilter(this);
}

bool IntervalKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which may place the cursor.
        QTimer::singleShot(0, &box_, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    // These shortcuts change no text and must not reach the character rule.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Delete: // deleting cannot break the rule
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    const QString typed = key->text();
    if (typed.isEmpty())
        return false; // cursor movement, modifiers alone
    // Refused whole, since the rule judges one character at a time.
    if (typed.size() != 1)
        return true;
    return !AutoMeasureInterval::acceptsCharacter(box_.text(), box_.hasSelectedText(), typed[0]);
}
