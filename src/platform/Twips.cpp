/*
 * Converts design geometry between twips and pixels at a given logical dpi, and reads the primary
 * screen's dpi.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

double pixelsPerTwip(double logicalDpi) {
    return logicalDpi / 1440.0;
}

int toPixels(double twips, double logicalDpi) {
    // Rounds to the nearest pixel: 100 twips at 96 dpi are 6.67 pixels, giving 7.
    return static_cast<int>(std::lround(twips * pixelsPerTwip(logicalDpi)));
}

double fromPixels(int pixels, double logicalDpi) {
    return pixels / pixelsPerTwip(logicalDpi);
}

QRect toPixels(const QRect& r, double dpi) {
    // Position and size are each rounded on their own, so the right edge can land a pixel away
    // from converting the edge directly.
    return QRect(toPixels(r.x(), dpi), toPixels(r.y(), dpi), toPixels(r.width(), dpi),
                 toPixels(r.height(), dpi));
}

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace Twips
