/*
 * Works out every file and folder location of the program once, either portable beside the
 * executable or installed under a prefix, and ofRunningProgram chooses between the two. The
 * install subfolders come from the TAVRIN_INSTALL_* macros, with the fallbacks below when the
 * build defines none. Each path is built through under(), which joins and cleans, so ".." parts
 * and doubled slashes disappear.
 */
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TAVRIN_INSTALL_BINDIR
// The fallbacks are defined as a set, and only the bin folder's macro is tested.
#define TAVRIN_INSTALL_BINDIR "bin"
#define TAVRIN_INSTALL_DATADIR "share/tavrin"
#define TAVRIN_INSTALL_DOCDIR "share/doc/tavrin"
#define TAVRIN_INSTALL_LIBEXECDIR "libexec/tavrin"
#define TAVRIN_INSTALL_SYSCONFDIR "/etc/tavrin"
#endif

namespace {
// Joins and cleans, e.g. under("/usr/bin", "..") gives "/usr". An absolute relative part replaces
// folder, as QDir::filePath returns it unchanged.
QString under(const QString& folder, const QString& relative) {
    return QDir::cleanPath(QDir(folder).filePath(relative));
}

// The prefix of an installed executable: programs live in <prefix>/bin,
// helpers in <prefix>/libexec/tavrin.
QString prefixOf(const QString& folder) {
    // Strips a known install subfolder, e.g. "/usr/bin" gives "/usr" and "/opt/x/libexec/tavrin"
    // gives "/opt/x". The leading slash in tail stops a folder such as "/usr/xbin" from matching.
    for (const char* dir : {TAVRIN_INSTALL_BINDIR, TAVRIN_INSTALL_LIBEXECDIR}) {
        const QString tail = QLatin1Char('/') + QLatin1String(dir);
        if (folder.endsWith(tail))
            return folder.chopped(tail.size());
    }
    // Any other folder's parent is taken as the prefix.
    return under(folder, QStringLiteral(".."));
}
} // namespace

// portable_ keeps its default true and userInstallSettings_ stays empty, so installSettings()
// returns data/install.ini.
ProgramPaths::ProgramPaths(QString programFolder) : folder_(std::move(programFolder)) {
    dataFolder_ = under(folder_, QStringLiteral("data"));
    templateFolder_ = under(folder_, QStringLiteral("Template"));
    userManual_ = under(dataFolder_, QStringLiteral("UserManual.html"));
    sheetHelper_ = under(folder_, QStringLiteral("tavrin-sheet"));
    translationsFolder_ = under(folder_, QStringLiteral("translations"));
    systemInstallSettings_ = under(dataFolder_, QStringLiteral("install.ini"));
    userPreferences_ = under(dataFolder_, QStringLiteral("tavrin.ini"));
}

ProgramPaths ProgramPaths::installed(const QString& prefix, const QString& systemConfigFolder,
                                     const QString& userConfigFolder,
                                     const QString& userDataFolder) {
    ProgramPaths paths;
    // The private default constructor leaves portable_ true, so it is set false here.
    paths.portable_ = false;
    paths.folder_ = under(prefix, QStringLiteral(TAVRIN_INSTALL_BINDIR));
    // The user's data folder is used as given, not cleaned.
    paths.dataFolder_ = userDataFolder;
    paths.templateFolder_ =
        under(under(prefix, QStringLiteral(TAVRIN_INSTALL_DATADIR)), QStringLiteral("Template"));
    paths.userManual_ = under(under(prefix, QStringLiteral(TAVRIN_INSTALL_DOCDIR)),
                              QStringLiteral("UserManual.html"));
    paths.sheetHelper_ = under(under(prefix, QStringLiteral(TAVRIN_INSTALL_LIBEXECDIR)),
                               QStringLiteral("tavrin-sheet"));
    paths.translationsFolder_ = under(under(prefix, QStringLiteral(TAVRIN_INSTALL_DATADIR)),
                                      QStringLiteral("translations"));
    paths.systemInstallSettings_ = under(systemConfigFolder, QStringLiteral("install.ini"));
    paths.userInstallSettings_ = under(userConfigFolder, QStringLiteral("install.ini"));
    paths.userPreferences_ = under(userConfigFolder, QStringLiteral("tavrin.ini"));
    return paths;
}

ProgramPaths ProgramPaths::ofRunningProgram() {
    const QString folder = QCoreApplication::applicationDirPath();
    // Being able to write the folder alone is not enough: root may write
    // /usr/bin, and an installed program must still keep its files apart.
    const QFileInfo dataFolder(under(folder, QStringLiteral("data")));
    // Both conditions must hold; a portable layout that cannot be written is treated as installed.
    if (QFileInfo::exists(under(dataFolder.filePath(), QStringLiteral("install.ini"))) &&
        dataFolder.isWritable())
        return ProgramPaths(folder);
    const QString prefix = prefixOf(folder);
    // A relative configuration folder lies below the prefix, e.g. "etc/tavrin" with prefix
    // "/opt/x" gives "/opt/x/etc/tavrin". An absolute one such as the default "/etc/tavrin" is
    // used as is.
    const QString sysconf = QDir::isAbsolutePath(QStringLiteral(TAVRIN_INSTALL_SYSCONFDIR))
                                ? QStringLiteral(TAVRIN_INSTALL_SYSCONFDIR)
                                : under(prefix, QStringLiteral(TAVRIN_INSTALL_SYSCONFDIR));
    return installed(prefix, sysconf,
                     QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString ProgramPaths::settingsDatabase() const {
    return under(dataFolder_, QStringLiteral("data.mdb"));
}

// The user's copy wins only if it exists when this is called, so creating or deleting it takes
// effect on the next call.
QString ProgramPaths::installSettings() const {
    if (!userInstallSettings_.isEmpty() && QFileInfo::exists(userInstallSettings_))
        return userInstallSettings_;
    return systemInstallSettings_;
}

QString ProgramPaths::adjustmentFactors() const {
    return under(dataFolder_, QStringLiteral("AdjData.ini"));
}
