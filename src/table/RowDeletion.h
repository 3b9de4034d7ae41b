#pragma once

class MeasureTable;

// Row removal by the user. Both keep the data rows numbered 1, 2, 3, ... from
// the top; refreshing the chart and marking the document changed are the
// caller's.

// "Delete Selected Information": removes every ticked row, renumbers the
// data rows and tops the table up with blank rows to 25 rows. When the
// standard sample is among them, every body row is left without differences
// and result ("-", black). Returns the number of rows removed.
int DeleteTickedRows(MeasureTable& table);

// The context menu's "Delete" on data row `row`: removes it and renumbers.
// The table shrinks by one row while blank rows are left below the data;
// a table of data rows only gets one blank row back when it has fallen
// below 25 rows. Deleting the standard sample leaves the data rows without
// differences and result. False, and nothing changed, for a row without data.
bool DeleteDataRow(MeasureTable& table, int row);
