#pragma once

#include <QWidget>

// Centres a dialog on the window that owns it (nothing to do without one).
inline void centreOnOwner(QWidget& dialog, const QWidget* owner) {
    if (!owner)
        return;
    const QRect area = owner->window()->frameGeometry();
    dialog.move(area.center() - dialog.rect().center());
}
