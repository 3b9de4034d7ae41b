/*
 * Checks how the program identifies the machine: the drive serial and the computer name.
 * ParseAtaIdentifySerial is fed raw 512-byte identify blocks built by identifyData.
 * ReadDriveSerial is pointed at a scratch folder laid out like a sysfs root, with block and
 * class/nvme subfolders, so each case creates only the files it needs. The cases pin the order of
 * serial sources within one disk, the name order across disks, which device names and removable
 * disks are skipped, and that unreadable or missing data gives an empty string. ComputerName is
 * checked against the COMPUTERNAME variable and the host name.
 */
#include "shell/DriveIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 512 bytes of IDENTIFY DEVICE data whose serial field (bytes 20-39) holds
// `serial` in reading order, stored as the drive sends it: the two bytes of
// each word swapped. The other fields are filled so that a parser reading
// outside the serial field would notice.
QByteArray identifyData(QByteArray serial) {
    // Shorter input is padded with blanks and longer input cut, so the field is always exactly 20
    // bytes: the 17-byte row below gets three trailing blanks.
    serial = serial.leftJustified(20, ' ', true);
    // Everything outside the serial field is 'Z', not blank or NUL, so a parser that trimmed or
    // stopped on those bytes outside bytes 20-39 would return extra characters.
    QByteArray data(512, 'Z');
    // Each pair in reading order is stored second byte first: "AB" at positions 0 and 1 becomes
    // bytes 20='B' and 21='A'.
    for (int i = 0; i < 20; i += 2) {
        data[20 + i] = serial[i + 1];
        data[20 + i + 1] = serial[i];
    }
    return data;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first because the paths used are several levels deep.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // The file counts as written only if every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool makeFolder(const QString& path) {
    return QDir().mkpath(path);
}

} // namespace

class TestDriveIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ataSerial_data();
    void ataSerial();
    void sataDisk();
    void nvmeDisk();
    void nvmeSerialInBlockFolder();
    void virtualDevicesAreSkipped();
    void firstByName();
    void diskWithoutSerialIsPassedOver();
    void removableMediaAreSkipped();
    void scsiUnitSerialPage();
    void nothingReadable();
    void runsOnThisMachine();
    void computerName();
};

void TestDriveIdentity::ataSerial_data() {
    QTest::addColumn<QByteArray>("identify");
    QTest::addColumn<QString>("serial");

    // Blanks before the serial are trimmed, as are trailing blanks in the next row.
    QTest::newRow("leading blank padding")
        << identifyData("     WD-WCC4N1234567") << "WD-WCC4N1234567";
    QTest::newRow("trailing blank padding")
        << identifyData("S3Z9NB0K123456A     ") << "S3Z9NB0K123456A";
    QTest::newRow("full twenty characters")
        << identifyData("ABCDEFGHIJKLMNOPQRST") << "ABCDEFGHIJKLMNOPQRST";
    // The NUL at position 3 ends the serial, so "XYZ-after-nul", which still fits in the 20 bytes,
    // must not appear.
    QTest::newRow("odd length ending in NUL")
        << identifyData(QByteArray("ABC\0XYZ-after-nul", 17)) << "ABC";
    // Here the NUL is the first byte of a pair in reading order, so after the swap it is stored
    // second; the parser must still stop there after undoing the swap.
    QTest::newRow("NUL in the first byte of a word")
        << identifyData(QByteArray("  AB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20)) << "AB";
    QTest::newRow("all NUL") << identifyData(QByteArray(20, '\0')) << "";
    QTest::newRow("all blanks") << identifyData(QByteArray(20, ' ')) << "";
    // Forty bytes end exactly at the end of the serial field, so the serial can still be read.
    QTest::newRow("exactly 40 bytes") << identifyData("  SERIAL-40 ").left(40) << "SERIAL-40";
    // One byte short of the field's end gives an empty serial rather than a partial one; twenty
    // bytes and no bytes give the same.
    QTest::newRow("short input (39 bytes)") << identifyData("SHORTSERIAL").left(39) << "";
    QTest::newRow("short input (20 bytes)") << identifyData("SHORTSERIAL").left(20) << "";
    QTest::newRow("empty input") << QByteArray() << "";
}

void TestDriveIdentity::ataSerial() {
    QFETCH(QByteArray, identify);
    QFETCH(QString, serial);
    QCOMPARE(ParseAtaIdentifySerial(identify), serial);
}

void TestDriveIdentity::sataDisk() {
    QTemporaryDir sys;
    // sda's serial is trimmed of blanks and the newline, and it wins over sdb by name.
    QVERIFY(writeFile(sys.filePath("block/sda/device/serial"), "  WD-WCC4N1234567  \n"));
    QVERIFY(writeFile(sys.filePath("block/sda/removable"), "0\n"));
    QVERIFY(writeFile(sys.filePath("block/sdb/device/serial"), "SECOND\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("WD-WCC4N1234567"));
}

void TestDriveIdentity::nvmeDisk() {
    QTemporaryDir sys;
    QVERIFY(makeFolder(sys.filePath("block/nvme0n1/device")));
    QVERIFY(writeFile(sys.filePath("block/nvme0n1/removable"), "0\n"));
    // nvme0n1 has a device folder without a serial, so the serial comes from the controller of the
    // same number, nvme0, under class/nvme.
    QVERIFY(writeFile(sys.filePath("class/nvme/nvme0/serial"), "S4EWNX0R123456      \n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("S4EWNX0R123456"));

    // The second controller's disk takes its serial from its own controller.
    QTemporaryDir sys2;
    // nvme1n1 maps to nvme1, not to the first controller.
    QVERIFY(makeFolder(sys2.filePath("block/nvme1n1")));
    QVERIFY(writeFile(sys2.filePath("class/nvme/nvme1/serial"), "CONTROLLER-1\n"));
    QCOMPARE(ReadDriveSerial(sys2.path()), QStringLiteral("CONTROLLER-1"));

    // No block folder at all: the first NVMe controller still answers.
    QTemporaryDir sys3;
    QVERIFY(writeFile(sys3.filePath("class/nvme/nvme0/serial"), " ONLY-CLASS \n"));
    QCOMPARE(ReadDriveSerial(sys3.path()), QStringLiteral("ONLY-CLASS"));
}

void TestDriveIdentity::nvmeSerialInBlockFolder() {
    QTemporaryDir sys;
    // For one disk, the device folder's serial is preferred over the controller's, and a serial in
    // the disk's own block folder is preferred over both.
    QVERIFY(writeFile(sys.filePath("block/nvme0n1/device/serial"), "FROM-DEVICE\n"));
    QVERIFY(writeFile(sys.filePath("class/nvme/nvme0/serial"), "FROM-CLASS\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("FROM-DEVICE"));
    QVERIFY(writeFile(sys.filePath("block/nvme0n1/serial"), "FROM-BLOCK\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("FROM-BLOCK"));
}

void TestDriveIdentity::virtualDevicesAreSkipped() {
    QTemporaryDir sys;
    // Each of these names has a serial in both places and is still skipped, so the result stays
    // empty until vda, a name not on the list, appears.
    for (const char* name :
         {"dm-0", "loop0", "loop1", "loop10", "md0", "md127", "ram0", "sr0", "zram0"}) {
        QVERIFY(writeFile(sys.filePath(QStringLiteral("block/%1/serial").arg(name)), "VIRTUAL\n"));
        QVERIFY(writeFile(sys.filePath(QStringLiteral("block/%1/device/serial").arg(name)),
                          "VIRTUAL\n"));
    }
    QCOMPARE(ReadDriveSerial(sys.path()), QString());
    QVERIFY(writeFile(sys.filePath("block/vda/serial"), "8866315118816872"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("8866315118816872"));
}

void TestDriveIdentity::firstByName() {
    QTemporaryDir sys;
    // Created out of order; the name order decides.
    QVERIFY(writeFile(sys.filePath("block/sdc/device/serial"), "SDC\n"));
    QVERIFY(writeFile(sys.filePath("block/sda/device/serial"), "SDA\n"));
    QVERIFY(writeFile(sys.filePath("block/sdb/device/serial"), "SDB\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("SDA"));
    QVERIFY(writeFile(sys.filePath("block/nvme0n1/device/serial"), "NVME\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("NVME"));
}

void TestDriveIdentity::diskWithoutSerialIsPassedOver() {
    QTemporaryDir sys;
    // sda has no serial file, and sdb's serial trims to nothing; both are passed over for the next
    // disk.
    QVERIFY(makeFolder(sys.filePath("block/sda/device")));
    QVERIFY(writeFile(sys.filePath("block/sdb/device/serial"), " \n")); // blanks only
    QVERIFY(writeFile(sys.filePath("block/sdc/device/serial"), "SDC\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("SDC"));
}

void TestDriveIdentity::removableMediaAreSkipped() {
    QTemporaryDir sys;
    QVERIFY(writeFile(sys.filePath("block/sda/device/serial"), "USB-STICK\n"));
    // A removable value of 1 skips the disk even though it has a serial; 0 does not.
    QVERIFY(writeFile(sys.filePath("block/sda/removable"), "1\n"));
    QVERIFY(writeFile(sys.filePath("block/sdb/device/serial"), "FIXED\n"));
    QVERIFY(writeFile(sys.filePath("block/sdb/removable"), "0\n"));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("FIXED"));
}

void TestDriveIdentity::scsiUnitSerialPage() {
    QTemporaryDir sys;
    // The four header bytes give the page code, 0x80, and the length in bytes 2-3, here 0x0014 =
    // 20, which matches the 20 characters appended, leading blanks included.
    QByteArray page("\x00\x80\x00\x14", 4);
    page += "     WD-WCC4N1234567";
    QVERIFY(writeFile(sys.filePath("block/sda/device/vpd_pg80"), page));
    QCOMPARE(ReadDriveSerial(sys.path()), QStringLiteral("WD-WCC4N1234567"));

    // A page that is not the unit serial number page gives nothing.
    QTemporaryDir sys2;
    // Page code 0x83 in the header makes the page unusable even though it holds text.
    QVERIFY(writeFile(sys2.filePath("block/sda/device/vpd_pg80"),
                      QByteArray("\x00\x83\x00\x04", 4) + "ABCD"));
    QCOMPARE(ReadDriveSerial(sys2.path()), QString());
    // A length beyond the page's end reads what is there.
    QTemporaryDir sys3;
    // The length 0x0100 = 256 exceeds the 9 bytes that follow, so only those 9 bytes are read, and
    // they trim to SHORT.
    QVERIFY(writeFile(sys3.filePath("block/sda/device/vpd_pg80"),
                      QByteArray("\x00\x80\x01\x00", 4) + "  SHORT  "));
    QCOMPARE(ReadDriveSerial(sys3.path()), QStringLiteral("SHORT"));
}

void TestDriveIdentity::nothingReadable() {
    QTemporaryDir sys;
    // An empty tree, a missing root and an empty root path all give an empty string.
    QCOMPARE(ReadDriveSerial(sys.path()), QString()); // empty tree
    QCOMPARE(ReadDriveSerial(sys.filePath("does-not-exist")), QString());
    QCOMPARE(ReadDriveSerial(QString()), QString()); // no root given
    // Disks without any serial file, a serial that is a folder, a loop device.
    QVERIFY(makeFolder(sys.filePath("block/sda/device")));
    // A folder named serial cannot be read as a serial.
    QVERIFY(makeFolder(sys.filePath("block/sdb/device/serial")));
    QVERIFY(makeFolder(sys.filePath("block/nvme0n1")));
    QVERIFY(makeFolder(sys.filePath("class/nvme/nvme0/serial")));
    QVERIFY(writeFile(sys.filePath("block/loop0/serial"), "LOOP\n"));
    // A serial made only of NUL bytes counts as no serial, like one made of blanks.
    QVERIFY(writeFile(sys.filePath("block/sdc/device/serial"), QByteArray("\0\0\0\n", 4)));
    QCOMPARE(ReadDriveSerial(sys.path()), QString());
    // /sys/block itself a file.
    QTemporaryDir sys2;
    // A file where the block folder should be is treated like a missing folder.
    QVERIFY(writeFile(sys2.filePath("block"), "not a folder"));
    QCOMPARE(ReadDriveSerial(sys2.path()), QString());
}

void TestDriveIdentity::runsOnThisMachine() {
    // Whatever the machine has: no root needed, no crash, a trimmed text.
    const QString serial = ReadDriveSerial();
    QCOMPARE(serial, serial.trimmed());
    qInfo() << "drive serial of this machine:" << serial;
}

void TestDriveIdentity::computerName() {
    // The old value and whether the variable was set at all are both kept, so it can be restored,
    // and unset and empty stay different.
    const QByteArray saved = qgetenv("COMPUTERNAME");
    const bool wasSet = qEnvironmentVariableIsSet("COMPUTERNAME");

    qputenv("COMPUTERNAME", "FACTORY-PC1");
    QCOMPARE(ComputerName(), QStringLiteral("FACTORY-PC1"));
    qunsetenv("COMPUTERNAME");
    QCOMPARE(ComputerName(), QSysInfo::machineHostName());
    // A variable that is set but empty falls back to the host name, as an unset one does.
    qputenv("COMPUTERNAME", "");
    QCOMPARE(ComputerName(), QSysInfo::machineHostName());

    if (wasSet)
        qputenv("COMPUTERNAME", saved);
    else
        qunsetenv("COMPUTERNAME");
}

QTEST_GUILESS_MAIN(TestDriveIdentity)
#include "tst_driveidentity.moc"
