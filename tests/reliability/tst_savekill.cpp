// A program killed (SIGKILL) in the middle of saving a 100,000-row data
// file leaves either the old complete file or the new complete file, never
// a mix of both and never a cut-off one.
#include "reliability/SaveLoopTable.h"

#include "platform/TextCodePage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Kills = 20;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The save loop helper on FILE; lines of its output are read as they come.
struct SaveLoop {
    QProcess process;

    bool start(const QString& file, const QStringList& more = {}) {
        process.start(QStringLiteral(TAVRIN_SAVE_LOOP), QStringList{file} + more);
        return process.waitForStarted(10000);
    }
    // Waits for a line starting with `prefix`; the lines read on the way are dropped.
    bool waitFor(const QByteArray& prefix, int ms) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (process.canReadLine())
                if (process.readLine().startsWith(prefix))
                    return true;
            const int left = ms - int(clock.elapsed());
            if (left <= 0 || !process.waitForReadyRead(left))
                return false;
        }
    }
    // The last line the helper wrote before it died.
    QByteArray lastLine() {
        QByteArray last;
        while (process.canReadLine())
            last = process.readLine().trimmed();
        return last;
    }
};

} // namespace

class TestSaveKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void savesAreTheTwoVersions();
    void killedSaveLeavesOneCompleteFile();

private:
    QByteArray version_[2];
    qint64 saveMs_ = 0;
};

void TestSaveKill::initTestCase() {
    const TextCodePage codePage;
    for (int v = 0; v < 2; ++v) {
        version_[v] = DataFileFormat::serialize(SaveLoopTable::contents(v), codePage);
        QVERIFY(!version_[v].isEmpty());
    }
    QVERIFY(version_[0] != version_[1]);
}

void TestSaveKill::savesAreTheTwoVersions() {
    // The helper's saves, left alone, write exactly the two versions.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table.vk"));
    for (int saves : {1, 2}) {
        SaveLoop loop;
        QVERIFY(loop.start(file, {QStringLiteral("--saves"), QString::number(saves)}));
        QVERIFY(loop.waitFor("ready", 60000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(loop.process.waitForFinished(120000));
        QCOMPARE(loop.process.exitCode(), 0);
        saveMs_ = std::max(saveMs_, clock.elapsed() / saves);
        QVERIFY(readFile(file) == version_[saves % 2]);
    }
    qInfo("One save of %d rows (%lld bytes) takes about %lld ms", SaveLoopTable::Rows,
          qint64(version_[1].size()), saveMs_);
}

void TestSaveKill::killedSaveLeavesOneCompleteFile() {
    QVERIFY(saveMs_ > 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table.vk"));
    QVERIFY(writeFile(file, version_[0]));
    int killedWhileSaving = 0;
    int newVersions = 0;
    for (int i = 0; i < Kills; ++i) {
        SaveLoop loop;
        QVERIFY(loop.start(file));
        QVERIFY(loop.waitFor("saving", 60000));
        // Anywhere within the first two saves: building the text, writing,
        // or replacing the file.
        const int delayMs = int(QRandomGenerator::global()->bounded(qint64(2 * saveMs_ + 1)));
        QTest::qWait(delayMs);
        loop.process.kill();
        QVERIFY(loop.process.waitForFinished(10000));
        QCOMPARE(loop.process.exitStatus(), QProcess::CrashExit);
        if (loop.lastLine().startsWith("saving"))
            ++killedWhileSaving;

        const QByteArray now = readFile(file);
        const bool old = now == version_[0];
        const bool fresh = now == version_[1];
        QVERIFY2(old || fresh, qPrintable(QStringLiteral("kill %1 after %2 ms left %3 bytes, "
                                                         "neither version")
                                              .arg(i + 1)
                                              .arg(delayMs)
                                              .arg(now.size())));
        newVersions += fresh ? 1 : 0;
        // The next run starts from what this one left.
        if (fresh)
            QVERIFY(writeFile(file, version_[0]));
    }
    // Most kills must have hit a save in progress, or the test proves little.
    QVERIFY2(killedWhileSaving >= Kills / 2, qPrintable(QString::number(killedWhileSaving)));
    const QStringList leftovers =
        QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("table.vk."));
    qInfo("%d kills, %d while saving, %d left the new version; %lld unfinished temporary "
          "files left beside the data file",
          Kills, killedWhileSaving, newVersions, qint64(leftovers.size()));
}

QTEST_GUILESS_MAIN(TestSaveKill)
#include "tst_savekill.moc"
