#pragma once

#include "table/MeasureTable.h"

#include <vector>

struct DataFileContents;

// The table rows a data file opens into, evaluated against the file's
// tolerance, numbered as the table numbers them (rows[0] stands for the
// header row). Built wherever the file was read, away from the table, so
// that the table only has to take them.
//
// `keptRows` are the table's first rows as they were (rows[0] included):
// their layout stays, their contents go. Rows beyond the file's records
// stay as emptied rows; each record beyond them adds a row.
std::vector<MeasureRow> OpenedRows(const DataFileContents& contents,
                                   std::vector<MeasureRow> keptRows);
