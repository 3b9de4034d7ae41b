#include "table/Tolerance.h"

#include "table/ToleranceText.h"

double Tolerance::value() const {
    return LeadingNumber(text_);
}

void Tolerance::setText(const QString& text, Source source) {
    text_ = text;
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
