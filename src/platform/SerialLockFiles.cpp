/*
 * Finds, reads and removes the serial-port lock files that Qt SerialPort uses. Each is named LCK..
 * followed by the device name; its first line holds the locking process id and its third line,
 * when there is one, is read as the host. lockFileFor picks the first usable folder from a list
 * such as systemFolders(), and holderOf and hostOf read an existing lock. releaseOwnLocks removes
 * each lock in the fixed folders and the temporary folder that names this process, using POSIX
 * calls only.
 */
#include "platform/SerialLockFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace SerialLockFiles {

namespace {
// Qt SerialPort's own list; its last place, the temporary folder, is added
// where it is needed.
constexpr const char* FixedFolders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                        "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                        "/var/lock/lockdev", "/run/lock"};
constexpr char Prefix[] = "LCK..";

// The temporary folder as QDir::tempPath() finds it, without Qt.
const char* temporaryFolder() {
    // An unset or empty TMPDIR gives "/tmp".
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// The process id that `text` (a lock file's beginning) starts its first
// line with; -1 when the line is not one.
qint64 leadingId(const char* text, size_t size) {
    // Reads the leading digits, giving up past 2^40 before the next multiply can overflow.
    // "1234\n" and "1234" (a line cut at the read size) give 1234; "12a", "\n" and "" give -1.
    qint64 id = 0;
    size_t i = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (id > (qint64(1) << 40))
            return -1;
        id = id * 10 + (text[i] - '0');
    }
    if (i == 0 || (i < size && text[i] != '\n'))
        return -1;
    return id;
}
} // namespace

QStringList systemFolders() {
    QStringList folders;
    for (const char* folder : FixedFolders)
        folders << QString::fromLatin1(folder);
    // The temporary folder comes last, after the fixed folders.
    folders << QDir::tempPath();
    return folders;
}

QString lockFileFor(const QString& location, const QStringList& folders) {
    // Qt names the lock after the device's path below /dev, slashes made
    // underscores.
    QString name = location.startsWith(QLatin1String("/dev/")) ? location.mid(5) : location;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.prepend(QLatin1String(Prefix));
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        const QString path = folder + QLatin1Char('/') + name;
        // A folder qualifies when it is readable and either already holds this lock or can be
        // written to create it. The result is empty when no folder does.
        if (info.isReadable() && (QFile::exists(path) || info.isWritable()))
            return path;
    }
    return {};
}

std::optional<qint64> holderOf(const QString& lockFile) {
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(32);
    const qint64 id = leadingId(start.constData(), size_t(start.size()));
    // A zero id counts as no holder, the same as an unreadable first line.
    if (id <= 0)
        return std::nullopt;
    return id;
}

QString hostOf(const QString& lockFile) {
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first 4096 bytes are read; an empty result means no third line or an unreadable
    // file.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    return lines.size() > 2 ? QString::fromUtf8(lines[2]).trimmed() : QString();
}

int releaseLocksHeldBy(pid_t pid, const char* folder) {
    DIR* dir = ::opendir(folder);
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, Prefix, sizeof Prefix - 1) != 0)
            continue;
        // O_NOFOLLOW leaves a symbolic link unopened, and a file that cannot be opened is skipped.
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        char start[32];
        const ssize_t size = ::read(fd, start, sizeof start);
        ::close(fd);
        // A lock is removed only when its first line names pid, and it is counted only when
        // unlinkat succeeds.
        if (size > 0 && leadingId(start, size_t(size)) == qint64(pid) &&
            ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

void releaseOwnLocks() {
    const pid_t self = ::getpid();
    for (const char* folder : FixedFolders)
        releaseLocksHeldBy(self, folder);
    releaseLocksHeldBy(self, temporaryFolder());
}

} // namespace SerialLockFiles
