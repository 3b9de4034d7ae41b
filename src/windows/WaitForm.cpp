/*
 * Builds a frameless wait window with one label, sized in twips at the screen's DPI. Each text
 * change runs fitLabel, which resizes the label to its text and centres it horizontally. Showing
 * the window recentres it on its owner and fits the label again.
 */
#include "windows/WaitForm.h"

#include "platform/Translated.h"
#include "platform/Twips.h"
#include "windows/OwnerPlacement.h"

#include <QLabel>
#include <QPalette>

namespace {
// &H00FF8080&: a light blue.
constexpr QRgb LabelColor = 0xFF8080FF;
} // namespace

WaitForm::WaitForm(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), Label1(new QLabel(this)) {
    setObjectName(QStringLiteral("WaitForm"));
    Label1->setObjectName(QStringLiteral("Label1"));
    const double dpi = Twips::screenDpi();
    setFixedSize(Twips::toPixels(WidthTwips, dpi), Twips::toPixels(HeightTwips, dpi));

    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(14.25);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(LabelColor));
    Label1->setPalette(palette);
    // The label takes the window's background.
    Label1->setAutoFillBackground(false);
    Label1->move(0, Twips::toPixels(LabelTopTwips, dpi));
    setText(Translated(DesignText));
}

void WaitForm::setText(const QString& text) {
    Label1->setText(text);
    fitLabel();
}

QString WaitForm::text() const {
    return Label1->text();
}

void WaitForm::fitLabel() {
    Label1->adjustSize();
    // Only the horizontal position changes here; the label keeps the top offset set in the
    // constructor.
    Label1->move(centredLeft(width(), Label1->width()), Label1->y());
}

void WaitForm::showEvent(QShowEvent* event) {
    centreOnOwner(*this, parentWidget());
    fitLabel();
    QWidget::showEvent(event);
}
