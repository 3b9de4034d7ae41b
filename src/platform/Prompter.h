#pragma once

#include <QString>

// Every message box of the program goes through this interface, so that the
// texts can be asserted in tests and no test ever blocks on a modal box.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };
enum class PromptIcon { None, Information, Question, Warning, Critical };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const QString& title, const QString& text, PromptButtons buttons,
                             PromptIcon icon = PromptIcon::None) = 0;

    void tell(const QString& title, const QString& text, PromptIcon icon = PromptIcon::None) {
        ask(title, text, PromptButtons::Ok, icon);
    }
};
