#include "archive/ArchiveLocation.h"

#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString FileName = QStringLiteral("history.sqlite");
}

QString archiveFile(const ProgramPaths& paths) {
    const QFileInfo data(paths.dataFolder());
    if (!paths.isPortable() || (data.isDir() && data.isWritable()))
        return QDir(paths.dataFolder()).filePath(FileName);
    // A portable folder that became read-only (a shared drive, a CD):
    // the history goes where an installed program would keep it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(FileName);
}
