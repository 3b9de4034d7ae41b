#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// One request to the spreadsheet helper: its fields and, for requests that
// carry a block (cells, chart series), one line of fields per row.
struct WorkbookRequest {
    QStringList fields;
    QList<QStringList> lines;
};

// The helper's answer: "ok" with its fields, or an error worded for the user.
struct WorkbookReply {
    bool ok = false;
    QStringList fields;
    QString error;
};

// The program's side of the spreadsheet helper tavrin-sheet (a separate
// program that drives LibreOffice Calc; see tools/sheet/PROTOCOL.md). The
// helper is started on the first request and kept, with its office, for the
// program's next export or report; it ends with the client.
//
// Everything is asynchronous: send() queues a request and returns at once;
// the answer arrives from the event loop, so the main window repaints and
// progress bars move while the office works.
class WorkbookClient : public QObject {
    Q_OBJECT
public:
    static inline const QString DefaultOfficeFolder =
        QStringLiteral("/usr/lib/libreoffice/program");

    struct Settings {
        QString helperProgram;       // path of tavrin-sheet
        QString officeProgramFolder; // LibreOffice's program folder; empty: the default
        int startTimeoutSeconds = 60;
        int callTimeoutSeconds = 120;
        // Beyond the helper's own limits: a busy helper silent for longer is
        // stuck itself and is ended.
        int silenceMarginSeconds = 30;
    };

    explicit WorkbookClient(Settings settings, QObject* parent = nullptr);
    ~WorkbookClient() override;

    using Done = std::function<void(const WorkbookReply&)>;
    // Queues a request. `done` is called exactly once, later, from the event
    // loop (also when the helper cannot be started or dies meanwhile).
    void send(const WorkbookRequest& request, Done done);
    bool isBusy() const { return !pending_.isEmpty(); }
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // Why no export or report can be made on this computer (LibreOffice or
    // the helper is not installed), worded for the user; empty when both are
    // there. Cheap: it looks at files only and starts nothing.
    QString unavailableReason() const;
    const Settings& settings() const { return settings_; }

    // Ends the helper: its input is closed, it shuts its office down; after
    // `waitMs` it is killed. Pending requests fail.
    void shutDown(int waitMs = 15000);

    // Line codec of the protocol (fields separated by tabs; "\\", "\t",
    // "\n", "\r" escaped).
    static QByteArray encodeLine(const QStringList& fields);
    static QStringList decodeLine(const QByteArray& line);

Q_SIGNALS:
    // Progress of the request being worked on (for example rows written).
    void progress(int done, int total);

private:
    struct Pending {
        Done done;
    };
    bool ensureStarted(QString& error);
    void onReadyRead();
    void onFinished();
    void onErrorOccurred(QProcess::ProcessError error);
    void onSilence();
    void failAll(const QString& error);
    void deliver(Done done, WorkbookReply reply);

    Settings settings_;
    QProcess process_;
    QByteArray buffer_;
    QQueue<Pending> pending_;
    QTimer silence_; // no word from a busy helper for too long: it is stuck
    QString stderrTail_;
    bool shuttingDown_ = false;
};
