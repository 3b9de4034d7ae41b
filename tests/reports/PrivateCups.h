#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A CUPS server of the test's own (cupsd as a child process, its own
// configuration, a socket in a temporary folder) with one print queue whose
// jobs are captured in a file. LibreOffice prints to it when CUPS_SERVER
// names its socket; it sends PDF, so the captured job is a PDF file.
class PrivateCups {
public:
    ~PrivateCups();

    // False, with the reason, when cupsd or lpadmin is missing or the server
    // does not come up.
    bool start(const QString& queue, QString* why);
    void stop();

    QString socketPath() const { return folder_.filePath(QStringLiteral("cups.sock")); }
    QString capturedJob() const { return folder_.filePath(QStringLiteral("out/job.pdf")); }
    // Waits until a job has landed in capturedJob().
    bool waitForJob(int ms) const;

private:
    QTemporaryDir folder_;
    QProcess cupsd_;
};
