#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A port's lock file left behind by a process that has ended. Qt SerialPort
// takes such a lock over when this user may remove it; when it may not (a
// lock of another user in the sticky /run/lock), the port stays refused as
// "occupied" for everyone until root removes the file.
struct StalePortLock {
    QString file;
    qint64 pid = 0; // the process that held it

    // The lock on the device at `location` whose holder no longer runs on
    // this computer; nothing when there is no lock, its holder runs or it
    // names no process of this computer.
    static std::optional<StalePortLock> find(const QString& location, const QStringList& folders);
    static std::optional<StalePortLock> find(const QString& location);

    // What the user is told: the port, the lock file, the ended process and
    // the command that removes the file.
    QString message(const QString& device) const;
};
