#include "link/PortListCombo.h"

#include <QKeyEvent>
#include <QLineEdit>

PortListCombo::PortListCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // A typed path is used as it is: not added to the list, and not
    // completed into a longer name that happens to be listed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void PortListCombo::showPopup() {
    if (scanner_)
        scanner_();
    QComboBox::showPopup();
}

QString PortListCombo::portName() const {
    const QString text = currentText().trimmed();
    if (text.isEmpty())
        return {};
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        return itemData(entry).toString();
    return text;
}

void PortListCombo::showPort(const QString& portName) {
    const int entry = findData(portName);
    setCurrentIndex(entry);
    if (entry < 0)
        setEditText(portName);
}

void PortListCombo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}
