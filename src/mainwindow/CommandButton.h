#pragma once

#include <QPushButton>

// A push button whose caption wraps onto more lines when the button is too
// narrow for it, as the main window's command buttons need at every size.
// Where even the wrapped caption does not fit (the fonts that stand in for
// the design's are wider), it is drawn smaller, down to a readable floor;
// the button's font stays as set.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    static constexpr double MinimumPointSize = 6.0;
    // The font the caption is drawn in within `area`.
    QFont captionFont(const QRect& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
