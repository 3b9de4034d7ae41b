#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>
#include <vector>

// The numbers behind the main window's proportional layout. Everything here
// is in twips (1/1440 inch) and free of widgets, so that it can be checked
// with plain numbers.
namespace LayoutArithmetic {

// The nearest whole number; a half goes to the even neighbour (87.5 -> 88,
// 94.5 -> 94).
double roundHalfEven(double value);

// How far the window is from the size it had when the layout was recorded.
struct ScaleRatios {
    double rx = 1.0;
    double ry = 1.0;
};
ScaleRatios scaleRatios(const QSizeF& client, const QSizeF& reference);

// A recorded rectangle at the current scale: left and width times rx, top
// and height times ry. Always from the record, so that resizing back and
// forth never accumulates rounding.
QRectF scaleRecord(const QRectF& record, const ScaleRatios& ratios);

// One row of the information panel: the caption cell and the value cell.
struct PanelRow {
    QRectF captionCell;
    QRectF valueCell;
};
constexpr int PanelRowCount = 6;
// The six rows of a panel of size `panel` whose caption cells are
// `captionWidth` wide. Each row is panel height / 6 - 15 high, taken to
// whole pixels of `twipsPerPixel`, and row i starts at (height - 1 pixel) x i
// so that neighbouring rows share one pixel of border.
std::array<PanelRow, PanelRowCount> panelRows(const QSizeF& panel, double captionWidth,
                                              double twipsPerPixel);

// The panel's captions are measured against the screen: a caption cell
// narrower than 1500 twips on a 1920-pixel screen takes the two-line
// captions; at or below 1200 twips the captions lose their bold face.
bool captionsTakeTwoLines(double captionCellWidth, int screenWidthPixels);
bool captionsAreBold(double captionCellWidth, int screenWidthPixels);

// The four command buttons: 8.5 points regular when a button is lower than
// 470 twips on a 1080-pixel screen, otherwise 10.5 points bold.
struct ButtonFont {
    double pointSize;
    bool bold;
};
ButtonFont buttonFont(double buttonHeight, int screenHeightPixels);

// Column widths of the measurement grid for a grid `width` twips wide that
// was `referenceWidth` wide at start-up: "NO.", " SEL" and "Name" keep their
// share of 500, 500 and 2000, the other columns share the rest less 400
// twips equally. Whole twips, halves to even.
std::vector<int> gridColumnWidths(double width, double referenceWidth, int columnCount);

} // namespace LayoutArithmetic
