/*
 * Starts the simulator named by the VKSIM environment variable, optionally under chrt at a
 * real-time FIFO priority, and reads back the frame log it writes to a temporary file. start()
 * must succeed before portPath(), log() or control() mean anything. stop() ends the process and
 * deletes the log, and the destructor calls it. log() parses the file afresh on every call, and
 * received() and longestLatePauseMs() are both built on it.
 */
#include "support/VkSimProcess.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace {

// chrt, when it may give a process a real-time priority here.
QString realTimeLauncher() {
    const QString chrt = QStandardPaths::findExecutable(QStringLiteral("chrt"));
    if (chrt.isEmpty())
        return {};
    // A trial run of `true` at the same FIFO priority decides it: a non-zero exit, an abnormal end
    // or no finish within five seconds means the simulator starts plainly.
    QProcess probe;
    probe.start(chrt, {QStringLiteral("-f"), QStringLiteral("10"), QStringLiteral("true")});
    const bool allowed = probe.waitForFinished(5000) &&
                         probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    return allowed ? chrt : QString();
}

} // namespace

VkSimProcess::~VkSimProcess() {
    stop();
}

bool VkSimProcess::start(const QStringList& options) {
    // Without VKSIM set there is no simulator to run, and start() reports failure without touching
    // the process.
    const QString program = qEnvironmentVariable("VKSIM");
    if (program.isEmpty())
        return false;
    // A fresh UUID in the name keeps the logs of repeated or parallel runs apart in the shared
    // temp folder.
    logPath_ = QDir::temp().filePath(
        QStringLiteral("vksim-%1.log").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QStringList args = options;
    args << QStringLiteral("--log") << logPath_;
    // The simulator's stderr goes straight to the test's own, so only stdout, where the port path
    // is printed, is read below.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString chrt = preferRealTime_ ? realTimeLauncher() : QString();
    runsRealTime_ = !chrt.isEmpty();
    if (runsRealTime_)
        process_.start(chrt,
                       QStringList{QStringLiteral("-f"), QStringLiteral("10"), program} + args);
    else
        process_.start(program, args);
    if (!process_.waitForStarted(5000))
        return false;
    // One five-second deadline covers every wait for the first full line, however many partial
    // reads arrive.
    const QDeadlineTimer deadline(5000);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    // The first stdout line is taken as the pseudo-terminal path; a blank line counts as failure.
    portPath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return !portPath_.isEmpty();
}

void VkSimProcess::stop() {
    // Terminate asks for an orderly exit; kill follows only if the process outlasts three seconds.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    // The log goes with the process, so log() after stop() returns an empty list.
    if (!logPath_.isEmpty())
        QFile::remove(logPath_);
}

QList<VkSimProcess::LoggedFrame> VkSimProcess::log() const {
    QList<LoggedFrame> frames;
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    while (!file.atEnd()) {
        // Fields are split on whitespace: time in ms, direction, then hex bytes, or the pause for
        // LATE; "12.5 TX 0a ff" gives time 12.5, direction TX and bytes 0x0a, 0xff. Lines with
        // fewer than two fields are skipped.
        const QList<QByteArray> parts = file.readLine().simplified().split(' ');
        if (parts.size() < 2)
            continue;
        LoggedFrame f;
        f.timeMs = parts[0].toDouble();
        f.direction = QString::fromLatin1(parts[1]);
        if (f.direction == QLatin1String("LATE")) {
            f.pauseMs = parts.value(2).toDouble();
            frames.append(f);
            continue;
        }
        for (int i = 2; i < parts.size(); ++i)
            f.bytes.append(static_cast<char>(parts[i].toUInt(nullptr, 16)));
        frames.append(f);
    }
    return frames;
}

QList<VkSimProcess::LoggedFrame> VkSimProcess::received(quint8 code) const {
    QList<LoggedFrame> out;
    // The command code is the third byte of a received frame, so frames of two bytes or fewer
    // never match.
    for (const auto& f : log())
        if (f.direction == QLatin1String("RX") && f.bytes.size() > 2 &&
            static_cast<quint8>(f.bytes[2]) == code)
            out.append(f);
    return out;
}

double VkSimProcess::longestLatePauseMs() const {
    double longest = 0;
    // Only LATE entries set pauseMs; every other entry keeps 0 and cannot raise the maximum.
    for (const auto& f : log())
        longest = std::max(longest, f.pauseMs);
    return longest;
}

void VkSimProcess::control(const QByteArray& line) {
    // The newline ends the control line; waiting up to a second pushes it out before the test goes
    // on.
    process_.write(line + '\n');
    process_.waitForBytesWritten(1000);
}
