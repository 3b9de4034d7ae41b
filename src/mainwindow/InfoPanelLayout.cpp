/*
 * Lays out the info panel's six rows: caption and value texts, their fonts, and label rectangles
 * centred in the cells from LayoutArithmetic::panelRows. layoutOnResize chooses one- or two-line
 * captions and boldness from the caption cell and screen widths. It then shrinks all captions
 * together until the widest fits, and all values likewise, never above the caption size.
 * layoutAfterSave keeps the given captions and font families, refits only the caption size, and
 * takes the value size from the row height. Both finish in placeLabels.
 */
#include "mainwindow/InfoPanelLayout.h"

#include <QCoreApplication>

namespace InfoPanel {

namespace {
const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString SongTi = QStringLiteral("宋体");

struct CaptionForms {
    const char* oneLine;
    const char* twoLines;
};
// The "Tavrin" context here must match the one passed to translate in caption(). Otherwise the
// marked strings are never looked up.
constexpr std::array<CaptionForms, Rows> Captions = {{
    {QT_TRANSLATE_NOOP("Tavrin", "DOCUMENT NO."), QT_TRANSLATE_NOOP("Tavrin", "DOCUMENT\nNO.")},
    {QT_TRANSLATE_NOOP("Tavrin", "COMPANY"), QT_TRANSLATE_NOOP("Tavrin", "COMPANY")},
    {QT_TRANSLATE_NOOP("Tavrin", "DEPARTMENT"), QT_TRANSLATE_NOOP("Tavrin", "DEPARTMENT")},
    {QT_TRANSLATE_NOOP("Tavrin", "USER"), QT_TRANSLATE_NOOP("Tavrin", "USER")},
    {QT_TRANSLATE_NOOP("Tavrin", "PRODUCE NO."), QT_TRANSLATE_NOOP("Tavrin", "PRODUCE\nNO.")},
    {QT_TRANSLATE_NOOP("Tavrin", "PRODUCE NAME"), QT_TRANSLATE_NOOP("Tavrin", "PRODUCE\nNAME")},
}};

// The row whose text is widest; on equal widths the lower row.
int widestRow(const std::array<QString, Rows>& texts, const std::array<TextFont, Rows>& fonts,
              const TextMeasure& measure) {
    int widest = 0;
    // Starting at -1 means row 0 is taken even when every width is 0. The >= then moves ties to
    // the later row.
    double widestWidth = -1;
    for (int i = 0; i < Rows; ++i) {
        const double w = measure(fonts[size_t(i)], texts[size_t(i)]).width();
        if (w >= widestWidth) {
            widest = i;
            widestWidth = w;
        }
    }
    return widest;
}

// Cells of the six rows, with the labels sized to their texts and centred.
Layout placeLabels(const Input& input, const std::array<QString, Rows>& captions,
                   const std::array<TextFont, Rows>& captionFonts,
                   const std::array<TextFont, Rows>& valueFonts, const TextMeasure& measure) {
    const auto cells =
        LayoutArithmetic::panelRows(input.panel, input.captionCellWidth, input.twipsPerPixel);
    Layout layout{};
    for (int i = 0; i < Rows; ++i) {
        RowLayout& row = layout[size_t(i)];
        row.captionCell = cells[size_t(i)].captionCell;
        row.valueCell = cells[size_t(i)].valueCell;
        row.caption = captions[size_t(i)];
        row.captionFont = captionFonts[size_t(i)];
        row.valueFont = valueFonts[size_t(i)];

        const QSizeF c = measure(row.captionFont, row.caption);
        // The rectangle is relative to its cell and centred both ways. A text wider than its cell
        // gets a negative left offset.
        row.captionLabel =
            QRectF((row.captionCell.width() - c.width()) / 2,
                   (row.captionCell.height() - c.height()) / 2, c.width(), c.height());
        const QSizeF v = measure(row.valueFont, input.values[size_t(i)]);
        // Values start at the fixed input.valueLeft and are centred only vertically.
        row.valueLabel = QRectF(input.valueLeft, (row.valueCell.height() - v.height()) / 2,
                                v.width(), v.height());
    }
    return layout;
}
} // namespace

QString caption(int row, bool twoLines) {
    // at() throws std::out_of_range for a row outside 0 to 5.
    const CaptionForms& forms = Captions.at(size_t(row));
    return QCoreApplication::translate("Tavrin", twoLines ? forms.twoLines : forms.oneLine);
}

TextFont designCaptionFont(int row) {
    // Row 0 is 7.5 pt, rows 1 to 3 are 9 pt, and rows 4 and 5 use the other family. layoutOnResize
    // takes only the family from this.
    if (row == 0)
        return {TimesNewRoman, 7.5, true};
    if (row <= 3)
        return {TimesNewRoman, 9.0, true};
    return {SongTi, 9.0, true};
}

double fittedPointSize(const std::function<double(double)>& width, double cellWidth) {
    double size = StartPointSize;
    // Drops whole points while the width plus FitMargin exceeds the cell and the next size stays
    // at or above the minimum. A text that fits at StartPointSize keeps it, and one that never
    // fits ends at the smallest size the loop reaches.
    while (size - 1.0 >= MinimumPointSize && width(size) + FitMargin > cellWidth)
        size -= 1.0;
    return size;
}

Layout layoutOnResize(const Input& input, const TextMeasure& measure) {
    const bool twoLines =
        LayoutArithmetic::captionsTakeTwoLines(input.captionCellWidth, input.screenWidthPixels);
    const bool bold =
        LayoutArithmetic::captionsAreBold(input.captionCellWidth, input.screenWidthPixels);

    std::array<QString, Rows> captions;
    std::array<TextFont, Rows> captionFonts;
    std::array<TextFont, Rows> valueFonts;
    for (int i = 0; i < Rows; ++i) {
        // Rows 1 to 3 have one form only.
        captions[size_t(i)] = caption(i, twoLines);
        // Only the design family is kept. Size and boldness come from this resize.
        captionFonts[size_t(i)] = {designCaptionFont(i).family, StartPointSize, bold};
        valueFonts[size_t(i)] = {input.valueFamily, StartPointSize, false};
    }

    // All six captions shrink together until the widest fits its cell; so do
    // the values in theirs. The widest is chosen once, at the start size.
    const int widestCaption = widestRow(captions, captionFonts, measure);
    const double captionSize = fittedPointSize(
        [&](double size) {
            TextFont f = captionFonts[size_t(widestCaption)];
            f.pointSize = size;
            return measure(f, captions[size_t(widestCaption)]).width();
        },
        input.captionCellWidth);

    const auto cells =
        LayoutArithmetic::panelRows(input.panel, input.captionCellWidth, input.twipsPerPixel);
    const int widestValue = widestRow(input.values, valueFonts, measure);
    // Every value is sized against the cell of the widest value's row, not against its own row's
    // cell.
    double valueSize = fittedPointSize(
        [&](double size) {
            TextFont f = valueFonts[size_t(widestValue)];
            f.pointSize = size;
            return measure(f, input.values[size_t(widestValue)]).width();
        },
        cells[size_t(widestValue)].valueCell.width());
    // A value is never set larger than the caption beside it.
    if (valueSize > captionSize)
        valueSize = captionSize;

    for (int i = 0; i < Rows; ++i) {
        captionFonts[size_t(i)].pointSize = captionSize;
        valueFonts[size_t(i)].pointSize = valueSize;
    }
    return placeLabels(input, captions, captionFonts, valueFonts, measure);
}

Layout layoutAfterSave(const Input& input, const std::array<QString, Rows>& captions,
                       const std::array<TextFont, Rows>& captionFonts, const TextMeasure& measure) {
    const auto cells =
        LayoutArithmetic::panelRows(input.panel, input.captionCellWidth, input.twipsPerPixel);
    // The value size depends only on the first row's caption cell height: 10 pt at 375 twips or
    // less, otherwise 12 pt.
    const double valueSize = cells[0].captionCell.height() <= 375.0 ? 10.0 : 12.0;
    std::array<TextFont, Rows> fonts = captionFonts;
    std::array<TextFont, Rows> valueFonts;
    for (int i = 0; i < Rows; ++i) {
        // Every caption is set to the start size first, so the widest row is chosen at the same
        // size layoutOnResize uses.
        fonts[size_t(i)].pointSize = StartPointSize;
        valueFonts[size_t(i)] = {input.valueFamily, valueSize, false};
    }
    // Twelve points, unless the captions would then be cut in their cells
    // (a laptop's screen): then as large as the widest still fits, as a
    // resize would have them.
    const int widest = widestRow(captions, fonts, measure);
    const double fitted = fittedPointSize(
        [&](double size) {
            TextFont f = fonts[size_t(widest)];
            f.pointSize = size;
            return measure(f, captions[size_t(widest)]).width();
        },
        input.captionCellWidth);
    // Only the size changes. Family and boldness stay as the caller passed them in captionFonts.
    for (TextFont& f : fonts)
        f.pointSize = fitted;
    return placeLabels(input, captions, fonts, valueFonts, measure);
}

} // namespace InfoPanel
