#pragma once

#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QStringList>

// Measurement tables for the chart's tests: each reading row is written as
// "20°|60°|85°", e.g. "50|-|30".
namespace ChartTables {

inline void appendReadings(MeasureTable& table, const QStringList& rows) {
    using namespace MeasureColumns;
    MeasureTable::ChangeBatch batch(table);
    for (const QString& row : rows) {
        const int r = table.firstBlankRow();
        if (r == table.rows())
            table.appendRow();
        const QStringList v = row.split(QLatin1Char('|'));
        table.setText(r, No, QString::number(r));
        table.setText(r, Name, SampleName(r));
        table.setText(r, Value20, v.value(0));
        table.setText(r, Value60, v.value(1));
        table.setText(r, Value85, v.value(2));
        table.setText(r, Sort, QStringLiteral("Sample"));
    }
}

// A table after start-up holding `rows`.
inline void fill(MeasureTable& table, const QStringList& rows) {
    InitTable(table);
    appendReadings(table, rows);
}

// Rows 1 .. n with readings that tell the rows apart: row r reads r / 2
// at 20°, r at 60° and 100 - r / 4 at 85°.
inline QStringList numberedRows(int n) {
    QStringList rows;
    for (int r = 1; r <= n; ++r)
        rows << QStringLiteral("%1|%2|%3").arg(r / 2.0).arg(r).arg(100 - r / 4.0);
    return rows;
}

} // namespace ChartTables
