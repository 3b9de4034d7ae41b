/*
 * Runs a private cupsd as a child process, with every writable path inside a QTemporaryDir, then
 * adds one raw queue whose device URI points a shell backend at capturedJob(). start writes the
 * backend and both configuration files, launches cupsd in the foreground, waits for its socket and
 * only then calls lpadmin with CUPS_SERVER set to that socket. waitForJob is only meaningful after
 * start succeeds. stop sends a terminate, then a kill, and the destructor calls it again.
 */
#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace {

// Looks only in these system folders instead of PATH, because cupsd lives in an sbin folder.
QString findProgram(const QString& name) {
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

// Permissions are applied after close; with none given, the file keeps the default mode.
bool writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions = {}) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    return permissions ? f.setPermissions(permissions) : true;
}

} // namespace

PrivateCups::~PrivateCups() {
    stop();
}

bool PrivateCups::start(const QString& queue, QString* why) {
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    const QString lpadmin = findProgram(QStringLiteral("lpadmin"));
    if (cupsd.isEmpty() || lpadmin.isEmpty()) {
        *why = QStringLiteral("cupsd or lpadmin is not installed (cups-daemon, cups-client)");
        return false;
    }
    if (!folder_.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    const QDir root(folder_.path());
    // The mkpath results are not checked; these folders are the ones cups-files.conf names below.
    for (const char* sub :
         {"state", "cache", "spool", "tmp", "out", "serverbin/backend", "serverbin/daemon"})
        root.mkpath(QString::fromLatin1(sub));
    // ServerBin points inside the temporary folder, so the system's cups-exec is linked in where
    // cupsd will look for it.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"),
                root.filePath(QStringLiteral("serverbin/daemon/cups-exec")));
    // The queue's backend: "capture:/path" writes the job's document there.
    const QByteArray backend =
        "#!/bin/sh\n"
        "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; "
        "exit 0; fi\n"
        "target=\"${DEVICE_URI#capture:}\"\n"
        "if [ $# -ge 6 ]; then cat \"$6\" > \"$target.part\"; "
        "else cat > \"$target.part\"; fi\n"
        "mv \"$target.part\" \"$target\"\n";
    // The paths in both files are built from p, so the server reads and writes nothing outside the
    // temporary folder except DataDir.
    const QString p = folder_.path();
    // cupsd listens only on the Unix socket, and "Allow all" on /, /admin and the default policy
    // lets lpadmin add the queue without authentication.
    const QByteArray conf = "Listen " + socketPath().toUtf8() +
                            "\nLogLevel warn\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                            "    Allow all\n  </Limit>\n</Policy>\n";
    // The logs, spool, cache, state and printcap all go inside the folder, while DataDir stays the
    // system's.
    const QByteArray files =
        "ServerRoot " + p.toUtf8() + "\nStateDir " + p.toUtf8() + "/state\nCacheDir " + p.toUtf8() +
        "/cache\nRequestRoot " + p.toUtf8() + "/spool\nTempDir " + p.toUtf8() + "/tmp\nServerBin " +
        p.toUtf8() + "/serverbin\nDataDir /usr/share/cups\nAccessLog " + p.toUtf8() +
        "/access_log\nErrorLog " + p.toUtf8() + "/error_log\nPageLog " + p.toUtf8() +
        "/page_log\nPrintcap " + p.toUtf8() + "/printcap\nSystemGroup root\n";
    // The backend is made owner-executable so cupsd can run it. With no arguments it prints its
    // discovery line. With six arguments it copies file $6, otherwise standard input, to
    // target.part, then renames it so the capture appears whole.
    if (!writeFile(root.filePath(QStringLiteral("serverbin/backend/capture")), backend,
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !writeFile(root.filePath(QStringLiteral("cupsd.conf")), conf) ||
        !writeFile(root.filePath(QStringLiteral("cups-files.conf")), files)) {
        *why = QStringLiteral("cannot write the CUPS configuration");
        return false;
    }

    // cupsd's error output goes to the test's own stderr, so its complaints show in the test log.
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground so that QProcess owns it and stop() can end it; -c and -s
    // name the two files written above.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                         root.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                         root.filePath(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(10000)) {
        *why = QStringLiteral("cupsd does not start");
        return false;
    }
    // Polls every 50 ms for up to 20 s, and stops early if cupsd has already exited.
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(socketPath()) && !deadline.hasExpired() &&
           cupsd_.state() == QProcess::Running)
        QThread::msleep(50);
    // The loop ends for any of three reasons, so the socket is checked again; a live but silent
    // cupsd is stopped before returning.
    if (!QFileInfo::exists(socketPath())) {
        *why = QStringLiteral("cupsd does not listen on its socket");
        stop();
        return false;
    }
    QProcess admin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CUPS_SERVER is set only in lpadmin's environment, not in the test process.
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    admin.setProcessEnvironment(env);
    // -E enables the queue and lets it accept jobs, -v sends jobs to the capture backend, and -m
    // raw passes documents through unchanged.
    admin.start(lpadmin, {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("capture:") + capturedJob(), QStringLiteral("-m"),
                          QStringLiteral("raw")});
    if (!admin.waitForFinished(20000) || admin.exitCode() != 0) {
        *why = QStringLiteral("lpadmin cannot add the queue: ") +
               QString::fromLocal8Bit(admin.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

// Returns at once when cupsd is not running, so a second call, such as the destructor's after a
// failed start, does nothing.
void PrivateCups::stop() {
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    // Allows 5 s after the terminate request before a kill, then waits 3 s more.
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(3000);
    }
}

bool PrivateCups::waitForJob(int ms) const {
    QDeadlineTimer deadline(ms);
    // Only existence is checked, which is enough because the backend renames the complete .part
    // file into place.
    while (!QFileInfo::exists(capturedJob())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}
