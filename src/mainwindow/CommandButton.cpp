/*
 * Draws push buttons with the style's bevel but paints the caption itself, wrapped and centred in
 * the contents rectangle. The caption is set in a reduced font copy when it would not fit.
 */
#include "mainwindow/CommandButton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

QFont CommandButton::captionFont(const QRect& area) const {
    QFont f = font();
    // Steps down in half points while the next size stays at or above 6. From 9 pt it tries 8.5,
    // 8, and so on, and stops at 6 even if the text still overflows.
    while (f.pointSizeF() - 0.5 >= MinimumPointSize) {
        const QRect needed = QFontMetrics(f).boundingRect(area, CaptionFlags, text());
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    return f;
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so the style draws the bevel alone. The caption is then drawn separately
    // in the fitted font.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setFont(captionFont(contents));
    style()->drawItemText(&painter, contents, CaptionFlags, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}
