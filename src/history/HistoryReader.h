#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/ArchiveVerification.h"
#include "archive/ArchivedReading.h"
#include "archive/HistoryFilter.h"
#include "archive/HistoryQuery.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class LocalArchive;
class ServerArchive;

// Which archive the History window reads.
enum class HistorySource {
    ThisPc,      // the PC's archive file
    PlantServer, // the plant's PostgreSQL server (install.ini [Archive])
};

// Reads the history for the History window on a thread of its own, so that
// a slow query, a long export or a server that does not answer never holds
// up the program (the intake of readings runs on the window's thread).
// Each request runs to its end on the reader's thread and hands its result
// to `done`, which is called on the thread of `context` (the window, which
// must outlive the reader). Requests run in the order given.
//
// Each archive is opened with a connection of the reader's own at its
// first request; a server connection that failed is opened afresh at the
// next one.
class HistoryReader {
public:
    struct Searched {
        HistorySummary summary;
        QList<ArchivedReading> firstPage;
        QString error; // empty: read
    };
    struct Read {
        QList<ArchivedReading> readings;
        QString error;
    };
    struct Exported {
        qint64 written = 0;
        QString reason; // why no file was written; empty: written
    };

    HistoryReader(QString archiveFile, ArchiveServerSettings server);
    // Stops a running export or read at its next page and waits for the
    // thread to end.
    ~HistoryReader();
    HistoryReader(const HistoryReader&) = delete;
    HistoryReader& operator=(const HistoryReader&) = delete;

    bool hasServer() const { return server_.isUsable(); }
    const ArchiveServerSettings& server() const { return server_; }

    // The figures and at most `firstPage` readings of what `filter` picks.
    void search(HistorySource source, const HistoryFilter& filter, int firstPage, QObject* context,
                std::function<void(Searched)> done);
    // At most `limit` readings after the first `offset`.
    void read(HistorySource source, const HistoryFilter& filter, qint64 offset, int limit,
              QObject* context, std::function<void(Read)> done);
    // Every reading the filter picks into a CSV file at `path`.
    void exportCsv(HistorySource source, const HistoryFilter& filter, const QString& path,
                   QObject* context, std::function<void(Exported)> done);

    // The event log's events within the filter's dates into a CSV file.
    void exportEvents(HistorySource source, const HistoryFilter& filter, const QString& path,
                      QObject* context, std::function<void(Exported)> done);

    // Checks the event log of this PC's archive and of the server.
    void checkIntegrity(QObject* context, std::function<void(ArchiveVerification)> done);

private:
    class Worker;
    template <typename Result>
    void run(QObject* context, std::function<Result(Worker&)> work,
             std::function<void(Result)> done);

    ArchiveServerSettings server_;
    std::shared_ptr<std::atomic<bool>> stopping_;
    std::unique_ptr<QObject> threadOwner_; // the QThread
    Worker* worker_ = nullptr;             // lives on the thread
};
