#pragma once

#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The readings of table row r as they travel on the wire: three 16-bit
// tenths, high byte first, FFFF for "-".
inline QByteArray rowReadings(const MeasureTable& table, int r) {
    QByteArray bytes;
    for (int c : {MeasureColumns::Value20, MeasureColumns::Value60, MeasureColumns::Value85}) {
        const QString text = table.text(r, c);
        const quint16 tenths =
            text == QLatin1String("-") ? 0xFFFF : quint16(qRound(text.toDouble() * 10));
        bytes.append(char(tenths >> 8));
        bytes.append(char(tenths & 0xFF));
    }
    return bytes;
}

// The readings of every data row, in table order.
inline QList<QByteArray> tableReadings(const MeasureTable& table) {
    QList<QByteArray> rows;
    for (int r = 1; r < FirstBlankRow(table); ++r)
        rows.append(rowReadings(table, r));
    return rows;
}
