#pragma once

#include <QColor>
#include <QString>

#include <vector>

class MeasureTable;
struct MeasureRow;

namespace ToleranceColors {
inline constexpr QRgb OutOfTolerance = 0xFFFF0000; // RGB(255, 0, 0)
inline constexpr QRgb Normal = 0xFF000000;
inline constexpr QRgb StandardSample = 0xFF3264FA; // RGB(50, 100, 250)
} // namespace ToleranceColors

// Writes every data row's differences from the standard sample (the first
// row whose "Sort" reads "TYPE") and its "OK"/"NG" result against the
// tolerance. Without a standard sample the data rows get "-". One pass over
// the table, announced to the view as one change.
void EvaluateTolerance(MeasureTable& table, const QString& toleranceText);
// The same on rows kept apart from any table, numbered as the table numbers
// them (rows[0] stands for the header row and is left alone).
void EvaluateTolerance(std::vector<MeasureRow>& rows, const QString& toleranceText);

// Records that the table's result cells are an evaluation against
// `toleranceText` made elsewhere (the rows of a file were evaluated as they
// were read), so that the next reading appended is evaluated alone.
void NoteEvaluated(MeasureTable& table, const QString& toleranceText);

// Evaluates data row `row`, just appended, alone when nothing else changed
// since the last whole evaluation (`versionBeforeRow`: the table's values
// version before the row was filled) against the same tolerance text, and
// the whole table otherwise. The result is the same either way: a row's
// evaluation depends only on it, the standard sample and the tolerance.
void EvaluateAppendedRow(MeasureTable& table, int row, const QString& toleranceText,
                         quint64 versionBeforeRow);

// Makes data row `row` the standard sample (the previous one becomes a
// "Sample" again) and evaluates the table. False, and nothing changed, when
// `row` is no data row. Setting the document's modified flag is the caller's.
bool SetStandardSample(MeasureTable& table, int row, const QString& toleranceText);
