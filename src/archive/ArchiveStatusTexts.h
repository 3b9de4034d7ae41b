#pragma once

#include "archive/ServerArchive.h"

#include <QString>

// The status bar's sentences about the history archive, worded in one place.
namespace ArchiveStatusTexts {

QString connecting(const ArchiveServerSettings& server);
QString connected(const ArchiveServerSettings& server);
// Why the server does not take readings now; each ends by saying that the
// readings are kept on this PC.
QString waiting(const ArchiveServerSettings& server, const ServerOutcome& outcome);
// The [Archive] settings name a server that cannot be used as written.
QString misconfigured(const ArchiveServerSettings& server);
// The PC's own archive cannot be written.
QString localFailure(const QString& why);

} // namespace ArchiveStatusTexts
