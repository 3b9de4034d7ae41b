#include "link/PortListCombo.h"

#include <QKeyEvent>

PortListCombo::PortListCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void PortListCombo::showPopup() {
    if (scanner_)
        scanner_();
    QComboBox::showPopup();
}

void PortListCombo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}
