#pragma once

#include "archive/ChainCheck.h"
#include "archive/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What a check of an archive's event log found.
struct IntegrityReport {
    QString archive; // which archive, for the user ("history.sqlite", "server ...")
    QString problem; // set when the log could not be read at all
    qint64 events = 0;
    int stations = 0;
    QList<ChainBreak> breaks; // the first break of each station that has one

    bool whole() const { return problem.isEmpty() && breaks.isEmpty(); }
};

namespace ArchiveIntegrity {

// Walks every station's chain in `db` (an archive of either kind, at the
// current version) against its head in chain_heads. `expectedHeads` adds
// heads known from elsewhere (what this PC has sent to a server): a chain
// shorter than one of them was cut there.
IntegrityReport check(QSqlDatabase& db, SqlDialect dialect,
                      const QList<std::pair<QString, ChainHead>>& expectedHeads = {});

// The report in sentences, one a line: the result first, then each break.
QString describe(const IntegrityReport& report);
QString describe(const ChainBreak& found);

} // namespace ArchiveIntegrity
