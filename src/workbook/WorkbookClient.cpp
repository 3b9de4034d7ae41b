/*
 * Runs the spreadsheet helper as a child process and matches its answer lines, in order, to the
 * requests that are queued. send() starts the process when needed through ensureStarted, writes
 * the request's lines and queues its callback. onReadyRead cuts standard output into lines, emits
 * progress lines as a signal and hands every other line to the oldest pending callback. A
 * single-shot silence timer ends a helper that says nothing while requests are pending. The end of
 * the process, a failed start, the silence timer and shutDown all fail the remaining queue through
 * failAll, which delivers each reply from the event loop.
 */
#include "workbook/WorkbookClient.h"

#include "LineCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
// Longer than anything the helper itself allows (its start and call
// limits), so that only a helper that is stuck on its own trips it.
int silenceLimitMs(const WorkbookClient::Settings& s) {
    // With the defaults this is (60 + 120 + 30) * 1000 = 210000 ms.
    return (s.startTimeoutSeconds + s.callTimeoutSeconds + s.silenceMarginSeconds) * 1000;
}
} // namespace

WorkbookClient::WorkbookClient(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    if (settings_.officeProgramFolder.isEmpty())
        settings_.officeProgramFolder = DefaultOfficeFolder;
    silence_.setSingleShot(true);
    connect(&silence_, &QTimer::timeout, this, &WorkbookClient::onSilence);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &WorkbookClient::onReadyRead);
    connect(&process_, &QProcess::readyReadStandardError, this, [this] {
        // Only the last 2000 characters are kept; onFinished uses their last line as the reason.
        stderrTail_ =
            (stderrTail_ + QString::fromLocal8Bit(process_.readAllStandardError())).right(2000);
    });
    connect(&process_, &QProcess::finished, this, &WorkbookClient::onFinished);
    connect(&process_, &QProcess::errorOccurred, this, &WorkbookClient::onErrorOccurred);
}

WorkbookClient::~WorkbookClient() {
    shutDown();
}

// Each field goes to LineCodec::join as a UTF-8 string. The line has no newline at its end; send()
// adds it.
QByteArray WorkbookClient::encodeLine(const QStringList& fields) {
    std::vector<std::string> utf8;
    utf8.reserve(fields.size());
    for (const QString& field : fields)
        utf8.push_back(field.toStdString());
    const std::string line = LineCodec::join(utf8);
    return QByteArray(line.data(), qsizetype(line.size()));
}

QStringList WorkbookClient::decodeLine(const QByteArray& line) {
    QStringList out;
    for (const std::string& field : LineCodec::split(std::string_view(line.data(), line.size())))
        out.append(QString::fromStdString(field));
    return out;
}

// The office program is checked first, then the helper's file and its execute permission. The
// first one that fails gives the message.
QString WorkbookClient::unavailableReason() const {
    const QFileInfo office(
        QDir(settings_.officeProgramFolder).filePath(QStringLiteral("soffice.bin")));
    if (!office.isFile())
        return tr("LibreOffice Calc is needed for the export and the report, and it was not found "
                  "in %1.\n\nInstall it with \"sudo apt install libreoffice-calc\", or give its "
                  "program folder under [Office] in data/install.ini.")
            .arg(QDir::toNativeSeparators(settings_.officeProgramFolder));
    const QFileInfo helper(settings_.helperProgram);
    if (!helper.isFile() || !helper.isExecutable())
        return tr("The spreadsheet helper %1 is missing, so the program cannot use "
                  "LibreOffice. Reinstall the program.")
            .arg(settings_.helperProgram);
    return QString();
}

// Returns true at once for a process that is running or still starting. A fresh start clears the
// buffer, the stderr tail and shuttingDown_, so nothing from an earlier run leaks in.
// waitForStarted blocks for up to 10 s.
bool WorkbookClient::ensureStarted(QString& error) {
    if (process_.state() != QProcess::NotRunning)
        return true;
    error = unavailableReason();
    if (!error.isEmpty())
        return false;
    buffer_.clear();
    stderrTail_.clear();
    shuttingDown_ = false;
    process_.setProgram(settings_.helperProgram);
    process_.setArguments(
        {QStringLiteral("--office"), settings_.officeProgramFolder,
         QStringLiteral("--start-timeout"), QString::number(settings_.startTimeoutSeconds),
         QStringLiteral("--call-timeout"), QString::number(settings_.callTimeoutSeconds)});
    process_.start();
    if (!process_.waitForStarted(10000)) {
        error = tr("The spreadsheet helper %1 cannot be started: %2")
                    .arg(settings_.helperProgram, process_.errorString());
        return false;
    }
    return true;
}

// A zero-delay timer defers the callback to the event loop; the QPointer skips it if the client is
// gone by then.
void WorkbookClient::deliver(Done done, WorkbookReply reply) {
    // Never call back from inside send(): callers may not be ready for it.
    QPointer<WorkbookClient> self(this);
    QTimer::singleShot(0, this, [self, done = std::move(done), reply = std::move(reply)] {
        if (self && done)
            done(reply);
    });
}

void WorkbookClient::send(const WorkbookRequest& request, Done done) {
    QString error;
    if (!ensureStarted(error)) {
        deliver(std::move(done), WorkbookReply{false, {}, error});
        return;
    }
    // The header line comes first, then one line per block row, each ending in a newline, all in
    // one write.
    QByteArray bytes = encodeLine(request.fields) + '\n';
    for (const QStringList& line : request.lines)
        bytes += encodeLine(line) + '\n';
    // The callback is queued before the write, so the answer finds it however soon it comes.
    pending_.enqueue(Pending{std::move(done)});
    process_.write(bytes);
    silence_.start(silenceLimitMs(settings_));
}

void WorkbookClient::onReadyRead() {
    buffer_ += process_.readAllStandardOutput();
    qsizetype end;
    // Handles complete lines only; a partial line stays in buffer_ until its newline arrives.
    while ((end = buffer_.indexOf('\n')) >= 0) {
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        const QStringList fields = decodeLine(line);
        const QString kind = fields.value(0);
        // Every line, progress included, counts as a sign of life while requests are waiting.
        if (!pending_.isEmpty())
            silence_.start(silenceLimitMs(settings_));
        if (kind == QLatin1String("progress")) {
            Q_EMIT progress(fields.value(1).toInt(), fields.value(2).toInt());
            continue;
        }
        // A line that answers nothing that was asked is dropped.
        if (pending_.isEmpty())
            continue; // nothing asked: ignore
        // Answers are paired with requests in the order the requests were sent.
        const Pending p = pending_.dequeue();
        if (pending_.isEmpty())
            silence_.stop();
        WorkbookReply reply;
        // The kind "ok" gives the fields after it. Any other kind is an error, with field 1 as its
        // text or a default text.
        reply.ok = kind == QLatin1String("ok");
        if (reply.ok)
            reply.fields = fields.mid(1);
        else
            reply.error = fields.value(1, tr("The spreadsheet helper gave no reason."));
        // The callback may destroy the client. The QPointer stops the loop before it touches freed
        // members.
        QPointer<WorkbookClient> self(this);
        if (p.done)
            p.done(reply);
        if (!self)
            return;
    }
}

// The swap empties pending_ at once, so isBusy() is false before any failed callback runs.
void WorkbookClient::failAll(const QString& error) {
    silence_.stop();
    QQueue<Pending> failed;
    failed.swap(pending_);
    for (Pending& p : failed)
        deliver(std::move(p.done), WorkbookReply{false, {}, error});
}

// A requested end, or an end with nothing pending, gets the plain message. Otherwise the last
// stderr line is added, for example "... ended unexpectedly. cannot open display".
void WorkbookClient::onFinished() {
    if (shuttingDown_ || pending_.isEmpty()) {
        failAll(tr("The spreadsheet helper has ended."));
        return;
    }
    QString reason = tr("The spreadsheet helper ended unexpectedly.");
    const QString detail = stderrTail_.trimmed().section(QLatin1Char('\n'), -1);
    if (!detail.isEmpty())
        reason += QLatin1Char(' ') + detail;
    failAll(reason);
}

// Only a failed start is handled here; a process that ends later reports through finished.
void WorkbookClient::onErrorOccurred(QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
        failAll(tr("The spreadsheet helper %1 cannot be started: %2")
                    .arg(settings_.helperProgram, process_.errorString()));
}

// The queue is failed before the kill, so the finished signal that follows finds an empty queue.
void WorkbookClient::onSilence() {
    if (pending_.isEmpty())
        return;
    // Fail the requests first: the helper's end that follows is no news.
    failAll(tr("The spreadsheet helper stopped answering and was ended."));
    process_.kill();
    process_.waitForFinished(3000);
}

// Closing the input tells the helper to shut its office down. After waitMs (15 s by default) it is
// killed. The last failAll empties the queue even if finished has not been handled yet. The
// destructor calls this.
void WorkbookClient::shutDown(int waitMs) {
    if (process_.state() == QProcess::NotRunning) {
        failAll(tr("The spreadsheet helper has ended."));
        return;
    }
    shuttingDown_ = true;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(waitMs)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
    failAll(tr("The spreadsheet helper has ended."));
}
