#include "operations/EntryLengthLimit.h"

#include <QLineEdit>

#include <algorithm>

EntryLengthLimit::EntryLengthLimit(QLineEdit* box, int maxLength)
    : QValidator(box), maxLength_(maxLength), allowance_(maxLength) {
    // The allowance follows the text down as the user shortens it, so a
    // program text longer than the limit can be edited but never grown.
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString& text) { allowUpTo(text.size()); });
}

EntryLengthLimit* EntryLengthLimit::install(QLineEdit* box, int maxLength) {
    auto* limit = new EntryLengthLimit(box, maxLength);
    box->setValidator(limit);
    return limit;
}

void EntryLengthLimit::setText(QLineEdit* box, const QString& text) {
    if (auto* limit = box->findChild<EntryLengthLimit*>(QString(), Qt::FindDirectChildrenOnly))
        limit->allowUpTo(text.size());
    box->setText(text);
}

int EntryLengthLimit::maxLengthOf(const QLineEdit* box) {
    auto* limit = qobject_cast<const EntryLengthLimit*>(box->validator());
    return limit ? limit->maxLength() : box->maxLength();
}

void EntryLengthLimit::allowUpTo(qsizetype length) {
    allowance_ = std::max<qsizetype>(maxLength_, length);
}

QValidator::State EntryLengthLimit::validate(QString& input, int&) const {
    return input.size() <= allowance_ ? Acceptable : Invalid;
}
