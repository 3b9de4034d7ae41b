#pragma once

#include <QColor>
#include <QString>

// One cell of the measurement table as the grid holds it.
enum class CellCheck : quint8 { None, Ticked, Unticked };

struct TableCell {
    QString text;
    CellCheck check = CellCheck::None;
    QRgb textColor = qRgb(0, 0, 0);
    QRgb background = qRgb(255, 255, 255);
    bool bold = false;
    quint8 fontSize = 0; // 0 = the grid's default
};
