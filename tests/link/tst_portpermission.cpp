// A serial device that exists but that the user may not open gets its own
// message (the device, its group, the fix); a port another program holds is
// still "occupied". The real case runs the port opening as an unprivileged
// user (setpriv) against the simulator's pseudo-terminal, whose mode denies
// that user.
#include "link/ToolsForm.h"
#include "platform/SerialPortPermission.h"
#include "support/PortOpeningChild.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

namespace {
constexpr uid_t Nobody = 65534;
} // namespace

class TestPortPermission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageNamesDeviceGroupAndFix_data();
    void messageNamesDeviceGroupAndFix();
    void anUnprivilegedUserIsToldWhy();
};

void TestPortPermission::messageNamesDeviceGroupAndFix_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("dialout") << "dialout"
                             << QStringList{"belongs to the group \"dialout\"",
                                            "sudo usermod -aG dialout $USER", "log out"};
    QTest::newRow("owner only") << "root" << QStringList{"only be opened by its owner"};
}

void TestPortPermission::messageNamesDeviceGroupAndFix() {
    QFETCH(QString, group);
    QFETCH(QStringList, said);
    if (::geteuid() != 0 || PortOpeningChild::groupId(qPrintable(group)) == gid_t(-1))
        QSKIP("needs root to give the device file its group");
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB7"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(::chown(QFile::encodeName(device).constData(), 0,
                     PortOpeningChild::groupId(qPrintable(group))),
             0);
    QCOMPARE(SerialPortPermission::owningGroup(device), group);
    const QString text = SerialPortPermission::deniedMessage(device);
    QVERIFY2(text.contains(device), qPrintable(text));
    for (const QString& part : said)
        QVERIFY2(text.contains(part), qPrintable(text));
    // Root may open anything: nothing is denied to it.
    QVERIFY(!SerialPortPermission::isDenied(device));
    QVERIFY(!SerialPortPermission::isDenied(dir.filePath(QStringLiteral("missing"))));
}

void TestPortPermission::anUnprivilegedUserIsToldWhy() {
    if (::geteuid() != 0)
        QSKIP("needs root to run the port opening as another user");
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (!QFile::exists(setpriv))
        QSKIP("setpriv (util-linux) is not installed");
    VkSimProcess sim;
    QVERIFY(sim.start());
    const QString pty = sim.portPath();
    QCOMPARE(::chown(QFile::encodeName(pty).constData(), 0, PortOpeningChild::groupId("dialout")),
             0);
    QVERIFY(QFile::setPermissions(pty, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::WriteGroup));

    // The test program itself, where the other user may run it.
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString copy = dir.filePath(QStringLiteral("open-port"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The other user may not read the leak suppressions in a private
    // checkout; leaks are checked in this process, which runs the same code.
    env.remove(QStringLiteral("LSAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.start(setpriv,
                {QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(Nobody),
                 QStringLiteral("--clear-groups"), copy,
                 QString::fromLatin1(PortOpeningChild::Flag), pty});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0, qPrintable(out + child.readAllStandardError()));
    // Listed, so that picking it tells why it does not open.
    QVERIFY2(out.startsWith(QStringLiteral("listed=1 opened=0")), qPrintable(out));
    QVERIFY2(out.contains(pty), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("sudo usermod -aG dialout $USER")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("occupied")), qPrintable(out));
}

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = PortOpeningChild::runIfChild(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    TestPortPermission test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portpermission.moc"
