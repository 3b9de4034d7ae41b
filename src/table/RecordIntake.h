#pragma once

#include "link/TakenReading.h"
#include "link/UartFrame.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class DocumentState;
class MeasureTable;
class Tolerance;

// Lays the empty table out: 25 rows, column widths, header texts and style,
// centred columns, the "0.0" format of the value and difference columns.
void InitTable(MeasureTable& table);
// The first body row whose "NO." cell is empty; the row count when every
// body row is a data row.
int FirstBlankRow(const MeasureTable& table);
// Empties the table for a new document: 24 blank rows of 250 twips under the
// header, which keeps its layout.
void ClearTable(MeasureTable& table);

// "S001", "S010", "S100", "S1000".
QString SampleName(int row);

// Files each reading that arrives from the instrument into the table.
class RecordIntake {
public:
    struct ChartHooks {
        // Rebuilds the chart from the table.
        std::function<void()> refresh;
        // Scrolls the chart to its newest rows.
        std::function<void()> scrollToNewest;
        // Adds the points of row `row`, just filled at the table's end, to
        // a chart that shows every row above it; the intake calls this
        // instead of refresh when it is set.
        std::function<void(int row)> appended;
    };

    RecordIntake(MeasureTable& table, DocumentState& document, const Tolerance& tolerance,
                 ChartHooks chart = {});

    void setChartHooks(ChartHooks chart) { chart_ = std::move(chart); }
    // Told of each row just filled, after a fresh one was evaluated, with
    // the reading it holds: the table's owner records what was taken.
    void setRowTakenHook(std::function<void(int row, const TakenReading& reading)> hook) {
        rowTaken_ = std::move(hook);
    }
    // Where the moment of arrival comes from for a reading that does not
    // bring its own; the system clock unless a test sets another.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Fills the first blank row (appending one when none is left), stamps it
    // with the moment of arrival and makes its "Name" cell current and
    // visible. A fresh measurement also marks the document changed,
    // evaluates its row (the whole table when more has changed since the
    // last evaluation) and adds it to the chart; an uploaded record does
    // none of that: its row waits, unevaluated, for the next evaluation.
    void TakeRecord(const TakenReading& reading);
    // A reading known only by its values, arriving now: measured when
    // `fresh`, uploaded otherwise (readings typed by hand, as in tests).
    void TakeRecord(const UartFrame::Readings& tenths, bool fresh);

    // While held, readings wait in order of arrival, each with its moment
    // of arrival, and are filed when the last hold is released: a table
    // about to be replaced by a file being opened must not take them, or
    // they would go with it.
    void hold() { ++holds_; }
    void release();
    bool isHeld() const { return holds_ > 0; }

private:
    void fileRecord(const TakenReading& reading);

    MeasureTable& table_;
    DocumentState& document_;
    const Tolerance& tolerance_;
    ChartHooks chart_;
    std::function<void(int row, const TakenReading& reading)> rowTaken_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
    int holds_ = 0;
    std::vector<TakenReading> held_;
};
