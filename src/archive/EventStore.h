#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ChainCheck.h"
#include "archive/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

// The event log's statements, the same for the PC's archive and a server:
// every value bound, the chain's head kept in chain_heads beside the events.
namespace EventStore {

// Adds `event` as the next link of `station`'s chain in the PC's archive:
// reads the head, inserts the event and moves the head, in one transaction
// that holds the file's write lock, so two programs on one file still make
// one chain. Nothing on failure; `problem` says why.
std::optional<StoredEvent> appendToChain(QSqlDatabase& db, const ArchiveEvent& event,
                                         const QString& uuid, const QString& station,
                                         const QString& loginName, QString* problem);

// A batch forwarded to a server, in one transaction: events it has are
// skipped, and each station's head there moves to the last one sent.
bool insertForwarded(QSqlDatabase& db, const QList<StoredEvent>& events, QSqlError* error);

// The columns of StoredEvent after its seq, as a SELECT list.
QString columnList(SqlDialect dialect);
// Reads them from `query` starting at `column`, the seq at `column - 1`.
StoredEvent eventAt(const class QSqlQuery& query, int column);

// The events taken at or after `from` and before `to` (an invalid time
// leaves that end open), in the archive's order of arrival: at most `limit`
// after the first `offset`. False, and `problem`, when it cannot be read.
bool selectEvents(QSqlDatabase& db, SqlDialect dialect, const QDateTime& from, const QDateTime& to,
                  qint64 offset, int limit, QList<StoredEvent>* events, QString* problem);

std::optional<ChainHead> headOf(QSqlDatabase& db, const QString& station, QString* problem);

} // namespace EventStore
