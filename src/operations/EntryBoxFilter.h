#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// The behaviour the instrument dialogs give their numeric entry boxes: the
// whole text is selected when the box gets the focus; every typed character
// (Backspace, Enter and Escape included) must pass the key rule; a hook runs
// after every typed character, and another when the focus moves on to
// another control of the same window.
class EntryBoxFilter : public QObject {
    Q_OBJECT
public:
    // `typed` is '\b' for Backspace; the rule sees the text before the key.
    using KeyRule = std::function<bool(QChar typed, const QString& text, bool hasSelection)>;

    // Installs itself on the box (the box owns it).
    static EntryBoxFilter* install(QLineEdit* box, KeyRule rule);

    void setAfterKey(std::function<void()> hook) { afterKey_ = std::move(hook); }
    void setFocusLost(std::function<void()> hook) { focusLost_ = std::move(hook); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryBoxFilter(QLineEdit* box, KeyRule rule);
    // Whether the typed character may go in; runs the after-key hook.
    bool allows(QChar typed, const QString& text, bool hasSelection);

    QLineEdit* box_;
    KeyRule rule_;
    std::function<void()> afterKey_;
    std::function<void()> focusLost_;
};
