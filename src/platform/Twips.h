#pragma once

#include <QRect>

// Design geometry is kept in twips (1/1440 inch), as the windows were drawn.
// 15 twips are one pixel at 96 dpi; the screen's logical dpi decides here.
namespace Twips {
double pixelsPerTwip(double logicalDpi);
int toPixels(double twips, double logicalDpi);
double fromPixels(int pixels, double logicalDpi);
QRect toPixels(const QRect& twipsRect, double logicalDpi);
// The logical dpi of the primary screen, 96 when there is none.
double screenDpi();
} // namespace Twips
