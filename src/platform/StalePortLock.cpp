/*
 * Finds a serial port's lock file whose recorded holder no longer exists on this computer, and
 * words the request that root remove it. find gets the file, its process id and its host through
 * SerialLockFiles, and any check that fails yields nothing. message quotes the file name so it can
 * be pasted into a shell.
 */
#include "platform/StalePortLock.h"

#include "platform/SerialLockFiles.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace {
bool hasEnded(qint64 pid) {
    // Signal 0 only probes for the process. ESRCH means no such process exists, while EPERM, a
    // process of another user, still counts as running.
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// `path` as one word of a shell command: quoted only when it needs to be.
QString shellWord(const QString& path) {
    // Paths made only of characters the shell treats as ordinary, such as
    // "/run/lock/LCK..ttyUSB0", are left unquoted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:,@%=-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    // Inside single quotes only the quote itself is special, so each quote closes the string, adds
    // an escaped quote and reopens it: a'b becomes 'a'\''b'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

std::optional<StalePortLock> StalePortLock::find(const QString& location,
                                                 const QStringList& folders) {
    const QString file = SerialLockFiles::lockFileFor(location, folders);
    if (file.isEmpty())
        return std::nullopt;
    const std::optional<qint64> pid = SerialLockFiles::holderOf(file);
    if (!pid)
        return std::nullopt;
    // A process id means something only on the computer that wrote it (a
    // lock folder may be shared).
    const QString host = SerialLockFiles::hostOf(file);
    // A lock that names no host is taken to be from this computer.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return std::nullopt;
    // A holder that still runs means the lock is live, not stale.
    if (!hasEnded(*pid))
        return std::nullopt;
    return StalePortLock{file, *pid};
}

std::optional<StalePortLock> StalePortLock::find(const QString& location) {
    return find(location, SerialLockFiles::systemFolders());
}

QString StalePortLock::message(const QString& device) const {
    return QCoreApplication::translate(
               "Tavrin", "The communication port %1 is still locked by the file %2. The program "
                         "that locked it (process %3) has ended without removing it, and you may "
                         "not remove it yourself.\n\n"
                         "To free the port, run\n    sudo rm %4")
        .arg(device, file, QString::number(pid), shellWord(file));
}
