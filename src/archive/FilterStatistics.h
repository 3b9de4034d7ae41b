#pragma once

#include <QSqlDatabase>

// What SQLite's planner knows about the history filters' indexes on the
// PC's archive. A sampled ANALYZE reads only the first few hundred entries
// of each index: in an archive taken in time order those all hold the same
// operator, station or model, so every filter looked as strong as any
// other, and a query on an operator and a model walked the model's third
// of the archive instead of the operator's twentieth.
//
// Here each index's leading column is counted exactly by a loose index
// scan (one seek per distinct value, milliseconds for the few stations,
// operators, models and documents an archive has), while no transaction
// is open; the figures are written in one short transaction afterwards,
// so an append never waits for the counting.
namespace FilterStatistics {

// False when a statement failed; the planner then keeps what it had.
bool refresh(QSqlDatabase& db);

} // namespace FilterStatistics
