/*
 * Checks the archives without a window: a console application only, with the archive file from the
 * program's paths and the server settings from its install settings. The report goes to stdout
 * when the check is whole and to stderr otherwise, and the outcome becomes the exit status.
 */
#include "shell/VerifyArchiveCommand.h"

#include "archive/ArchiveLocation.h"
#include "archive/ArchiveVerification.h"
#include "archive/StationIdentity.h"
#include "platform/ProgramPaths.h"

#include <QCoreApplication>

#include <cstdio>

int VerifyArchiveCommand(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    const ProgramPaths paths = ProgramPaths::ofRunningProgram();
    const ArchiveVerification verification = ArchiveVerification::run(
        archiveFile(paths), ArchiveServerSettings::load(paths.installSettings()), stationName());
    const QByteArray text = (verification.text() + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(text.constData(), verification.whole() ? stdout : stderr);
    const bool unreadable = !verification.local.problem.isEmpty() ||
                            (verification.server && !verification.server->problem.isEmpty());
    if (verification.whole())
        return 0;
    const bool altered = !verification.local.breaks.isEmpty() ||
                         (verification.server && !verification.server->breaks.isEmpty());
    // Breaks are weighed first, so an altered chain gives 1 even when the other archive was also
    // unreadable. A result that is not whole but has no breaks and no problem also gives 1; only
    // problems without breaks give 3.
    return altered || !unreadable ? 1 : 3;
}
