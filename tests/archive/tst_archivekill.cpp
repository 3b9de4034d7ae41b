// The program killed (SIGKILL) while it writes readings into the PC's
// archive: the archive opens afterwards, SQLite finds it intact, and it
// holds every reading whose write had returned, at most one more.
#include "archive/LocalArchive.h"
#include "archive/SqlConnection.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Kills = 6;

// The station helper's "written N" lines, read as they come.
struct WritingStation {
    QProcess process;
    int lastWritten = 0;

    void readLines() {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("written "))
                lastWritten = line.mid(8).toInt();
        }
    }
    bool waitUntilWritten(int n, int ms) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            readLines();
            if (lastWritten >= n)
                return true;
            const int left = ms - int(clock.elapsed());
            if (left <= 0 || !process.waitForReadyRead(left))
                return false;
        }
    }
};

} // namespace

class TestArchiveKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileWriting();
};

void TestArchiveKill::killedWhileWriting() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    qint64 confirmed = 0; // readings whose writes had returned, over all runs
    for (int kill = 0; kill < Kills; ++kill) {
        WritingStation station;
        station.process.start(QStringLiteral(TAVRIN_ARCHIVE_STATION),
                              {QStringLiteral("loop"), file});
        QVERIFY(station.process.waitForStarted(30000));
        const int killAfter = 20 + int(QRandomGenerator::global()->bounded(400));
        QVERIFY2(station.waitUntilWritten(killAfter, 120000),
                 station.process.readAllStandardError().constData());
        station.process.kill(); // SIGKILL, wherever it is
        QVERIFY(station.process.waitForFinished(30000));
        station.readLines();
        QCOMPARE(station.process.exitStatus(), QProcess::CrashExit);
        confirmed += station.lastWritten;

        {
            SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            connection.db().setDatabaseName(file);
            QVERIFY(connection.db().open());
            QSqlQuery check(connection.db());
            QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        }
        LocalArchive archive(file);
        QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
        const qint64 stored = archive.readingCount();
        // The one in flight may have been committed without being reported.
        QVERIFY2(stored == confirmed || stored == confirmed + 1,
                 qPrintable(QStringLiteral("stored %1, confirmed %2").arg(stored).arg(confirmed)));
        confirmed = stored;
    }
}

QTEST_GUILESS_MAIN(TestArchiveKill)
#include "tst_archivekill.moc"
