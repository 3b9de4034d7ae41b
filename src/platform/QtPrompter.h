#pragma once

#include "platform/Prompter.h"

class QWidget;

// Shows each prompt as a modal QMessageBox over the given parent window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    PromptAnswer ask(const QString& title, const QString& text, PromptButtons buttons,
                     PromptIcon icon) override;

private:
    QWidget* parent_;
};
