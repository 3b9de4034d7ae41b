#pragma once

#include <QByteArrayView>
#include <QString>

// The drive identity and the computer name, which together decide whether
// this PC is a factory machine.

// The serial number of the first physical disk, read from sysfs without root
// rights: the disks under <sysfsRoot>/block in name order, leaving out virtual
// and optical devices (loop, ram, zram, dm-, md, sr) and removable media;
// the first of them that reports a serial gives it, trimmed. A disk's serial
// is read from, in this order:
//   block/<disk>/serial                    (virtio, some NVMe kernels)
//   block/<disk>/device/serial             (NVMe controller, MMC, some USB)
//   block/<disk>/device/vpd_pg80           (SCSI/SATA: the unit serial number
//                                           page, for ATA disks the ATA serial)
//   class/nvme/nvme<N>/serial              (for the disk nvme<N>n<M>)
// and when no disk gives one, class/nvme/nvme0/serial. Empty on any failure
// (and for an empty sysfsRoot).
QString ReadDriveSerial(const QString& sysfsRoot = QStringLiteral("/sys"));

// The serial number in ATA IDENTIFY DEVICE data: bytes 20-39 (words 10-19)
// with the two bytes of each word swapped into reading order, cut at the
// first NUL, blanks trimmed. Empty when fewer than 40 bytes are given.
QString ParseAtaIdentifySerial(QByteArrayView identify);

// The environment variable COMPUTERNAME when it is set and not empty,
// otherwise the host name.
QString ComputerName();
