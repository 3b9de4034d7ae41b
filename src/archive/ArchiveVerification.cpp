/*
 * Checks the PC's archive and, when the settings are usable, the server's, each chain against the
 * head the other side keeps. The server is read first: its chain head for this station becomes the
 * expected end of the PC's chain. The last event the PC records as sent to that server becomes the
 * expected end of the server's chain.
 */
#include "archive/ArchiveVerification.h"

#include "archive/EventStore.h"
#include "archive/LocalArchive.h"
#include "archive/ServerArchive.h"

#include <QCoreApplication>
#include <QFileInfo>

// The PC's report comes first; the server's follows on its own line only when a server was
// checked.
QString ArchiveVerification::text() const {
    QString all = ArchiveIntegrity::describe(local);
    if (server)
        all += QLatin1Char('\n') + ArchiveIntegrity::describe(*server);
    return all;
}

ArchiveVerification ArchiveVerification::run(const QString& localFile,
                                             const ArchiveServerSettings& serverSettings,
                                             const QString& station) {
    ArchiveVerification result;
    result.local.archive = QFileInfo(localFile).fileName();
    // Tested before LocalArchive is constructed, so a missing file is reported by path instead of
    // being opened.
    if (!QFileInfo::exists(localFile)) {
        result.local.problem =
            QCoreApplication::translate("Tavrin", "there is no archive at %1").arg(localFile);
        return result;
    }
    LocalArchive local(localFile);
    if (!local.isOpen()) {
        result.local.problem = local.error();
        return result;
    }
    std::optional<ChainHead> serverHead;
    std::optional<ChainHead> sentHead;
    if (serverSettings.isUsable()) {
        // The report exists before connecting, so a failed open still yields a server report that
        // carries the reason.
        result.server = IntegrityReport();
        result.server->archive =
            QCoreApplication::translate("Tavrin", "the server %1").arg(serverSettings.host);
        ServerArchive server(serverSettings);
        const ServerOutcome opened = server.open();
        if (opened.ok()) {
            QString problem;
            serverHead = EventStore::headOf(server.database(), station, &problem);
            if (const auto sent = local.lastEventSent(serverSettings.identity(), station))
                sentHead = ChainHead{sent->first, sent->second};
            QList<std::pair<QString, ChainHead>> expected;
            if (sentHead)
                expected.append({station, *sentHead});
            *result.server =
                ArchiveIntegrity::check(server.database(), SqlDialect::Postgres, expected);
            result.server->archive =
                QCoreApplication::translate("Tavrin", "the server %1").arg(serverSettings.host);
        } else {
            result.server->problem = opened.detail;
        }
    }
    // Empty when no server was read or it held no head for this station; the PC's chain is then
    // checked without an expected end.
    QList<std::pair<QString, ChainHead>> expected;
    if (serverHead)
        expected.append({station, *serverHead});
    const QString name = result.local.archive;
    result.local = ArchiveIntegrity::check(local.database(), SqlDialect::Sqlite, expected);
    result.local.archive = name;
    return result;
}
