#pragma once

#include "archive/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The archive's tables, versioned in the table schema_version (one row).
// Each version's steps bring a database of the version before it forward;
// a database is never taken backward.
//
//   1  readings and row renames, both append-only
//   2  the row's OK/NG result, and the indexes the history filters use
//   3  the indexes of the broad filters (station, operator, model, result)
//      carry the other broad filters and the values
//   4  check standards, instrument checks and events; each reading's check
//   5  the event log, chained per station, and each station's chain head
namespace ArchiveSchema {

constexpr int CurrentVersion = 6;

struct Outcome {
    bool ok = false;
    int versionFound = 0; // 0: an empty database
    QString problem;      // why the database was refused, for the user
};

// Creates the tables in an empty database and migrates an older one forward
// to `targetVersion`; refuses a newer one and one whose tables are not the
// archive's. The check and the steps run in one transaction that holds the
// database's write lock, so two programs starting at once do not both
// create or migrate it. `targetVersion` below the current one is for tests
// that need an older database.
Outcome ensure(QSqlDatabase& db, SqlDialect dialect, int targetVersion = CurrentVersion);

// Only reads: ok when ensure() may go ahead (an empty database, or one of
// `targetVersion` or older), otherwise why it would refuse.
Outcome check(QSqlDatabase& db, SqlDialect dialect, int targetVersion = CurrentVersion);

// The version a database holds: 0 when it has none of the archive's tables,
// -1 when its tables are not an archive this program can read the version of.
int versionOf(QSqlDatabase& db, SqlDialect dialect, QString* problem = nullptr);

} // namespace ArchiveSchema
