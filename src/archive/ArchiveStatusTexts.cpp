/*
 * Builds the status bar's sentences about the history archive. Each sentence is translated under
 * the "Tavrin" context and filled in with the server's shown name, a problem's wording or the
 * reason the PC's archive failed. waiting picks its wording from the outcome's problem kind, and
 * every sentence except connecting and connected says where the readings stay.
 */
#include "archive/ArchiveStatusTexts.h"

#include "archive/StationIdentity.h"

#include <QCoreApplication>

namespace {

// Looks the sentence up at run time. QT_TRANSLATE_NOOP at each call site only marks the text for
// extraction, so the context written there must stay "Tavrin" to match this lookup.
QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

// A host that starts with '/' is a directory on this PC rather than a machine name, so the fixed
// phrase is shown instead of the path. Any other host, such as "db01", is shown as written.
QString serverName(const ArchiveServerSettings& server) {
    return server.host.startsWith(QLatin1Char('/'))
               ? text(QT_TRANSLATE_NOOP("Tavrin", "this PC's database server"))
               : server.host;
}

} // namespace

namespace ArchiveStatusTexts {

QString connecting(const ArchiveServerSettings& server) {
    return text(QT_TRANSLATE_NOOP("Tavrin", "History archive: connecting to %1."))
        .arg(serverName(server));
}

QString connected(const ArchiveServerSettings& server) {
    return text(QT_TRANSLATE_NOOP("Tavrin", "History archive: connected to %1."))
        .arg(serverName(server));
}

QString waiting(const ArchiveServerSettings& server, const ServerOutcome& outcome) {
    switch (outcome.problem) {
    case ServerProblem::Authentication:
        // When install.ini gives no user, the USER environment variable is shown in the quotes so
        // the sentence still names an account.
        return text(QT_TRANSLATE_NOOP(
                        "Tavrin",
                        "History archive: %1 refused the user \"%2\" (wrong or missing password; "
                        "the password belongs in ~/.pgpass); readings are kept on this PC."))
            .arg(serverName(server),
                 server.user.isEmpty() ? qEnvironmentVariable("USER") : server.user);
    case ServerProblem::Schema:
        return text(QT_TRANSLATE_NOOP(
                        "Tavrin",
                        "History archive: the archive on %1 cannot be used: %2; readings are kept "
                        "on this PC."))
            .arg(serverName(server), outcome.detail);
    case ServerProblem::Rejected:
        return text(QT_TRANSLATE_NOOP(
                        "Tavrin",
                        "History archive: %1 refused the readings (%2); readings are kept on this "
                        "PC."))
            .arg(serverName(server), outcome.detail);
    // Both kinds fall out of the switch to the generic waiting sentence below, with outcome.detail
    // in the brackets.
    case ServerProblem::Unreachable:
    case ServerProblem::None:
        break;
    }
    return text(
               QT_TRANSLATE_NOOP(
                   "Tavrin", "History archive: waiting for %1 (%2); readings are kept on this PC."))
        .arg(serverName(server), outcome.detail);
}

// server.problem carries the reason the [Archive] settings could not be used.
QString misconfigured(const ArchiveServerSettings& server) {
    return text(QT_TRANSLATE_NOOP(
                    "Tavrin",
                    "History archive: the server in install.ini [Archive] is not used (%1); "
                    "readings are kept on this PC."))
        .arg(server.problem);
}

QString localFailure(const QString& why) {
    return text(QT_TRANSLATE_NOOP("Tavrin",
                                  "History archive: readings cannot be kept on this PC (%1)."))
        .arg(why);
}

} // namespace ArchiveStatusTexts
