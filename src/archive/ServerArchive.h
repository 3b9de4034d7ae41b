#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/LocalArchive.h"
#include "archive/SqlConnection.h"

#include <QList>
#include <QString>

// What went wrong with the server, as far as it matters to the user.
enum class ServerProblem {
    None,
    Unreachable,    // no connection, or it broke: try again later
    Authentication, // the server refused the user or the password
    Schema,         // the server's archive is newer or not an archive
    Rejected,       // the server refused a statement
};

struct ServerOutcome {
    ServerProblem problem = ServerProblem::None;
    QString detail; // the server's or the driver's own words, first line
    bool ok() const { return problem == ServerProblem::None; }
};

// The plant's archive on a PostgreSQL server (Qt's QPSQL driver). Opening
// checks the server's archive: tables are created in an empty database, an
// older version is migrated forward, a newer or unknown one is refused.
// Readings go in with ON CONFLICT (uuid) DO NOTHING, so a batch whose
// acknowledgement was lost can simply be sent again.
//
// One connection per instance, used on the thread that made the instance.
class ServerArchive {
public:
    explicit ServerArchive(ArchiveServerSettings settings);

    // Connects (when not connected) and checks the schema.
    ServerOutcome open();
    bool isOpen() const { return open_; }
    void close();

    // In one transaction: all or none.
    ServerOutcome insert(const QList<QueuedReading>& readings);
    ServerOutcome insert(const QList<QueuedRename>& renames);
    // Events, and each station's head on the server moved with them.
    ServerOutcome insert(const QList<QueuedEvent>& events);

    const ArchiveServerSettings& settings() const { return settings_; }
    QSqlDatabase& database() { return connection_.db(); }

private:
    template <typename Event> ServerOutcome insertAll(const QList<Queued<Event>>& events);
    ServerOutcome failure(ServerProblem problem, const QString& detail);

    ArchiveServerSettings settings_;
    SqlConnection connection_;
    bool open_ = false;
};
