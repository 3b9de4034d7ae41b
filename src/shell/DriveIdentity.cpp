/*
 * Finds an identity for this PC: the serial of the first fixed physical disk, found by walking the
 * sysfs block devices, together with the computer name. For each disk, the serial attributes are
 * tried one after another until one of them gives non-empty text. Every read goes through
 * readAttribute and serialText, so any failure ends as an empty string rather than an error. A
 * separate parser takes the serial out of raw ATA IDENTIFY data.
 */
#include "shell/DriveIdentity.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// Caps each attribute read at 4096 bytes, so an unexpectedly large file is never read whole.
constexpr qint64 MaxAttributeSize = 4096;

// The bytes of a sysfs attribute; empty when it cannot be read.
QByteArray readAttribute(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(MaxAttributeSize);
}

// Text up to the first NUL, blanks and line ends trimmed.
QString serialText(QByteArrayView bytes) {
    // A serial padded with NULs, such as "AB12\0\0", gives "AB12".
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    return QString::fromLatin1(bytes).trimmed();
}

QString readSerialAttribute(const QString& path) {
    return serialText(readAttribute(path));
}

// SCSI VPD page 0x80 (unit serial number): 4-byte header whose bytes 2-3
// give the length of the serial that follows.
QString readVpdUnitSerial(const QString& path) {
    const QByteArray page = readAttribute(path);
    // Fewer than 4 bytes, or a page code other than 0x80 in byte 1, gives an empty result.
    if (page.size() < 4 || static_cast<quint8>(page[1]) != 0x80)
        return {};
    // Big-endian length: bytes 0x00 0x0C give 12. It is clipped to the bytes actually read, so a
    // 10-byte page yields at most 6 serial bytes.
    const qsizetype length = (static_cast<quint8>(page[2]) << 8) | static_cast<quint8>(page[3]);
    return serialText(QByteArrayView(page).sliced(4, qMin(length, page.size() - 4)));
}

bool isVirtualOrOptical(const QString& name) {
    // A prefix match: "loop0", "dm-1", "md127" and "sr0" are all skipped.
    static const QRegularExpression pattern(QStringLiteral("^(loop|ram|zram|dm-|md|sr)"));
    return pattern.match(name).hasMatch();
}

bool isRemovable(const QString& diskFolder) {
    // Only the exact text "1" after trimming counts as removable; a missing file or any other
    // value counts as fixed.
    return readAttribute(diskFolder + QStringLiteral("/removable")).trimmed() == "1";
}

QString diskSerial(const QDir& sys, const QString& disk) {
    const QString folder = sys.filePath(QStringLiteral("block/") + disk);
    QString serial = readSerialAttribute(folder + QStringLiteral("/serial"));
    if (serial.isEmpty())
        serial = readSerialAttribute(folder + QStringLiteral("/device/serial"));
    if (serial.isEmpty())
        serial = readVpdUnitSerial(folder + QStringLiteral("/device/vpd_pg80"));
    if (serial.isEmpty()) {
        // For "nvme0n1" the capture is "nvme0", which leads to class/nvme/nvme0/serial; names such
        // as "sda" do not match and stay empty.
        static const QRegularExpression nvmeDisk(QStringLiteral("^(nvme\\d+)n\\d+$"));
        const QRegularExpressionMatch m = nvmeDisk.match(disk);
        if (m.hasMatch()) {
            serial = readSerialAttribute(sys.filePath(QStringLiteral("class/nvme/") +
                                                      m.captured(1) + QStringLiteral("/serial")));
        }
    }
    return serial;
}

} // namespace

QString ReadDriveSerial(const QString& sysfsRoot) {
    if (sysfsRoot.isEmpty())
        return {};
    const QDir sys(sysfsRoot);
    const QDir block(sys.filePath(QStringLiteral("block")));
    // Entries of /sys/block are symbolic links to the device folders.
    QStringList disks =
        block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    disks.sort();
    for (const QString& disk : std::as_const(disks)) {
        if (isVirtualOrOptical(disk) || isRemovable(block.filePath(disk)))
            continue;
        const QString serial = diskSerial(sys, disk);
        if (!serial.isEmpty())
            return serial;
    }
    return readSerialAttribute(sys.filePath(QStringLiteral("class/nvme/nvme0/serial")));
}

QString ParseAtaIdentifySerial(QByteArrayView identify) {
    constexpr qsizetype First = 20;
    constexpr qsizetype Length = 20; // words 10-19
    if (identify.size() < First + Length)
        return {};
    QByteArray swapped(Length, '\0');
    // Each 16-bit word is stored low byte first, so the two bytes are swapped: bytes 20 and 21
    // holding 'B','A' become "AB".
    for (qsizetype i = 0; i < Length; i += 2) {
        swapped[i] = identify[First + i + 1];
        swapped[i + 1] = identify[First + i];
    }
    return serialText(swapped);
}

QString ComputerName() {
    // COMPUTERNAME wins when it is set and non-empty; otherwise the host name from QSysInfo is
    // used.
    const QString name = qEnvironmentVariable("COMPUTERNAME");
    if (!name.isEmpty())
        return name;
    return QSysInfo::machineHostName();
}
