#pragma once

#include <QString>
#include <QWidget>

// A screen reader names a control by its visible caption: the caption of a
// button, or of the label beside a text box, without its "&" and colon.
inline void SetAccessibleCaption(QWidget* control, QString caption) {
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    control->setAccessibleName(caption.trimmed());
}
