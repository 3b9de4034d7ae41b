// Plays a station for the archive's tests, as a process of its own.
//
//   tavrin_archive_station loop FILE
//       adds readings to the PC's archive FILE for ever, printing
//       "written N" once the N-th is committed (to be killed)
//   tavrin_archive_station send FILE CLUSTER_STATE DATABASE STATION COUNT
//       archives COUNT readings of STATION as fast as it can through the
//       program's writer with the test cluster's server, then waits until
//       the server has them all and prints "sent COUNT"
#include "archive/ArchiveSamples.h"
#include "archive/ArchiveWriter.h"
#include "archive/LocalArchive.h"
#include "archive/PgTestCluster.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstdio>

namespace {

int loop(const QString& file) {
    LocalArchive archive(file);
    if (!archive.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(archive.error()));
        return 1;
    }
    for (int n = 0;; ++n) {
        if (!archive.append(sampleReading(n))) {
            std::fprintf(stderr, "%s\n", qPrintable(archive.error()));
            return 1;
        }
        std::printf("written %d\n", n + 1);
        std::fflush(stdout);
    }
}

int send(QCoreApplication& app, const QStringList& args) {
    const QString file = args.value(2);
    const PgTestCluster cluster(args.value(3));
    const QString station = args.value(5);
    const int count = args.value(6).toInt();
    if (!cluster.isValid() || count <= 0)
        return 2;
    ArchiveWriter::Options options{file, cluster.station(args.value(4)), {}};
    options.forwarding.firstRetryMs = 100;
    options.forwarding.longestRetryMs = 1000;
    ArchiveWriter writer(options);
    if (!writer.isOpen())
        return 1;
    for (int n = 0; n < count; ++n) {
        if (!writer.archive(sampleReading(n, station))) {
            std::fprintf(stderr, "%s\n", qPrintable(writer.lastError()));
            return 1;
        }
    }
    LocalArchive outbox(file);
    const QString server = options.server.identity();
    const QDeadlineTimer deadline(400000);
    QTimer poll;
    int exitCode = 1;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (outbox.unsentCount(server) == 0) {
            std::printf("sent %d\n", count);
            exitCode = 0;
            app.quit();
        } else if (deadline.hasExpired()) {
            std::fprintf(stderr, "still unsent: %lld (%s)\n", outbox.unsentCount(server),
                         qPrintable(writer.serverState().message));
            app.quit();
        }
    });
    poll.start(50);
    app.exec();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("loop") && args.size() == 3)
        return loop(args.value(2));
    if (args.value(1) == QLatin1String("send") && args.size() == 7)
        return send(app, args);
    std::fprintf(stderr, "usage: see the source\n");
    return 2;
}
