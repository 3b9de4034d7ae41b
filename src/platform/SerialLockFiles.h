#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// The lock files Qt SerialPort keeps for every open port: "LCK..<name>" in
// the first usable one of the system's lock folders, with the holding
// process's id on its first line. Qt removes such a file when the port is
// closed, and takes over one whose holder has ended where it may; in the
// sticky /run/lock that is only the user's own.
namespace SerialLockFiles {

// The folders Qt SerialPort looks in, in its order.
QStringList systemFolders();
// The lock file Qt SerialPort uses for the device at `location`
// ("/dev/ttyUSB0" gives "LCK..ttyUSB0", "/dev/pts/3" gives "LCK..pts_3"): in
// the first readable folder of `folders` that holds it already or may be
// written to. Empty when there is none.
QString lockFileFor(const QString& location, const QStringList& folders = systemFolders());
// The process id on the first line of `lockFile`; nothing when the file
// cannot be read or its first line is no process id.
std::optional<qint64> holderOf(const QString& lockFile);
// The host named on the third line of `lockFile`; empty when none is named.
QString hostOf(const QString& lockFile);

// Removes the lock files in `folder` whose first line is `pid`; the number
// removed. Plain system calls only, so that it may run while the process
// ends.
int releaseLocksHeldBy(pid_t pid, const char* folder);
// Removes every lock file this process holds in the system folders. For
// std::atexit: Qt's xcb plugin calls exit() when the display goes away, and
// then no destructor closes the open port, whose lock would stay.
void releaseOwnLocks();

} // namespace SerialLockFiles
