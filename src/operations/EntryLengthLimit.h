#pragma once

#include <QValidator>

class QLineEdit;

// The most characters the user may type or paste into an entry box. Unlike
// QLineEdit::setMaxLength it never cuts a text the program puts into the box
// ("Unknown" in a six-character box, a longer stored number): such a text is
// shown whole, the user may shorten it, and no edit may make it longer.
class EntryLengthLimit : public QValidator {
    Q_OBJECT
public:
    // Installs the limit on the box (the box owns it).
    static EntryLengthLimit* install(QLineEdit* box, int maxLength);
    // Puts a program text into the box, whatever its length.
    static void setText(QLineEdit* box, const QString& text);
    static int maxLengthOf(const QLineEdit* box);

    int maxLength() const { return maxLength_; }
    State validate(QString& input, int& pos) const override;

private:
    EntryLengthLimit(QLineEdit* box, int maxLength);
    void allowUpTo(qsizetype length);

    int maxLength_;
    qsizetype allowance_;
};
