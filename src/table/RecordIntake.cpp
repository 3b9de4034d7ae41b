/*
 * Lays out the measurement table and files the instrument's readings into it. InitTable sets up
 * the header row and the columns, and ClearTable resets only the body. RecordIntake sends each
 * reading either into a queue, while a hold is active, or straight to fileRecord. fileRecord fills
 * a row, evaluates a fresh measurement against the tolerance, tells the chart hooks and then tells
 * the row-taken hook. Holds nest by count, and queued readings are filed in order of arrival once
 * the count returns to zero.
 */
#include "table/RecordIntake.h"

#include "documents/DocumentState.h"
#include "link/GlossValue.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"
#include <utility>

using namespace MeasureColumns;

namespace {
// Indexed by column number, so the entries must follow the order of MeasureColumns: InitTable
// writes entry c into header cell c.
const QString HeaderTexts[Count] = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NO.")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", " SEL")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Name")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "20°")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "60°")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "85°")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Sort")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "20°diff.")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "60°diff.")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "85°diff.")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Result")),
};
constexpr QRgb HeaderTextColor = 0xFF000096; // RGB(0, 0, 150)
constexpr int HeaderFontSize = 11;
} // namespace

void InitTable(MeasureTable& table) {
    const MeasureTable::ChangeBatch batch(table);
    // Keeps only the header row, then adds InitialRows - 1 body rows so that the table has
    // InitialRows rows in all.
    table.truncateRows(1);
    table.appendRows(InitialRows - 1, BodyRowHeightTwips);
    // Set after the append, because every row added above takes the body height.
    table.setRowHeightTwips(0, HeaderRowHeightTwips);

    for (int c = 0; c < Count; ++c) {
        table.setColumnAlignment(c, Qt::AlignHCenter);
        // Widths in twips: 500 for "NO.", 600 for " SEL", 2000 for "Name" and 1400 for every other
        // column.
        table.setColumnWidthTwips(c, c == No ? 500 : c == Sel ? 600 : c == Name ? 2000 : 1400);
    }
    // Covers only the rows present now, header included.
    table.setBackground(0, 0, table.rows() - 1, Count - 1, qRgb(255, 255, 255));
    table.setFontSize(0, 0, 0, Count - 1, HeaderFontSize);
    table.setBold(0, 0, 0, Count - 1, true);
    table.setTextColor(0, 0, 0, Count - 1, HeaderTextColor);
    for (int c : {Value20, Value60, Value85, Diff20, Diff60, Diff85})
        table.setColumnFormat(c, QStringLiteral("0.0"));
    for (int c = 0; c < Count; ++c)
        table.setText(0, c, HeaderTexts[c]);
}

int FirstBlankRow(const MeasureTable& table) {
    return table.firstBlankRow();
}

// Leaves the column widths, formats and header row as they are.
void ClearTable(MeasureTable& table) {
    table.truncateRows(1);
    table.appendRows(InitialRows - 1, BodyRowHeightTwips);
}

QString SampleName(int row) {
    // Pads to three digits: row 7 gives "S007", and row 1234 keeps all four digits as "S1234".
    return QStringLiteral("S%1").arg(row, 3, 10, QLatin1Char('0'));
}

RecordIntake::RecordIntake(MeasureTable& table, DocumentState& document, const Tolerance& tolerance,
                           ChartHooks chart)
    : table_(table), document_(document), tolerance_(tolerance), chart_(std::move(chart)) {}

void RecordIntake::TakeRecord(const UartFrame::Readings& tenths, bool fresh) {
    // The arrival is stamped now from clock_, and the last member keeps its default.
    TakeRecord({tenths, fresh ? ReadingOrigin::Measured : ReadingOrigin::Uploaded, clock_(), {}});
}

void RecordIntake::TakeRecord(const TakenReading& reading) {
    // A queued reading is stamped when it is queued, so its row later shows when it arrived, not
    // when the hold ended.
    if (holds_ > 0) {
        held_.push_back(reading);
        if (!held_.back().arrived.isValid())
            held_.back().arrived = clock_();
        return;
    }
    fileRecord(reading);
}

void RecordIntake::release() {
    // A release without a matching hold is ignored, and an inner release only lowers the count.
    if (holds_ == 0 || --holds_ > 0)
        return;
    // Moving the queue out first leaves held_ empty, so anything queued while these are filed goes
    // into a new queue, not the one being walked.
    const std::vector<TakenReading> waiting = std::exchange(held_, {});
    for (const TakenReading& r : waiting)
        fileRecord(r);
}

void RecordIntake::fileRecord(const TakenReading& reading) {
    const QDateTime arrived = reading.arrived.isValid() ? reading.arrived : clock_();
    // Read before this row is written and handed to EvaluateAppendedRow, so that it can compare
    // against changes made before this reading.
    const quint64 versionBefore = table_.valuesVersion();
    int j = FirstBlankRow(table_);
    // FirstBlankRow equals rows() when no blank row is left, so a row is appended and its index is
    // used.
    if (j == table_.rows())
        j = table_.appendRow();
    {
        const MeasureTable::ChangeBatch batch(table_);
        // The row index doubles as the displayed number: row 3 gets "3" and the name "S003".
        table_.setText(j, No, QString::number(j));
        table_.setCheck(j, Sel, CellCheck::Unticked);
        table_.setText(j, Name, SampleName(j));
        // k runs over the three angles; Diff20 + k reaches the 60° and 85° difference columns
        // because they follow Diff20 in column order.
        for (int k = 0; k < 3; ++k) {
            table_.setReadingTenths(j, k, reading.tenths[size_t(k)]);
            table_.setText(j, Diff20 + k, QStringLiteral("-"));
        }
        table_.setText(j, Sort, QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Sample")));
        table_.setText(j, Result, QStringLiteral("-"));
        table_.setArrivalTime(j, arrived);
    }
    // Done after the batch above has closed.
    table_.setCurrentCell(j, Name);
    table_.showCell(j, Name);

    if (reading.isFresh()) {
        document_.setModified(true);
        EvaluateAppendedRow(table_, j, tolerance_.text(), versionBefore);
        // appended is preferred, and a full refresh is the fallback only when appended is unset.
        if (chart_.appended)
            chart_.appended(j);
        else if (chart_.refresh)
            chart_.refresh();
        if (chart_.scrollToNewest)
            chart_.scrollToNewest();
    }
    if (rowTaken_) {
        // The copy carries the arrival actually used, even when the reading came without one.
        TakenReading taken = reading;
        taken.arrived = arrived;
        rowTaken_(j, taken);
    }
}
