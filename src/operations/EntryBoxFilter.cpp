#include "operations/EntryBoxFilter.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

EntryBoxFilter::EntryBoxFilter(QLineEdit* box, KeyRule rule)
    : QObject(box), box_(box), rule_(std::move(rule)) {}

EntryBoxFilter* EntryBoxFilter::install(QLineEdit* box, KeyRule rule) {
    auto* filter = new EntryBoxFilter(box, std::move(rule));
    box->installEventFilter(filter);
    return filter;
}

bool EntryBoxFilter::allows(QChar typed, const QString& text, bool hasSelection) {
    const bool accepted = rule_(typed, text, hasSelection);
    if (afterKey_)
        afterKey_();
    return accepted;
}

bool EntryBoxFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box_, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut: {
        // Only a move to another control of this window counts; switching
        // windows (a message box included) or opening a menu does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (focusLost_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusLost_();
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            break; // moves the focus
        QChar typed;
        if (key->key() == Qt::Key_Backspace)
            typed = QLatin1Char('\b');
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = QLatin1Char('\r');
        else if (key->key() == Qt::Key_Escape)
            typed = QChar(0x1B);
        else if (!key->text().isEmpty() && key->text().front().isPrint())
            typed = key->text().front();
        else
            break; // arrows, Home, Delete and shortcuts keep working
        return !allows(typed, box_->text(), box_->hasSelectedText());
    }
    case QEvent::InputMethod: {
        // Text composed by an input method is typed characters as well: each
        // must pass the rule against the text as the ones before left it.
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        if (commit.isEmpty())
            break;
        QString text = box_->text();
        qsizetype at = box_->cursorPosition();
        bool selection = box_->hasSelectedText();
        if (selection) {
            at = box_->selectionStart();
            text.remove(at, box_->selectedText().size());
        }
        for (QChar c : commit) {
            if (!allows(c, selection ? box_->text() : text, selection))
                return true;
            text.insert(at++, c);
            selection = false;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
