#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QString>

// Records every prompt and answers from a script (then with a default),
// so tests assert exact texts and never block on a modal box.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString title;
        QString text;
        PromptButtons buttons;
    };

    PromptAnswer ask(const QString& title, const QString& text, PromptButtons buttons,
                     PromptIcon icon) override;

    void script(PromptAnswer answer) { script_.append(answer); }
    void setDefaultAnswer(PromptAnswer answer) { default_ = answer; }

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    QList<PromptAnswer> script_;
    QList<Shown> shown_;
    PromptAnswer default_ = PromptAnswer::Ok;
};
