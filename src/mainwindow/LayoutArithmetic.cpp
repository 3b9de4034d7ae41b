/*
 * The twips arithmetic behind the main window's proportional layout, as plain functions of numbers
 * with no widgets and no shared state. It covers half-to-even rounding, the window's scale ratios
 * against the recorded size, scaling recorded rectangles, splitting the information panel into six
 * rows, the screen-relative thresholds for caption form, caption weight and button font, and the
 * measurement grid's column widths.
 */
#include "mainwindow/LayoutArithmetic.h"

#include <algorithm>
#include <cmath>

namespace LayoutArithmetic {

double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1.0;
    // Only an exact half reaches here: an even floor stays and an odd one goes up. For 94.5 the
    // floor 94 is even, so 94; for 87.5 the floor 87 is odd, so 88; for -2.5 fmod(-3, 2) is -1, so
    // -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

ScaleRatios scaleRatios(const QSizeF& client, const QSizeF& reference) {
    ScaleRatios r;
    // A zero or negative reference keeps the ratio at 1.0 instead of dividing by zero.
    if (reference.width() > 0)
        r.rx = client.width() / reference.width();
    if (reference.height() > 0)
        r.ry = client.height() / reference.height();
    return r;
}

QRectF scaleRecord(const QRectF& record, const ScaleRatios& r) {
    return QRectF(record.x() * r.rx, record.y() * r.ry, record.width() * r.rx,
                  record.height() * r.ry);
}

std::array<PanelRow, PanelRowCount> panelRows(const QSizeF& panel, double captionWidth,
                                              double twipsPerPixel) {
    const double p = twipsPerPixel;
    const double exactHeight = panel.height() / PanelRowCount - 15.0;
    // Panel 3660 high at 15 twips per pixel: 3660 / 6 - 15 = 595, 595 / 15 = 39.67 rounds to 40
    // pixels, so 600. The row is never lower than one pixel.
    const double height = std::max(p, std::round(exactHeight / p) * p);
    // Four pixels of the width go to borders; a caption cell wider than the panel gives value
    // cells of width 0.
    const double valueWidth = std::max(0.0, panel.width() - captionWidth - 4.0 * p);
    std::array<PanelRow, PanelRowCount> rows{};
    for (int i = 0; i < PanelRowCount; ++i) {
        // With height 600 and p 15 the rows start at 0, 585, 1170, …
        const double top = (height - p) * i;
        rows[size_t(i)].captionCell = QRectF(0.0, top, captionWidth, height);
        rows[size_t(i)].valueCell = QRectF(captionWidth, top, valueWidth, height);
    }
    return rows;
}

// r = cell width in twips / screen width in pixels, compared with n / 1920;
// cross-multiplied so that a cell of exactly 1500 twips on 1920 pixels is no
// borderline case of floating point.
bool captionsTakeTwoLines(double captionCellWidth, int screenWidthPixels) {
    // On 1920 pixels a 1499-twip cell gives 1499 x 1920 < 1500 x 1920, so two lines; 1500 twips
    // does not.
    return captionCellWidth * 1920.0 < 1500.0 * screenWidthPixels;
}

bool captionsAreBold(double captionCellWidth, int screenWidthPixels) {
    return captionCellWidth * 1920.0 > 1200.0 * screenWidthPixels;
}

ButtonFont buttonFont(double buttonHeight, int screenHeightPixels) {
    if (buttonHeight * 1080.0 < 470.0 * screenHeightPixels)
        return {8.5, false};
    return {10.5, true};
}

std::vector<int> gridColumnWidths(double width, double referenceWidth, int columnCount) {
    std::vector<int> widths;
    if (columnCount <= 0 || referenceWidth <= 0)
        return widths;
    const double leading[] = {500.0, 500.0, 2000.0};
    double used = 0;
    for (int c = 0; c < std::min(columnCount, 3); ++c) {
        // Each leading column keeps its share of the current width: a grid grown from 10500 to
        // 21000 gives the first column 500 x 2 = 1000.
        const int w = int(roundHalfEven(width * leading[c] / referenceWidth));
        widths.push_back(w);
        used += w;
    }
    if (columnCount > 3) {
        // At width 10500 against 10500 with 8 columns: (10500 - 3000 - 400) / 5 = 1420 each. A
        // negative share becomes 0.
        const int rest = int(roundHalfEven((width - used - 400.0) / (columnCount - 3)));
        widths.insert(widths.end(), size_t(columnCount - 3), std::max(rest, 0));
    }
    return widths;
}

} // namespace LayoutArithmetic
