#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

class LocalArchive;
class ServerArchive;

// The archive a plant's stations share for what they must agree on (the
// check standards, saved control limits): the plant server when install.ini
// names one, otherwise this PC's archive. Reached when a window needs it;
// nothing is held back for later, so what cannot be written is said at once.
//
// Use it on the thread that made it.
class SharedArchive {
public:
    SharedArchive(QString localFile, ArchiveServerSettings server);
    ~SharedArchive();
    SharedArchive(const SharedArchive&) = delete;
    SharedArchive& operator=(const SharedArchive&) = delete;

    // The database, opened when not open; null (and error()) when it cannot
    // be reached or used.
    QSqlDatabase* open();
    // Forgets the connection, so that the next open() tries again.
    void close();
    SqlDialect dialect() const {
        return server_.isConfigured() ? SqlDialect::Postgres : SqlDialect::Sqlite;
    }
    const QString& error() const { return error_; }
    bool isShared() const { return server_.isConfigured(); }

private:
    QString localFile_;
    ArchiveServerSettings server_;
    std::unique_ptr<LocalArchive> local_;
    std::unique_ptr<ServerArchive> serverArchive_;
    QString error_;
};
