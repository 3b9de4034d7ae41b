/*
 * Runs the History window's archive work on a single QThread. Each public method wraps its request
 * in a lambda, and run() posts that lambda to the Worker living on the thread. The result is then
 * posted back to the caller's context object, so requests run one after another in the order they
 * were posted. The Worker opens the local SQLite archive once and asks the server's Postgres
 * connection to open on each request, keeping one HistoryQuery per archive. A shared atomic flag,
 * raised only by the destructor, is polled between pages so that long reads and exports stop
 * early. A failed server query drops the query and closes the connection, so the next request
 * reconnects.
 */
#include "history/HistoryReader.h"

#include "archive/EventStore.h"
#include "history/EventLogCsv.h"

#include "archive/StationIdentity.h"

#include "archive/LocalArchive.h"
#include "archive/ServerArchive.h"
#include "history/HistoryCsv.h"

#include <QCoreApplication>
#include <QThread>

namespace {
// Rows fetched per select in read() and in both exports, and the page size handed to the CSV
// writers.
constexpr int ExportPageSize = 5000;

// Replaces the error when a read or an export ended because the destructor raised the stop flag.
QString stoppedReason() {
    return QCoreApplication::translate("Tavrin", "the History window was closed");
}
} // namespace

// Lives on the reader's thread; owns the connections made there.
class HistoryReader::Worker : public QObject {
public:
    // The stop flag is shared with HistoryReader, and only its destructor sets it.
    Worker(QString archiveFile, ArchiveServerSettings server,
           std::shared_ptr<std::atomic<bool>> stopping)
        : archiveFile_(std::move(archiveFile)), server_(std::move(server)),
          stopping_(std::move(stopping)) {}

    // Given the file path and the server settings rather than the connections held by this worker.
    ArchiveVerification checkIntegrity() {
        return ArchiveVerification::run(archiveFile_, server_, stationName());
    }

    // The query of an archive, opened when first needed; null with `error`
    // set when it cannot be opened.
    HistoryQuery* query(HistorySource source, QString* error) {
        // Server: open() is asked on every request, so a connection closed by failed() is reopened
        // here. When it cannot be opened, the cached query is dropped, and a new one is built once
        // open() succeeds again.
        if (source == HistorySource::PlantServer) {
            if (!serverArchive_)
                serverArchive_ = std::make_unique<ServerArchive>(server_);
            const ServerOutcome opened = serverArchive_->open();
            if (!opened.ok()) {
                *error = opened.detail;
                serverQuery_.reset();
                return nullptr;
            }
            if (!serverQuery_)
                serverQuery_ = std::make_unique<HistoryQuery>(serverArchive_->database(),
                                                              SqlDialect::Postgres);
            return serverQuery_.get();
        }
        // Local file: opened once and kept for the worker's lifetime. A failed open keeps nothing,
        // so the next request tries again.
        if (!local_) {
            auto archive = std::make_unique<LocalArchive>(archiveFile_);
            if (!archive->isOpen()) {
                *error = archive->error();
                return nullptr;
            }
            local_ = std::move(archive);
            localQuery_ = std::make_unique<HistoryQuery>(local_->database(), SqlDialect::Sqlite);
        }
        return localQuery_.get();
    }

    // A query failed: a server connection is not trusted again.
    QString failed(HistorySource source, HistoryQuery& query) {
        // Read first, because for the server `query` is the very object reset just below. A local
        // failure keeps its connection and query.
        const QString error = query.error();
        if (source == HistorySource::PlantServer && serverArchive_) {
            serverQuery_.reset();
            serverArchive_->close();
        }
        return error;
    }

    Searched search(HistorySource source, const HistoryFilter& filter, int firstPage) {
        Searched result;
        HistoryQuery* q = query(source, &result.error);
        if (!q)
            return result;
        // Summary first, then the first page. A failure in either returns the partly filled
        // result, so callers judge it by `error` alone.
        if (!q->summary(filter, &result.summary) ||
            !q->select(filter, firstPage, &result.firstPage))
            result.error = failed(source, *q);
        return result;
    }

    Read read(HistorySource source, const HistoryFilter& filter, qint64 offset, int limit) {
        Read result;
        HistoryQuery* q = query(source, &result.error);
        if (!q)
            return result;
        // A large read goes in pages, so that closing the window stops it.
        while (result.readings.size() < limit) {
            // Checked before each page. Readings already read are returned along with the stop
            // reason.
            if (stopping_->load()) {
                result.error = stoppedReason();
                return result;
            }
            QList<ArchivedReading> page;
            // Example: with limit 12000, the pages are 5000, 5000 and 2000. If the second page
            // returned only 3000, the loop ends with 8000 readings and no error.
            const int wanted =
                int(std::min<qint64>(ExportPageSize, limit - result.readings.size()));
            if (!q->select(filter, wanted, &page, offset + result.readings.size())) {
                result.error = failed(source, *q);
                return result;
            }
            result.readings += page;
            if (page.size() < wanted)
                break;
        }
        return result;
    }

    Exported exportCsv(HistorySource source, const HistoryFilter& filter, const QString& path) {
        Exported result;
        QString error;
        HistoryQuery* q = query(source, &error);
        if (!q) {
            result.reason = error;
            return result;
        }
        // The page lambda returns false both for a stop and for a failed select. This flag tells
        // the two apart once Write has returned.
        bool queryFailed = false;
        result.reason = HistoryCsv::Write(
            path,
            [&](qint64 offset, int limit, QList<ArchivedReading>* page) {
                if (stopping_->load())
                    return false;
                if (q->select(filter, limit, page, offset))
                    return true;
                queryFailed = true;
                return false;
            },
            &result.written, ExportPageSize);
        // A query failure takes precedence over the writer's reason. A stop is reported only when
        // the writer did give a reason, so an export that completed before the flag was seen stays
        // a success.
        if (queryFailed)
            result.reason = failed(source, *q);
        else if (!result.reason.isEmpty() && stopping_->load())
            result.reason = stoppedReason();
        return result;
    }

    Exported exportEvents(HistorySource source, const HistoryFilter& filter, const QString& path) {
        Exported result;
        QString error;
        // Called only to open the archive. Events are read straight from that archive's database
        // through EventStore, not through HistoryQuery.
        if (!query(source, &error)) {
            result.reason = error;
            return result;
        }
        const bool server = source == HistorySource::PlantServer;
        // Both pointers are set here, because query() has just succeeded for this source.
        QSqlDatabase& db = server ? serverArchive_->database() : local_->database();
        const SqlDialect dialect = server ? SqlDialect::Postgres : SqlDialect::Sqlite;
        QString problem;
        result.reason = EventLogCsv::Write(
            path,
            [&](qint64 offset, int limit, QList<StoredEvent>* page) {
                return !stopping_->load() &&
                       EventStore::selectEvents(db, dialect, filter.from, filter.to, offset, limit,
                                                page, &problem);
            },
            &result.written, ExportPageSize);
        // `problem` is filled only by selectEvents, so a non-empty value means the store failed,
        // and its text replaces the writer's reason.
        if (!problem.isEmpty())
            result.reason = problem;
        else if (!result.reason.isEmpty() && stopping_->load())
            result.reason = stoppedReason();
        return result;
    }

private:
    QString archiveFile_;
    ArchiveServerSettings server_;
    // Raised only by ~HistoryReader and read between pages on the worker's thread.
    std::shared_ptr<std::atomic<bool>> stopping_;
    // Each query is built over its archive's database and is dropped before or together with that
    // archive.
    std::unique_ptr<LocalArchive> local_;
    std::unique_ptr<HistoryQuery> localQuery_;
    std::unique_ptr<ServerArchive> serverArchive_;
    std::unique_ptr<HistoryQuery> serverQuery_;
};

// The worker gets no parent, as moveToThread requires. It is deleted on its own thread once the
// thread finishes.
HistoryReader::HistoryReader(QString archiveFile, ArchiveServerSettings server)
    : server_(server), stopping_(std::make_shared<std::atomic<bool>>(false)) {
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("HistoryReader"));
    threadOwner_.reset(thread);
    worker_ = new Worker(std::move(archiveFile), std::move(server), stopping_);
    worker_->moveToThread(thread);
    // The connections are closed on the thread that made them.
    QObject::connect(thread, &QThread::finished, worker_, &QObject::deleteLater);
    thread->start();
}

HistoryReader::~HistoryReader() {
    // Order matters. The flag first lets a running read or export leave its page loop. quit() then
    // ends the event loop after the current request, and wait() blocks until the thread has
    // finished and the worker has been deleted. The QThread itself is freed afterwards by
    // threadOwner_.
    stopping_->store(true);
    auto* thread = static_cast<QThread*>(threadOwner_.get());
    thread->quit();
    thread->wait();
}

template <typename Result>
void HistoryReader::run(QObject* context, std::function<Result(Worker&)> work,
                        std::function<void(Result)> done) {
    // The outer lambda runs on the worker's thread. The inner one carries the result, moved into
    // it, to the context's thread.
    Worker* worker = worker_;
    QMetaObject::invokeMethod(
        worker,
        [worker, context, work = std::move(work), done = std::move(done)] {
            Result result = work(*worker);
            // Dropped with the context's other events if it goes first.
            QMetaObject::invokeMethod(
                context, [done, result = std::move(result)] { done(result); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void HistoryReader::search(HistorySource source, const HistoryFilter& filter, int firstPage,
                           QObject* context, std::function<void(Searched)> done) {
    // [=] copies source, filter and firstPage, since the work runs later on another thread.
    run<Searched>(
        context, [=](Worker& w) { return w.search(source, filter, firstPage); }, std::move(done));
}

void HistoryReader::read(HistorySource source, const HistoryFilter& filter, qint64 offset,
                         int limit, QObject* context, std::function<void(Read)> done) {
    run<Read>(
        context, [=](Worker& w) { return w.read(source, filter, offset, limit); }, std::move(done));
}

void HistoryReader::exportCsv(HistorySource source, const HistoryFilter& filter,
                              const QString& path, QObject* context,
                              std::function<void(Exported)> done) {
    // path is copied with the filter, so the caller's string may change once this returns.
    run<Exported>(
        context, [=](Worker& w) { return w.exportCsv(source, filter, path); }, std::move(done));
}

void HistoryReader::exportEvents(HistorySource source, const HistoryFilter& filter,
                                 const QString& path, QObject* context,
                                 std::function<void(Exported)> done) {
    run<Exported>(
        context, [=](Worker& w) { return w.exportEvents(source, filter, path); }, std::move(done));
}

void HistoryReader::checkIntegrity(QObject* context,
                                   std::function<void(ArchiveVerification)> done) {
    // Takes no source, because the check covers both archives.
    run<ArchiveVerification>(
        context, [](Worker& w) { return w.checkIntegrity(); }, std::move(done));
}
