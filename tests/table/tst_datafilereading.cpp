/*
 * Tests ReadDataFileKeepingEventsFlowing, which reads and checks a data file away from the event
 * loop and hands the parsed contents to a preparation callback that builds the rows. A shown,
 * active main window gives the busy dialog something to sit over. One test holds the preparation
 * back until a 5 ms timer has seen the dialog; the other checks that a cut, foreign or missing
 * file never reaches the preparation.
 */
#include "documents/DataFileFormat.h"
#include "platform/TextCodePage.h"
#include "table/DataFileReading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Serializes a file in the GBK code page with fixed header texts, tolerance 1.5 and `rows`
// identical nine-text sample rows named S1, S2, and so on.
QByteArray fileOfRows(int rows) {
    DataFileContents c;
    c.info.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    c.tolerance = QStringLiteral("1.5");
    for (int r = 1; r <= rows; ++r)
        c.rows.push_back({QStringLiteral("S%1").arg(r), QStringLiteral("90.5"),
                          QStringLiteral("100"), QStringLiteral("-"), QStringLiteral("Sample"),
                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                          QStringLiteral("-")});
    return DataFileFormat::serialize(c, TextCodePage(QStringLiteral("GBK")));
}

// Finds the busy dialog by its object name among the visible top-level widgets; null once it is
// hidden or gone.
QProgressDialog* busyIndication() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w);
            d && d->objectName() == QLatin1String("DataFileReadingProgress") && d->isVisible())
            return d;
    return nullptr;
}
} // namespace

class TestDataFileReading : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QMainWindow window_;
    // The same code page the files are written in, so the reader decodes what fileOfRows encodes.
    const TextCodePage codePage_{QStringLiteral("GBK")};

    // An empty path on any failure to create or fully write the file, which each caller checks
    // before reading.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    // The window is shown, exposed and made active so that the busy dialog has a window to be
    // window-modal over.
    void initTestCase() {
        window_.setCentralWidget(new QLabel(QStringLiteral("table")));
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
        QApplication::setActiveWindow(&window_);
    }

    // A long preparation keeps the worker busy until the busy indication has
    // been seen: it must come, not before its delay, over the window, and be
    // gone when the reading returns.
    void slowReadingShowsItsBusyIndication() {
        const QString path = write(QStringLiteral("large run.vk"), fileOfRows(3));
        QVERIFY(!path.isEmpty());
        // Atomic because the preparation polls it on the worker while the timer slot sets it on
        // the main thread.
        std::atomic<bool> seen = false;
        qint64 seenAfterMs = -1;
        QString label;
        bool modal = false;
        QElapsedTimer clock;
        QTimer look;
        look.setInterval(5);
        // Polls every 5 ms; only the first sighting is recorded, with its time since the clock
        // started, its label and its modality.
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (QProgressDialog* d = busyIndication(); d && !seen) {
                seenAfterMs = clock.elapsed();
                label = d->labelText();
                modal = d->windowModality() == Qt::WindowModal;
                seen = true;
            }
        });
        clock.start();
        look.start();
        const DataFileReading reading =
            ReadDataFileKeepingEventsFlowing(path, codePage_, [&](const DataFileContents& c) {
                // Generous, so that a loaded machine still shows it.
                for (int i = 0; i < 4000 && !seen; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // One more row than the file's data rows, so 3 data rows give 4.
                return std::vector<MeasureRow>(c.rows.size() + 1);
            });
        look.stop();

        QVERIFY(seen);
        // The dialog must not appear before ShowProgressAfterMs; the failure message carries the
        // time it was actually seen.
        QVERIFY2(seenAfterMs >= ShowProgressAfterMs, qPrintable(QString::number(seenAfterMs)));
        QCOMPARE(label, QStringLiteral("Opening large run.vk ..."));
        QVERIFY(modal);
        // By the time the call returns, the dialog must already be hidden.
        QCOMPARE(busyIndication(), nullptr);
        QCOMPARE(reading.failure, DataFileReading::Failure::None);
        QVERIFY(reading.parsed.contents);
        QCOMPARE(reading.rows.size(), size_t(4));
    }

    // The preparation sees only a file that was read and checked whole.
    void preparesOnlyAWholeFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<bool>("prepared");
        const QByteArray whole = fileOfRows(40);
        QTest::newRow("whole") << "whole.vk" << whole << int(DataFileReading::Failure::None) << true
                               << true;
        // Chopping the last four bytes cuts the final record short: no failure is reported, yet
        // nothing is parsed and nothing is prepared.
        QTest::newRow("cut off in its last record")
            << "cut.vk" << whole.chopped(4) << int(DataFileReading::Failure::None) << false
            << false;
        // A quoted CSV line in some other layout is refused the same quiet way.
        QTest::newRow("not one of ours") << "other.vk" << QByteArray("\"a\",\"b\"\r\n")
                                         << int(DataFileReading::Failure::None) << false << false;
        // A missing file is the only case reported as a failure, CannotOpen, and it must come with
        // a reason text.
        QTest::newRow("missing") << "missing.vk" << QByteArray()
                                 << int(DataFileReading::Failure::CannotOpen) << false << false;
    }
    void preparesOnlyAWholeFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, failure);
        QFETCH(bool, parsed);
        QFETCH(bool, prepared);
        // An empty bytes column means no file is written, so the path names nothing on disk.
        const QString path = bytes.isEmpty() ? dir_.filePath(name) : write(name, bytes);
        QVERIFY(!path.isEmpty());
        int calls = 0;
        const DataFileReading reading =
            ReadDataFileKeepingEventsFlowing(path, codePage_, [&](const DataFileContents& c) {
                ++calls;
                return std::vector<MeasureRow>(c.rows.size() + 1);
            });
        QCOMPARE(int(reading.failure), failure);
        QCOMPARE(bool(reading.parsed.contents), parsed);
        QCOMPARE(calls, prepared ? 1 : 0);
        // 40 data rows plus one give 41 rows when the preparation ran.
        QCOMPARE(reading.rows.size(), prepared ? size_t(41) : size_t(0));
        if (failure != int(DataFileReading::Failure::None))
            QVERIFY(!reading.reason.isEmpty());
    }
};

QTEST_MAIN(TestDataFileReading)
#include "tst_datafilereading.moc"
