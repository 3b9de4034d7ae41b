#pragma once

#include <QColor>
#include <QString>

// One cell of the measurement table as the grid holds it.
enum class CellCheck : quint8 { None, Ticked, Unticked };

// A cell's colour in three bytes: cells are always opaque, and a table of
// 100,000 rows holds over a million cells, each with two colours.
class CellRgb {
public:
    constexpr CellRgb(QRgb rgb) // NOLINT(google-explicit-constructor): a QRgb in all but storage
        : red_(quint8(qRed(rgb))), green_(quint8(qGreen(rgb))), blue_(quint8(qBlue(rgb))) {}
    constexpr operator QRgb() const { return qRgb(red_, green_, blue_); }

private:
    quint8 red_, green_, blue_;
};

struct TableCell {
    static constexpr int LargestFontSize = 127;

    QString text;
    CellRgb textColor = qRgb(0, 0, 0);
    CellRgb background = qRgb(255, 255, 255);
    CellCheck check = CellCheck::None;
    quint8 bold : 1 = 0;
    quint8 fontSize : 7 = 0; // points, 0 = the grid's default
};
static_assert(sizeof(TableCell) == 32, "a cell is a text and 8 bytes of look");
