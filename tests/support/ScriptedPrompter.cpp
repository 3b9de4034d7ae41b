/*
 * Answers prompts from the queued script, then from the default, recording each prompt's title,
 * text and buttons.
 */
#include "support/ScriptedPrompter.h"

PromptAnswer ScriptedPrompter::ask(const QString& title, const QString& text, PromptButtons buttons,
                                   PromptIcon) {
    shown_.append({title, text, buttons});
    if (!script_.isEmpty())
        return script_.takeFirst();
    // Left at Ok, the default turns into No for a Yes/No prompt.
    if (default_ == PromptAnswer::Ok && buttons == PromptButtons::YesNo)
        return PromptAnswer::No;
    return default_;
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const auto& s : shown_)
        out.append(s.text);
    return out;
}
