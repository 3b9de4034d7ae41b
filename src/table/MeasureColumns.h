#pragma once

// Columns of the measurement table. Row 0 is the header row; rows 1 and
// below are body rows. A body row with a "NO." text is a data row.
namespace MeasureColumns {
constexpr int No = 0;
constexpr int Sel = 1;
constexpr int Name = 2;
constexpr int Value20 = 3; // 20°, 60°, 85° = Value20 + angle
constexpr int Value60 = 4;
constexpr int Value85 = 5;
constexpr int Sort = 6;
constexpr int Diff20 = 7; // difference of angle k = Diff20 + k
constexpr int Diff60 = 8;
constexpr int Diff85 = 9;
constexpr int Result = 10;
constexpr int Count = 11;

constexpr int InitialRows = 25; // header + 24 blank rows
constexpr int HeaderRowHeightTwips = 300;
constexpr int BodyRowHeightTwips = 250;
// Rows appended by an intake or by loading a file; the same as the blank
// rows, so that the grid keeps one uniform body row height.
constexpr int AppendedRowHeightTwips = BodyRowHeightTwips;
} // namespace MeasureColumns
