// The program ended by the system (SIGTERM at log-out, SIGHUP, Ctrl+C) shuts
// down as closing its window does, without questions: the port is closed,
// so its lock file is gone and the next user of the computer can open it;
// a program whose display goes away takes the lock with it too.
// The real program runs from a scratch copy of its folder against the
// simulator; as root, it also runs as one user while another opens the port.
#include "documents/SettingsStore.h"
#include "link/ToolsForm.h"
#include "operations/DataUploadCommand.h"
#include "platform/ProgramPaths.h"
#include "platform/SerialLockFiles.h"
#include "shell/TavrinApplication.h"
#include "support/PortOpeningChild.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedProgram.h"
#include "support/VkSimProcess.h"
#include "table/RecordIntake.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <unistd.h>

namespace {
// Two users of the computer, both in the port's group; neither needs an
// entry in /etc/passwd.
constexpr uid_t FirstUser = 64101;
constexpr uid_t SecondUser = 64102;

// The built program in a folder of its own, with the port stored as its
// last user left it, so that its settings, archive and single-instance lock
// are the test's.
struct ScratchProgram {
    QTemporaryDir dir;
    QString program() const { return dir.filePath(QStringLiteral("tavrin")); }

    // Empty when it went well, otherwise what failed.
    QString prepare(const QString& port) {
        const QString built = QStringLiteral(TAVRIN_PROGRAM);
        if (!QFile::copy(built, program()))
            return QStringLiteral("cannot copy ") + built;
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        const QString install = QFileInfo(built).dir().filePath(QStringLiteral("data/install.ini"));
        if (!QFile::copy(install, dir.filePath(QStringLiteral("data/install.ini"))))
            return QStringLiteral("cannot copy ") + install;
        QString error;
        auto store = SettingsStore::open(ProgramPaths(dir.path()).settingsDatabase(), &error);
        if (!store)
            return error;
        if (!store->writeText(SettingsStore::ComSet, 1, port) || !store->commit())
            return QStringLiteral("the port could not be stored");
        return {};
    }
};

QProcessEnvironment programEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    // What is asserted here is the exit status; leaks of the same shut-down
    // are checked in this process (endingAsksNothingAndClosesThePort).
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

// For a program run as another user: it may not read the leak suppressions
// in a private checkout, nor use root's runtime folder.
QProcessEnvironment otherUserEnvironment(const QString& home) {
    QProcessEnvironment env = programEnvironment(home);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("LSAN_OPTIONS"));
    return env;
}

bool chownTree(const QString& path, uid_t user, gid_t group) {
    if (::chown(QFile::encodeName(path).constData(), user, group) != 0)
        return false;
    if (!QFileInfo(path).isDir())
        return true;
    for (const QString& entry :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!chownTree(QDir(path).filePath(entry), user, group))
            return false;
    return true;
}

// A lock a test run left behind must not refuse the next run its port.
struct LockRemover {
    QString lock;
    ~LockRemover() {
        if (!lock.isEmpty())
            QFile::remove(lock);
    }
};
} // namespace

class TestProgramEnding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endingAsksNothingAndClosesThePort();
    void programEndedBySignalReleasesThePort_data();
    void programEndedBySignalReleasesThePort();
    void lostDisplayLeavesNoLock();
    void nextUserOpensThePortOrIsToldWhatFreesIt_data();
    void nextUserOpensThePortOrIsToldWhatFreesIt();
};

void TestProgramEnding::endingAsksNothingAndClosesThePort() {
    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300", "--records", "12"}));
    StartedProgram program;
    const QString failed = program.start(sim.portPath());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    TavrinApplication& app = *program.app;
    QTRY_COMPARE_WITH_TIMEOUT(app.link().InstrumentModel(), QStringLiteral("VK300"), 30000);
    const QString lock = SerialLockFiles::lockFileFor(sim.portPath());
    QVERIFY2(QFile::exists(lock), qPrintable(lock));

    // Readings not saved to a file: closing the window would ask about them.
    app.upload().Upload();
    QVERIFY(app.document().isModified());
    const QStringList toldBefore = program.prompter.texts();

    QSignalSpy quit(&app, &TavrinApplication::quitRequested);
    app.endWithoutQuestions();
    QCOMPARE(program.prompter.texts(), toldBefore);
    QCOMPARE(quit.count(), 1);
    QCOMPARE(quit.at(0).at(0).toInt(), 0);
    QVERIFY(!app.tools().isPortOpen());
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!app.tools().handEachTimer().isActive());
    // The next copy of the program is not taken for a second one.
    QLockFile instance(
        QDir(program.dir.filePath(QStringLiteral("data"))).filePath(QStringLiteral("tavrin.lock")));
    QVERIFY(instance.tryLock(0));
}

void TestProgramEnding::programEndedBySignalReleasesThePort_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestProgramEnding::programEndedBySignalReleasesThePort() {
    QFETCH(int, number);
    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300", "--records", "12"}));
    ScratchProgram scratch;
    const QString failed = scratch.prepare(sim.portPath());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QString lock = SerialLockFiles::lockFileFor(sim.portPath());
    LockRemover remover{lock};

    QProcess program;
    program.setProcessEnvironment(programEnvironment(scratch.dir.path()));
    program.start(scratch.program(), {});
    QVERIFY(program.waitForStarted(30000));
    // The port opens right after the window's first paint.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);
    QCOMPARE(SerialLockFiles::holderOf(lock), std::optional<qint64>(program.processId()));

    QCOMPARE(::kill(pid_t(program.processId()), number), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!QFile::exists(scratch.dir.filePath(QStringLiteral("data/tavrin.lock"))));
}

void TestProgramEnding::lostDisplayLeavesNoLock() {
    const QString xvfb = QStringLiteral("/usr/bin/Xvfb");
    if (!QFile::exists(xvfb))
        QSKIP("Xvfb is not installed");
    QProcess display;
    // The server picks a free display and names it on its standard output.
    display.start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    QVERIFY(display.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), 60000);
    const QString number = QString::fromLatin1(display.readLine()).trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb named no display");

    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300", "--records", "12"}));
    ScratchProgram scratch;
    const QString failed = scratch.prepare(sim.portPath());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QString lock = SerialLockFiles::lockFileFor(sim.portPath());
    LockRemover remover{lock};
    QProcess program;
    QProcessEnvironment env = programEnvironment(scratch.dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
    program.setProcessEnvironment(env);
    program.start(scratch.program(), {});
    QVERIFY(program.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);

    // Qt's xcb plugin calls exit() when the connection breaks.
    display.terminate();
    QVERIFY(display.waitForFinished(60000));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFile::exists(lock));
}

void TestProgramEnding::nextUserOpensThePortOrIsToldWhatFreesIt_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("opens");
    QTest::newRow("ended by SIGTERM") << int(SIGTERM) << true;
    // Nothing runs on SIGKILL: the lock stays, and only root may remove it.
    QTest::newRow("killed") << int(SIGKILL) << false;
}

void TestProgramEnding::nextUserOpensThePortOrIsToldWhatFreesIt() {
    QFETCH(int, number);
    QFETCH(bool, opens);
    if (::geteuid() != 0)
        QSKIP("needs root to run the program as two other users");
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (!QFile::exists(setpriv))
        QSKIP("setpriv (util-linux) is not installed");
    const gid_t portGroup = PortOpeningChild::groupId("dialout");
    if (portGroup == gid_t(-1))
        QSKIP("the system has no group dialout");
    const QFileInfo lockFolder(QStringLiteral("/var/lock"));
    if (!lockFolder.isDir() || !(lockFolder.permissions() & QFile::WriteOther))
        QSKIP("no lock folder that every user may write to");

    VkSimProcess sim;
    QVERIFY(sim.start({"--model", "VK300", "--records", "12"}));
    const QString pty = sim.portPath();
    QCOMPARE(::chown(QFile::encodeName(pty).constData(), 0, portGroup), 0);
    QVERIFY(QFile::setPermissions(pty, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::WriteGroup));
    const QString lock = SerialLockFiles::lockFileFor(pty);
    LockRemover remover{lock};

    // The first user's program, in a folder that user owns.
    ScratchProgram scratch;
    const QString failed = scratch.prepare(pty);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(chownTree(scratch.dir.path(), FirstUser, portGroup));
    QProcess program;
    program.setProcessEnvironment(otherUserEnvironment(scratch.dir.path()));
    program.start(setpriv, {QStringLiteral("--reuid=%1").arg(FirstUser),
                            QStringLiteral("--regid=%1").arg(portGroup),
                            QStringLiteral("--clear-groups"), scratch.program()});
    QVERIFY(program.waitForStarted(30000));
    const qint64 pid = program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);
    QCOMPARE(QFileInfo(lock).ownerId(), FirstUser);
    QCOMPARE(::kill(pid_t(pid), number), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(QFile::exists(lock), !opens);

    // The second user opens the port as the port dialog does.
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString copy = dir.filePath(QStringLiteral("open-port"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    child.setProcessEnvironment(otherUserEnvironment(dir.path()));
    child.start(setpriv,
                {QStringLiteral("--reuid=%1").arg(SecondUser),
                 QStringLiteral("--regid=%1").arg(portGroup), QStringLiteral("--clear-groups"),
                 copy, QString::fromLatin1(PortOpeningChild::Flag), pty});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0, qPrintable(out + child.readAllStandardError()));
    if (opens) {
        QVERIFY2(out.startsWith(QStringLiteral("listed=1 opened=1")), qPrintable(out));
        return;
    }
    // Offered in the list, and opening it tells what holds it and the fix.
    QVERIFY2(out.startsWith(QStringLiteral("listed=1 opened=0")), qPrintable(out));
    for (const QString& part : {lock, QString::number(pid), QStringLiteral("has ended"),
                                QStringLiteral("sudo rm ") + lock})
        QVERIFY2(out.contains(part), qPrintable(part + QStringLiteral(" in: ") + out));
    QVERIFY2(!out.contains(QStringLiteral("occupied")), qPrintable(out));
}

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = PortOpeningChild::runIfChild(argc, argv))
        return *status;
    QApplication app(argc, argv);
    TestProgramEnding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programending.moc"
