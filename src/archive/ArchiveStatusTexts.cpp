#include "archive/ArchiveStatusTexts.h"

#include "archive/StationIdentity.h"

#include <QCoreApplication>

namespace {

QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

QString serverName(const ArchiveServerSettings& server) {
    return server.host.startsWith(QLatin1Char('/')) ? text("this PC's database server")
                                                    : server.host;
}

} // namespace

namespace ArchiveStatusTexts {

QString connecting(const ArchiveServerSettings& server) {
    return text("History archive: connecting to %1.").arg(serverName(server));
}

QString connected(const ArchiveServerSettings& server) {
    return text("History archive: connected to %1.").arg(serverName(server));
}

QString waiting(const ArchiveServerSettings& server, const ServerOutcome& outcome) {
    switch (outcome.problem) {
    case ServerProblem::Authentication:
        return text("History archive: %1 refused the user \"%2\" (wrong or missing password; "
                    "the password belongs in ~/.pgpass); readings are kept on this PC.")
            .arg(serverName(server),
                 server.user.isEmpty() ? qEnvironmentVariable("USER") : server.user);
    case ServerProblem::Schema:
        return text("History archive: the archive on %1 cannot be used: %2; readings are kept "
                    "on this PC.")
            .arg(serverName(server), outcome.detail);
    case ServerProblem::Rejected:
        return text("History archive: %1 refused the readings (%2); readings are kept on this "
                    "PC.")
            .arg(serverName(server), outcome.detail);
    case ServerProblem::Unreachable:
    case ServerProblem::None:
        break;
    }
    return text("History archive: waiting for %1 (%2); readings are kept on this PC.")
        .arg(serverName(server), outcome.detail);
}

QString misconfigured(const ArchiveServerSettings& server) {
    return text("History archive: the server in install.ini [Archive] is not used (%1); "
                "readings are kept on this PC.")
        .arg(server.problem);
}

QString localFailure(const QString& why) {
    return text("History archive: readings cannot be kept on this PC (%1).").arg(why);
}

} // namespace ArchiveStatusTexts
