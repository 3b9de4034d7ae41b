#pragma once

#include <QColor>

class MeasureTable;

namespace RowColors {
inline constexpr QRgb CurrentRow = 0xFFD2FFD2; // RGB(210, 255, 210)
inline constexpr QRgb Plain = 0xFFFFFFFF;
} // namespace RowColors

// The current row's highlight and the " SEL" boxes of the data rows. None of
// these is a change of the document.

// Whitens every body cell from " SEL" to "Result", then gives body row `row`
// (when it is one) the highlight.
void HighlightRow(MeasureTable& table, int row);
// Toggles the box of data row `row`: a ticked box becomes unticked, any
// other state ticked. False, and nothing changed, for a row without data.
bool ToggleTick(MeasureTable& table, int row);
// Ticks or unticks the box of every data row ("Select All").
void TickAllDataRows(MeasureTable& table, bool ticked);
bool HasTickedRow(const MeasureTable& table);
