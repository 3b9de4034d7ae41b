#pragma once

#include "archive/ArchiveIntegrity.h"
#include "archive/ArchiveServerSettings.h"

#include <QString>

// Both archives a station writes checked at once, each against the other:
// the PC's chain head shows a cut on the server, the server's head a cut
// on the PC.
struct ArchiveVerification {
    IntegrityReport local;
    std::optional<IntegrityReport> server; // only when install.ini names one

    bool whole() const { return local.whole() && (!server || server->whole()); }
    // Both reports in sentences, the PC's first.
    QString text() const;

    // Reads the PC's archive `localFile` (never creating it) and the server.
    // Runs on the caller's thread with connections of its own.
    static ArchiveVerification run(const QString& localFile, const ArchiveServerSettings& server,
                                   const QString& station);
};
