/*
 * Tells a device the user may not open for lack of permission apart from one that is missing, and
 * words what the user is told. isDenied checks that the device exists and whether it can be read
 * and written. owningGroup resolves the device's group id to a name. deniedMessage chooses between
 * an owner-only text and a group-membership text that includes the usermod command.
 */
#include "platform/SerialPortPermission.h"

#include <QFile>

#include <QCoreApplication>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SerialPortPermission {

bool isDenied(const QString& device) {
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    // A device that cannot be stat'ed is not reported as denied, so a missing device is never
    // taken for a permission problem.
    if (::stat(path.constData(), &info) != 0)
        return false;
    // Only EACCES counts, so other reasons access can fail, such as a read-only file system, are
    // not reported as denied.
    return ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

QString owningGroup(const QString& device) {
    struct stat info {};
    if (::stat(QFile::encodeName(device).constData(), &info) != 0)
        return {};
    // getgrgid_r: the buffer size is the system's suggestion, or a page.
    long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? int(size) : 4096, '\0');
    struct group entry {};
    struct group* found = nullptr;
    // When the lookup fails or the group has no entry, the numeric group id is given instead, so
    // the result is empty only when stat fails.
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), size_t(buffer.size()), &found) != 0 ||
        !found)
        return QString::number(info.st_gid);
    return QString::fromLocal8Bit(found->gr_name);
}

QString deniedMessage(const QString& device) {
    const QString group = owningGroup(device);
    // Joining a group cannot help with a root-owned device or one whose group is unknown, so the
    // user is sent to the administrator instead.
    if (group.isEmpty() || group == QLatin1String("root"))
        return QCoreApplication::translate(
                   "Tavrin", "You may not use the communication port %1: it can only be opened "
                             "by its owner. Ask the administrator of this computer for access.")
            .arg(device);
    return QCoreApplication::translate(
               "Tavrin", "You may not use the communication port %1: it belongs to the group "
                         "\"%2\", and you are not a member of it.\n\n"
                         "To join the group, run\n    sudo usermod -aG %2 $USER\n"
                         "then log out and log in again.")
        .arg(device, group);
}

} // namespace SerialPortPermission
