// The serial ports' lock files: where Qt SerialPort keeps them, which ones a
// process that has ended left behind (told to the user with the command that
// removes them), and that a process ending through exit() takes its own
// with it.
#include "platform/SerialLockFiles.h"
#include "platform/StalePortLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Passed as the first argument, it makes main() act as the child process instead of running the
// tests; the device path and "hook" or "none" follow it.
const char* const HoldFlag = "--hold-port-and-exit";

// A process id no process has: the kernel hands out ids below pid_max.
qint64 endedPid() {
    // pid_max is one more than the largest id the kernel hands out, so the value itself belongs to
    // no process and serves as the ended holder's id.
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (!limit.open(QIODevice::ReadOnly))
        return 4194304; // the largest pid_max Linux allows
    return limit.readAll().trimmed().toLongLong();
}

// On a failed open QVERIFY2 records the failure and returns from this helper only; the file closes
// when QFile leaves scope, before the caller reads it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// In the child: opens `device` and ends by exit(1) while it is open, as
// Qt's xcb plugin does when the display goes; with `hook`, the program's
// exit hook is in place.
int holdPortAndExit(const QString& device, bool hook) {
    // The exit hook is the only thing here that can remove the lock, since exit() skips the
    // destructor that would close the port.
    if (hook)
        std::atexit(SerialLockFiles::releaseOwnLocks);
    auto* port = new QSerialPort(device); // never closed: exit() runs no destructor
    // Code 3 marks a failed open, so the parent's check for code 1 tells it apart from the exit
    // below.
    if (!port->open(QIODevice::ReadWrite))
        return 3;
    std::exit(1);
}

// A pseudo-terminal's far side, open for the test's time.
struct PseudoTerminal {
    int master = -1;
    QString slave;
    PseudoTerminal() {
        // grantpt and unlockpt must succeed before ptsname gives a usable slave; on any failure
        // slave stays empty, which the test checks first. O_NOCTTY keeps it from becoming the
        // controlling terminal.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = QString::fromLocal8Bit(::ptsname(master));
    }
    // The slave path stays usable only while the master is open, so the object must outlive the
    // child process.
    ~PseudoTerminal() {
        if (master >= 0)
            ::close(master);
    }
};
} // namespace

class TestSerialLockFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockFileIsNamedAsQtNamesIt_data();
    void lockFileIsNamedAsQtNamesIt();
    void lockFileLiesInTheFirstUsableFolder();
    void staleLockIsFoundOnlyForAnEndedHolder_data();
    void staleLockIsFoundOnlyForAnEndedHolder();
    void staleLockMessageTellsFileProcessAndCommand_data();
    void staleLockMessageTellsFileProcessAndCommand();
    void onlyTheLocksOfTheProcessAreReleased_data();
    void onlyTheLocksOfTheProcessAreReleased();
    void exitingWithAnOpenPortLeavesNoLock_data();
    void exitingWithAnOpenPortLeavesNoLock();
};

// Rows drop the "/dev/" prefix and turn each further slash into an underscore: "/dev/pts/3" gives
// "LCK..pts_3".
void TestSerialLockFiles::lockFileIsNamedAsQtNamesIt_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("name");
    QTest::newRow("USB adapter") << "/dev/ttyUSB0"
                                 << "LCK..ttyUSB0";
    QTest::newRow("pseudo-terminal") << "/dev/pts/3"
                                     << "LCK..pts_3";
    QTest::newRow("stable name") << "/dev/serial/by-id/usb-FTDI-if00"
                                 << "LCK..serial_by-id_usb-FTDI-if00";
}

void TestSerialLockFiles::lockFileIsNamedAsQtNamesIt() {
    QFETCH(QString, location);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QCOMPARE(SerialLockFiles::lockFileFor(location, {folder.path()}), folder.filePath(name));
}

void TestSerialLockFiles::lockFileLiesInTheFirstUsableFolder() {
    QTemporaryDir root;
    const QString missing = root.filePath(QStringLiteral("missing"));
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    QDir(root.path()).mkpath(QStringLiteral("first"));
    QDir(root.path()).mkpath(QStringLiteral("second"));
    // "missing" was never created, so it is passed over; "first" and "second" both exist, and the
    // list's order picks "first".
    QCOMPARE(SerialLockFiles::lockFileFor(QStringLiteral("/dev/ttyS0"), {missing, first, second}),
             first + QStringLiteral("/LCK..ttyS0"));
}

void TestSerialLockFiles::staleLockIsFoundOnlyForAnEndedHolder_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("foundPid"); // 0: none found
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const qint64 ended = endedPid();
    const QByteArray endedId = QByteArray::number(ended);
    // Lock content is the holder's id on the first line, then optionally a program name and a host
    // name; the host here is this machine's, so the holder can be checked.
    QTest::newRow("ended holder") << "LCK..ttyUSB0" << endedId + "\nTavrin\n" + here + "\n"
                                  << ended;
    QTest::newRow("ended holder, no host named") << "LCK..ttyUSB0" << endedId + "\n" << ended;
    QTest::newRow("running holder")
        << "LCK..ttyUSB0" << QByteArray::number(QCoreApplication::applicationPid()) + "\nx\n"
        << qint64(0);
    QTest::newRow("garbage") << "LCK..ttyUSB0" << QByteArray("not a lock\n") << qint64(0);
    QTest::newRow("empty") << "LCK..ttyUSB0" << QByteArray() << qint64(0);
    // Junk after the digits makes the whole id unreadable rather than reading its leading digits.
    QTest::newRow("id with trailing junk") << "LCK..ttyUSB0" << endedId + "x\n" << qint64(0);
    // The ended holder's lock belongs to ttyUSB1, while find is asked about ttyUSB0, so its file
    // name rules it out.
    QTest::newRow("another port's lock") << "LCK..ttyUSB1" << endedId + "\n" << qint64(0);
    // A host name other than this machine's means the holder's id cannot be checked here, so the
    // lock is not reported.
    QTest::newRow("another computer's process")
        << "LCK..ttyUSB0" << endedId + "\nTavrin\nanother-" + here + "\n"
        << qint64(0);
}

void TestSerialLockFiles::staleLockIsFoundOnlyForAnEndedHolder() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(qint64, foundPid);
    QTemporaryDir folder;
    writeFile(folder.filePath(fileName), content);
    const std::optional<StalePortLock> stale =
        StalePortLock::find(QStringLiteral("/dev/ttyUSB0"), {folder.path()});
    // Comparing has_value with foundPid != 0 lets one test cover both the found and the not-found
    // rows.
    QCOMPARE(stale.has_value(), foundPid != 0);
    if (stale) {
        QCOMPARE(stale->pid, foundPid);
        QCOMPARE(stale->file, folder.filePath(fileName));
    }
}

void TestSerialLockFiles::staleLockMessageTellsFileProcessAndCommand_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::newRow("plain path") << "/run/lock/LCK..ttyUSB0"
                                << "sudo rm /run/lock/LCK..ttyUSB0";
    // The whole path goes in single quotes and each quote inside becomes '\'' (close, escaped
    // quote, reopen), as a POSIX shell reads it; a plain path stays bare.
    QTest::newRow("path with blank and quote") << "/tmp/a b'c/LCK..ttyUSB0"
                                               << "sudo rm '/tmp/a b'\\''c/LCK..ttyUSB0'";
}

void TestSerialLockFiles::staleLockMessageTellsFileProcessAndCommand() {
    QFETCH(QString, file);
    QFETCH(QString, command);
    // The lock is built directly from a file and a pid; 4711 is only a number the text must show.
    const QString text = StalePortLock{file, 4711}.message(QStringLiteral("/dev/ttyUSB0"));
    for (const QString& part : {QStringLiteral("/dev/ttyUSB0"), file, QStringLiteral("4711"),
                                QStringLiteral("has ended"), command})
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in: ") + text));
    // The holder has ended, so the text must not call the port occupied.
    QVERIFY2(!text.contains(QStringLiteral("occupied")), qPrintable(text));
}

void TestSerialLockFiles::onlyTheLocksOfTheProcessAreReleased_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("released");
    // Only files named "LCK.." whose id is exactly 4242 are removed; longer, shorter or junk ids
    // differ, and another file name stays even with the right id.
    QTest::newRow("its lock") << "LCK..ttyUSB0" << QByteArray("4242\nTavrin\nhost\n") << true;
    QTest::newRow("its lock, id alone") << "LCK..pts_3" << QByteArray("4242") << true;
    QTest::newRow("a longer id") << "LCK..ttyUSB0" << QByteArray("42421\nTavrin\n") << false;
    QTest::newRow("a shorter id") << "LCK..ttyUSB0" << QByteArray("424\nTavrin\n") << false;
    QTest::newRow("another process") << "LCK..ttyUSB0" << QByteArray("17\nTavrin\n") << false;
    QTest::newRow("garbage") << "LCK..ttyUSB0" << QByteArray("4242x\n") << false;
    QTest::newRow("not a port's lock") << "tavrin.lock" << QByteArray("4242\nTavrin\n") << false;
}

void TestSerialLockFiles::onlyTheLocksOfTheProcessAreReleased() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, released);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    writeFile(path, content);
    // The folder is passed as encoded bytes; the return value counts the removed files, 1 or 0
    // here since each folder holds one file.
    QCOMPARE(SerialLockFiles::releaseLocksHeldBy(4242, QFile::encodeName(folder.path())),
             released ? 1 : 0);
    QCOMPARE(QFile::exists(path), !released);
}

void TestSerialLockFiles::exitingWithAnOpenPortLeavesNoLock_data() {
    QTest::addColumn<bool>("hook");
    // Without the hook the lock stays: what the test would miss otherwise.
    QTest::newRow("without the exit hook") << false;
    QTest::newRow("with the exit hook") << true;
}

void TestSerialLockFiles::exitingWithAnOpenPortLeavesNoLock() {
    QFETCH(bool, hook);
    PseudoTerminal terminal;
    QVERIFY(!terminal.slave.isEmpty());
    // Without a folder list the function picks the folder itself; a lock already there would make
    // the outcome say nothing about the child.
    const QString lock = SerialLockFiles::lockFileFor(terminal.slave);
    QVERIFY(!lock.isEmpty());
    QVERIFY2(!QFile::exists(lock), qPrintable(lock + QStringLiteral(" is there already")));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The port is left open on purpose; leak reports would hide the exit code.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    // The child is this same test program restarted with HoldFlag, so its main() goes straight to
    // holdPortAndExit.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(HoldFlag), terminal.slave,
                 hook ? QStringLiteral("hook") : QStringLiteral("none")});
    // The child gets 60000 ms, one minute, to finish.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Exit code 1 means the port opened and exit() ran; 3 would mean the open failed.
    QCOMPARE(child.exitCode(), 1);
    const bool left = QFile::exists(lock);
    // The lock is removed before the comparison, since a failing QCOMPARE returns at once and
    // would leave it for the next row.
    QFile::remove(lock);
    QCOMPARE(left, !hook);
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Child mode needs exactly three arguments after the program's name, the flag first; anything
    // else runs the tests. QCoreApplication is built first either way.
    if (argc == 4 && qstrcmp(argv[1], HoldFlag) == 0)
        return holdPortAndExit(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "hook") == 0);
    TestSerialLockFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seriallockfiles.moc"
