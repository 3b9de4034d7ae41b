/*
 * Holds the tolerance text together with its leading number, which is read once in setText. It
 * also builds the label text, whose spacing after the colon depends on where the text came from.
 */
#include "table/Tolerance.h"
#include "table/CellNumbers.h"

void Tolerance::setText(const QString& text, Source source) {
    text_ = text;
    value_ = CellNumbers::leadingNumber(text_).value_or(0.0);
    source_ = source;
    Q_EMIT changed(text_);
}

QString Tolerance::labelText(const QString& toleranceText) {
    return tr("Tolerance: ") + toleranceText;
}

QString Tolerance::labelTextAfterOpening(const QString& toleranceText) {
    return tr("Tolerance:") + toleranceText;
}

QString Tolerance::labelText() const {
    return source_ == Source::DataFile ? labelTextAfterOpening(text_) : labelText(text_);
}
