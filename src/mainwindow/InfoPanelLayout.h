#pragma once

#include "mainwindow/LayoutArithmetic.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>

// The information panel's texts: which caption form, which font sizes, and
// where each caption and value sits in its cell. Pure arithmetic over a text
// measure, so that the fitting rules can be checked with numbers.
namespace InfoPanel {

constexpr int Rows = LayoutArithmetic::PanelRowCount;
// The size every caption and value starts from on each layout.
constexpr double StartPointSize = 12.0;
// The fitting loops stop here: smaller text is no longer readable.
constexpr double MinimumPointSize = 5.0;
// A caption or value fits when it is this much narrower than its cell.
constexpr double FitMargin = 20.0;

struct TextFont {
    QString family;
    double pointSize = StartPointSize;
    bool bold = false;
    bool operator==(const TextFont&) const = default;
};

// The size of a text in a font, in twips (the label's auto-size).
using TextMeasure = std::function<QSizeF(const TextFont& font, const QString& text)>;

// The caption of row `row` in its one-line or two-line form.
QString caption(int row, bool twoLines);
// The caption fonts as the window was drawn.
TextFont designCaptionFont(int row);

struct Input {
    QSizeF panel;            // Picture1, twips
    double captionCellWidth; // the caption cells' scaled width
    double valueLeft;        // the value labels' scaled left edge (120 x rx)
    double twipsPerPixel;
    int screenWidthPixels;
    QString valueFamily; // the value labels' font family
    std::array<QString, Rows> values;
};

struct RowLayout {
    QRectF captionCell;  // in Picture1
    QRectF valueCell;    // in Picture1
    QRectF captionLabel; // in its caption cell
    QRectF valueLabel;   // in its value cell
    QString caption;
    TextFont captionFont;
    TextFont valueFont;
};

using Layout = std::array<RowLayout, Rows>;

// The panel as it is laid out on every resize of the main window.
Layout layoutOnResize(const Input& input, const TextMeasure& measure);

// The panel as it is laid out after the print information has been saved:
// the same cells, the captions at 12 points in the form and weight they
// have (smaller only where 12 points would cut the widest in its cell),
// the values at 10 points in cells up to 375 twips high and at 12 points
// otherwise, not fitted.
Layout layoutAfterSave(const Input& input, const std::array<QString, Rows>& captions,
                       const std::array<TextFont, Rows>& captionFonts, const TextMeasure& measure);

// The largest point size from StartPointSize down, in steps of 1 point,
// at which `width(size) + FitMargin` is no more than `cellWidth`; never
// below MinimumPointSize.
double fittedPointSize(const std::function<double(double pointSize)>& width, double cellWidth);

} // namespace InfoPanel
