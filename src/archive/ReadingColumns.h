#pragma once

#include "archive/ArchivedReading.h"
#include "archive/SqlDialect.h"

#include <QString>

class QSqlQuery;

// The columns a reading and a rename event are stored in, the same on the
// PC and on the server, and how a reading is bound to a statement and read
// back from a result. Values always go in as bound parameters.
namespace ReadingColumns {

// "uuid, taken_at_ms, ..., result, origin" in the order bind() binds.
QString readingList();
QString renameList();

// "INSERT INTO readings (...) VALUES (?, ...)"; on the server a reading it
// already holds is skipped, so sending one twice is harmless.
QString insertReading(SqlDialect dialect);
QString insertRename(SqlDialect dialect);

void bind(QSqlQuery& query, const ArchivedReading& reading);
void bind(QSqlQuery& query, const RowRenameEvent& event);

// The reading whose readingList() columns start at `first` in the current row.
ArchivedReading readingAt(const QSqlQuery& query, int first);
RowRenameEvent renameAt(const QSqlQuery& query, int first);

} // namespace ReadingColumns
