// The writer the program holds, without a server: readings kept at once,
// what the status bar is told about the server settings, a PC archive that
// cannot be written, and the checkpoints kept out of the appends.
#include "archive/ArchiveSamples.h"
#include "archive/ArchiveWriter.h"
#include "archive/LocalArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each slot makes its own QTemporaryDir, so no two tests share an archive file and they may run in
// any order.
class TestArchiveWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverSettingsState_data();
    void serverSettingsState();
    void unwritableArchiveSaysSo();
    void appendsLeaveCheckpointsToTheCaller();
};

void TestArchiveWriter::serverSettingsState_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("sslMode");
    QTest::addColumn<QString>("message"); // a part of it; empty: no message
    // With no host, the writer has nothing to report about the server, whatever SSL mode the row
    // names.
    QTest::newRow("no server") << QString() << QStringLiteral("prefer") << QString();
    // A host together with an SSL mode the options do not start with: the writer must carry the
    // problem text into its state message and still stay Off.
    QTest::newRow("server set up wrongly")
        << QStringLiteral("qc-server") << QStringLiteral("always")
        << QStringLiteral("the server in install.ini [Archive] is not used (SslMode=always");
}

void TestArchiveWriter::serverSettingsState() {
    QFETCH(QString, host);
    QFETCH(QString, sslMode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    ArchiveWriter::Options options;
    options.localFile = dir.filePath(QStringLiteral("history.sqlite"));
    options.server.host = host;
    // A problem is attached only when the row's mode differs from the sslMode that a fresh Options
    // holds. The writer must then show it in its state message.
    if (sslMode != options.server.sslMode)
        options.server.problem = QStringLiteral("SslMode=%1 is not one of ...").arg(sslMode);
    QList<ArchivedReading> written;
    {
        // The writer lives in its own scope, so it is destroyed and lets go of the file before a
        // separate LocalArchive reopens the file to count the rows.
        ArchiveWriter writer(options);
        // The spy is set up before any reading is archived. Neither the server settings nor the
        // five appends may emit a state change, because with these options the state stays Off
        // throughout.
        QSignalSpy states(&writer, &ArchiveWriter::serverStateChanged);
        QVERIFY(writer.isOpen());
        QCOMPARE(writer.serverState().kind, ArchiveServerState::Kind::Off);
        QVERIFY2(message.isEmpty() ? writer.serverState().message.isEmpty()
                                   : writer.serverState().message.contains(message),
                 qPrintable(writer.serverState().message));
        // There are three single appends and then one batch of two. Both paths must return true
        // straight away, with no server to wait for.
        for (int n = 0; n < 3; ++n) {
            written.append(sampleReading(n));
            QVERIFY(writer.archive(written.last()));
        }
        QVERIFY(writer.archive(QList<ArchivedReading>{sampleReading(3), sampleReading(4)}));
        QVERIFY(states.isEmpty());
    }
    LocalArchive archive(options.localFile);
    // 5 is the 3 single readings plus the 2 batched ones, read back through a fresh opening of the
    // same file.
    QCOMPARE(archive.readingCount(), 5);
}

void TestArchiveWriter::unwritableArchiveSaysSo() {
    QTemporaryDir dir;
    // A file where the archive's folder should be.
    const QString blocker = dir.filePath(QStringLiteral("data"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The path runs through a plain file, so the folder that should hold history.sqlite cannot be
    // created. The other members of Options are left at their defaults.
    ArchiveWriter writer({blocker + QStringLiteral("/history.sqlite"), {}, {}});
    QVERIFY(!writer.isOpen());
    // A writer that failed to open returns false for every reading it is given.
    QVERIFY(!writer.archive(sampleReading(1)));
    QVERIFY2(writer.lastError().startsWith(
                 QStringLiteral("History archive: readings cannot be kept on this PC (")),
             qPrintable(writer.lastError()));
    // The message names the blocking path, which tells the user where to look.
    QVERIFY(writer.lastError().contains(blocker));
}

void TestArchiveWriter::appendsLeaveCheckpointsToTheCaller() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    // This is the size of SQLite's write-ahead log beside the archive. QFileInfo reports 0 while
    // the log does not exist.
    const auto walBytes = [&] { return QFileInfo(file + QStringLiteral("-wal")).size(); };
    constexpr qint64 AutoCheckpointBytes = 1000 * 4096; // SQLite's default threshold

    LocalArchive archive(file, LocalArchive::Checkpoints::ByCaller);
    QVERIFY(archive.isOpen());
    int n = 0;
    // The loop appends until the log is more than twice the automatic threshold. If commits still
    // ran SQLite's automatic checkpoints, the log would be reused from its start near the
    // threshold and would never reach that size.
    while (walBytes() <= 2 * AutoCheckpointBytes) {
        QVERIFY(archive.append(sampleReading(n)));
        // The cap of 100000 readings turns an endless loop into a failed test.
        QVERIFY2(++n < 100000, "the log never grew: checkpoints still run in the commits");
    }
    // After a checkpoint the log is written from its start again, not grown.
    QVERIFY(archive.checkpoint());
    // An explicit checkpoint does not shrink the log. SQLite writes it again from the start, so
    // its size after the checkpoint is the baseline.
    const qint64 grown = walBytes();
    for (int more = 0; more < 20; ++more)
        QVERIFY(archive.append(sampleReading(n + more)));
    // Twenty small appends fit into space the log already has, so its size must not change by even
    // one byte.
    QCOMPARE(walBytes(), grown);
    // Every reading from the loop and the 20 after the checkpoint are still there: n + 20 in all.
    QCOMPARE(archive.readingCount(), n + 20);
}

QTEST_GUILESS_MAIN(TestArchiveWriter)
#include "tst_archivewriter.moc"
