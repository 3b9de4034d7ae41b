#pragma once

#include <vector>

class MeasureTable;

// Which rows a summary or an export covers: every data row, or only the
// data rows whose " SEL" box is ticked.
enum class RowScope { AllDataRows, TickedRows };

// The data rows of `scope`, from the top down.
std::vector<int> RowsInScope(const MeasureTable& table, RowScope scope);
