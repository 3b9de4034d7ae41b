/*
 * Turns archived readings into rows of the measurement table and replaces the open document with
 * them. FillTableWithReadings writes each reading into a body row after clearing the table.
 * HistoryTableOpener::Open wraps this in the steps a new document takes, in order: ask to save,
 * close the data channels, fill the table, mark it untitled, evaluate it against the tolerance,
 * mark it modified and refresh the chart. The hooks are optional and skipped when empty.
 */
#include "history/HistoryTableOpener.h"

#include "documents/DocumentState.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/ReadingText.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace MeasureColumns;

namespace {
// A value as the intake writes it from the instrument's tenths.
QString cellText(const std::optional<double>& value) {
    if (!value)
        return QStringLiteral("-");
    // Example: 95.26 rounds to 953 tenths, which is passed to ReadingText. Values that round below
    // zero, or to 0xFFFF tenths or more, do not fit that 16-bit form and are written in their
    // shortest decimal form instead, for example -1.5.
    const double tenths = std::round(*value * 10.0);
    if (tenths >= 0 && tenths < 0xFFFF)
        return ReadingText(quint16(tenths));
    return QString::number(*value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

void FillTableWithReadings(MeasureTable& table, const QList<ArchivedReading>& readings) {
    // Rows past the readings are kept from the cleared table, or blank where the table has fewer
    // rows.
    ClearTable(table);
    const int count = int(readings.size());
    // Never fewer body rows than an empty table has. Three readings still give InitialRows - 1
    // rows, of which only rows 1 to 3 are filled.
    const int bodyRows = std::max(InitialRows - 1, count);
    std::vector<MeasureRow> body;
    body.reserve(size_t(bodyRows) + 1);
    // Body rows are counted from 1, so readings[r - 1] fills row r.
    for (int r = 1; r <= bodyRows; ++r) {
        MeasureRow row = r < table.rows() ? table.row(r) : MeasureRow::blank();
        if (r <= count) {
            const ArchivedReading& reading = readings[r - 1];
            row.cells[No].text = QString::number(r);
            row.cells[Sel].check = CellCheck::Unticked;
            row.cells[Name].text = reading.rowName;
            const std::optional<double> values[3] = {reading.value20, reading.value60,
                                                     reading.value85};
            for (int k = 0; k < 3; ++k) {
                row.cells[size_t(Value20 + k)].text = cellText(values[k]);
                row.readings[size_t(k)] = values[k];
                row.cells[size_t(Diff20 + k)].text = QStringLiteral("-");
            }
            row.cells[Sort].text = QStringLiteral("Sample");
            row.cells[Result].text = QStringLiteral("-");
            // Shown in local time, as an arrival from the instrument would be.
            row.arrival = reading.takenAtUtc.toLocalTime();
        }
        body.push_back(std::move(row));
    }
    table.replaceBody(std::move(body));
}

HistoryTableOpener::HistoryTableOpener(MeasureTable& table, DocumentState& document,
                                       const Tolerance& tolerance, DataFileCommands& dataFiles,
                                       Hooks hooks)
    : table_(table), document_(document), tolerance_(tolerance), dataFiles_(dataFiles),
      hooks_(std::move(hooks)) {}

QString HistoryTableOpener::busyMessage() {
    return QCoreApplication::translate(
        "Tavrin", "The table is in use by another command. Open the readings when it has ended.");
}

bool HistoryTableOpener::Open(const QList<ArchivedReading>& readings) {
    // Cancel, or a save that did not happen, stops here with the table untouched.
    if (!dataFiles_.AskToSaveChanges(SaveQuestion::BeforeNewMeasureFile))
        return false;
    dataFiles_.CloseDataChannels();
    FillTableWithReadings(table_, readings);
    // Set before documentStarted, so the hook sees the new untitled document.
    document_.setKind(DocumentState::Kind::Untitled);
    if (hooks_.documentStarted)
        hooks_.documentStarted();
    EvaluateTolerance(table_, tolerance_.text());
    // An empty list leaves the document unmodified, while any reading makes it count as changed.
    document_.setModified(!readings.isEmpty());
    if (hooks_.refreshChart)
        hooks_.refreshChart();
    return true;
}
