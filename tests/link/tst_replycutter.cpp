// The reply cutter on its own, with the clock passed in: a reader is played
// that looks at the line on every arrival and every 2 ms while a burst is
// open, except while the program is held up, when bytes wait unread until
// the hold-up ends.
#include "link/ReceiveTiming.h"
#include "link/ReplyCutter.h"
#include "link/UartFrame.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

constexpr double GapMs = ReceiveTiming::QuietGapNs / 1e6;
constexpr double LookPeriodMs = ReceiveTiming::FrameTimerPeriodMs;
constexpr double ByteMs = 10.0 * 1000.0 / 19200.0; // 10 bits a byte at 19200 baud
constexpr double ReadMs = 0.03;                    // how long one look takes

qint64 ns(double ms) {
    return qint64(ms * 1e6);
}

// One byte on the line and when it arrived at the port.
struct Arrival {
    double atMs;
    char byte;
};
using Line = QList<Arrival>;

// The program stops looking from `fromMs` for `lengthMs`. With
// `insideLook`, a look that begins within the hold-up has read the clock
// already and reads the port only when the hold-up ends.
struct HoldUp {
    double fromMs = 0;
    double lengthMs = 0;
    bool insideLook = false;
    double endMs() const { return fromMs + lengthMs; }
    bool holds(double t) const { return t >= fromMs && t < endMs(); }
};

struct Cut {
    double atMs;
    QByteArray burst;
};

// A frame as a UART sends it: one byte every byte time from `startMs`.
Line paced(const QByteArray& frame, double startMs, double byteMs = ByteMs) {
    Line line;
    for (qsizetype i = 0; i < frame.size(); ++i)
        line.append({startMs + double(i + 1) * byteMs, frame[i]});
    return line;
}

// All bytes of `frame` arriving together at `atMs` (a pseudo-terminal).
Line whole(const QByteArray& frame, double atMs) {
    Line line;
    for (char b : frame)
        line.append({atMs, b});
    return line;
}

// Plays the reading thread against the line and returns the bursts cut,
// with the moment each was cut. It looks on every arrival and every look
// period, idle or not, until the line has nothing more.
QList<Cut> readAndCut(Line line, const QList<HoldUp>& holdUps) {
    std::stable_sort(line.begin(), line.end(),
                     [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    ReplyCutter cutter(ReceiveTiming::QuietGapNs);
    QList<Cut> cuts;
    qsizetype next = 0; // the first byte not yet taken
    std::optional<double> tick = 0.0;
    for (;;) {
        std::optional<double> t = tick;
        if (next < line.size() && (!t || line[next].atMs < *t))
            t = line[next].atMs; // an arrival wakes the reader
        if (!t)
            break;
        double startMs = *t;
        for (const HoldUp& h : holdUps) {
            if (h.holds(*t)) {
                startMs = h.insideLook ? startMs : h.endMs();
                t = h.endMs();
            }
        }
        QByteArray bytes;
        while (next < line.size() && line[next].atMs <= *t)
            bytes.append(line[next++].byte);
        for (const QByteArray& burst : cutter.look(ns(startMs), bytes, ns(*t + ReadMs)))
            cuts.append({*t, burst});
        tick.reset();
        if (const auto deadline = cutter.deadlineNs())
            tick = std::min(*t + ReadMs + LookPeriodMs, std::max(*t, *deadline / 1e6) + 1e-5);
        else if (next < line.size())
            tick = *t + ReadMs + LookPeriodMs;
    }
    if (auto rest = cutter.finish())
        cuts.append({-1, *rest});
    return cuts;
}

QByteArray record(quint16 v20, quint16 v60, quint16 v85) {
    QByteArray payload;
    for (quint16 v : {v20, v60, v85})
        payload.append(char(v >> 8)).append(char(v & 0xFF));
    return UartFrame::build(UartFrame::Code::Record, payload);
}

QByteArray measurement() {
    return UartFrame::build(UartFrame::Code::MeasureReply, QByteArray::fromHex("014003E8FFFF"));
}

const QByteArray A = record(320, 0xFFFF, 1000);
const QByteArray B = measurement();

} // namespace

Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(QList<HoldUp>)

class TestReplyCutter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bursts_data();
    void bursts();
    void burstEndsOnlyAfterTheWholeGap_data();
    void burstEndsOnlyAfterTheWholeGap();
    void aStretchWithoutLooksCountsOnlyWhenItEndsEmpty();
    void endlessStreamIsCutShortButStaysOneBurst();
    void finishAndReset();
};

void TestReplyCutter::bursts_data() {
    QTest::addColumn<Line>("line");
    QTest::addColumn<QList<HoldUp>>("holdUps");
    QTest::addColumn<QByteArrayList>("expected");

    const double last = double(A.size()) * ByteMs; // the last byte of A paced from 0

    QTest::newRow("whole at once") << whole(A, 0) << QList<HoldUp>{} << QByteArrayList{A};
    QTest::newRow("byte by byte") << paced(A, 0) << QList<HoldUp>{} << QByteArrayList{A};
    QTest::newRow("instrument pauses 8 ms inside")
        << paced(A.first(5), 0) + paced(A.mid(5), 5 * ByteMs + 8) << QList<HoldUp>{}
        << QByteArrayList{A};

    // The program is held up while the reply arrives: the bytes wait in the
    // port and are still part of the reply when they are read.
    for (double hold : {30.0, 100.0}) {
        const auto name = [hold](const char* where) {
            return QByteArray("held up ") + QByteArray::number(hold) + " ms " + where;
        };
        QTest::newRow(name("at the first byte"))
            << paced(A, 0) << QList<HoldUp>{{ByteMs - 0.01, hold}} << QByteArrayList{A};
        QTest::newRow(name("after the first byte"))
            << paced(A, 0) << QList<HoldUp>{{ByteMs + 0.1, hold}} << QByteArrayList{A};
        QTest::newRow(name("in the middle"))
            << paced(A, 0) << QList<HoldUp>{{5.5 * ByteMs, hold}} << QByteArrayList{A};
        QTest::newRow(name("at the last byte"))
            << paced(A, 0) << QList<HoldUp>{{last - 0.1, hold}} << QByteArrayList{A};
        QTest::newRow(name("just after the last byte"))
            << paced(A, 0) << QList<HoldUp>{{last + ReadMs + 0.01, hold}} << QByteArrayList{A};
        QTest::newRow(name("and again before the gap ends"))
            << paced(A, 0) << QList<HoldUp>{{2.5 * ByteMs, hold}, {2.5 * ByteMs + hold + 2, hold}}
            << QByteArrayList{A};
        // Two replies 40 ms apart on the line; the hold-up covers the second one.
        QTest::newRow(name("across a later reply"))
            << paced(A, 0) + paced(B, last + 40) << QList<HoldUp>{{last + 30, hold}}
            << QByteArrayList{A, B};
    }

    // The program held up after one reply while the next ones arrive: the
    // stretch was not watched, but each reply is a whole frame of its own.
    QTest::newRow("held up 30 ms between replies 25 ms apart")
        << whole(A, 0) + whole(B, 25) + whole(A, 50) << QList<HoldUp>{{ReadMs + 1, 30}, {40, 30}}
        << QByteArrayList{A, B, A};
    QTest::newRow("held up from inside one reply past the whole next one")
        << paced(A, 0) + paced(B, last + 12) << QList<HoldUp>{{4 * ByteMs, 40}}
        << QByteArrayList{A, B};
    QTest::newRow("held up past a reply and a piece of the next")
        << paced(A, 0) + paced(B, last + 12) << QList<HoldUp>{{last + 1, 14}}
        << QByteArrayList{A, B};
    // What is no whole frame continues the burst: the stretch may have been
    // the middle of one reply.
    QTest::newRow("held up 100 ms while three replies arrive")
        << whole(A, 0) + whole(B, 30) + whole(A, 55) + whole(B, 80) + whole(A, 150)
        << QList<HoldUp>{{20, 100}} << QByteArrayList{A, B, A, B, A};
    QTest::newRow("held up inside a look, before the port is read, while the next reply arrives")
        << whole(A, 0) + whole(B, 25) + whole(A, 50) << QList<HoldUp>{{8, 20, true}}
        << QByteArrayList{A, B, A};
    QTest::newRow("held up inside a look while the rest of a paced reply and the next arrive")
        << paced(A, 0) + paced(B, last + 12) << QList<HoldUp>{{4 * ByteMs + 0.5, 40, true}}
        << QByteArrayList{A, B};
    // The reader read a reply late, held up for less than a gap, then found
    // the next one soon after: the two were a gap apart on the line.
    QTest::newRow("held up 9.5 ms before a reply is read, the next 12.5 ms behind it")
        << whole(A, 0.5) + whole(B, 13) << QList<HoldUp>{{0.1, 9.5}} << QByteArrayList{A, B};
    QTest::newRow("held up past garbage and a reply")
        << whole(QByteArray::fromHex("0102"), 0) + whole(B, 20) << QList<HoldUp>{{1, 30}}
        << QByteArrayList{QByteArray::fromHex("0102") + B};

    // Faults on the line itself, seen by a program that watched it.
    QTest::newRow("instrument pauses 12 ms inside: two pieces")
        << paced(A.first(5), 0) + paced(A.mid(5), 5 * ByteMs + 12) << QList<HoldUp>{}
        << QByteArrayList{A.first(5), A.mid(5)};
    QTest::newRow("two frames back to back: one burst")
        << paced(A + B, 0) << QList<HoldUp>{} << QByteArrayList{A + B};
    QTest::newRow("two frames in one write after a long quiet: one burst")
        << whole(A + B, 100) << QList<HoldUp>{} << QByteArrayList{A + B};
    QTest::newRow("two frames back to back, unpaced: one burst")
        << whole(A + B, 0) << QList<HoldUp>{} << QByteArrayList{A + B};
    QTest::newRow("second frame 5 ms after the first: one burst")
        << paced(A, 0) + paced(B, last + 5) << QList<HoldUp>{} << QByteArrayList{A + B};
    QTest::newRow("second frame 11 ms after the first: two bursts")
        << paced(A, 0) + paced(B, last + 11 - ByteMs) << QList<HoldUp>{} << QByteArrayList{A, B};
    QTest::newRow("replies 25 ms apart") << whole(A, 0) + whole(B, 25) + whole(A, 50) + whole(B, 75)
                                         << QList<HoldUp>{} << QByteArrayList{A, B, A, B};
}

void TestReplyCutter::bursts() {
    QFETCH(Line, line);
    QFETCH(QList<HoldUp>, holdUps);
    QFETCH(QByteArrayList, expected);

    const QList<Cut> cuts = readAndCut(line, holdUps);
    QByteArrayList bursts;
    for (const Cut& c : cuts) {
        QVERIFY2(c.atMs >= 0, "a burst left open after the line went quiet");
        bursts.append(c.burst.toHex(' '));
    }
    QByteArrayList want;
    for (const QByteArray& b : expected)
        want.append(b.toHex(' '));
    QCOMPARE(bursts, want);
}

void TestReplyCutter::burstEndsOnlyAfterTheWholeGap_data() {
    QTest::addColumn<Line>("line");
    QTest::addColumn<QList<HoldUp>>("holdUps");
    QTest::addColumn<double>("latestMs"); // from the reply's last byte
    QTest::newRow("watched") << paced(A, 0) << QList<HoldUp>{} << GapMs + 2 * ReadMs;
    QTest::newRow("held up inside the reply")
        << paced(A, 0) << QList<HoldUp>{{3 * ByteMs, 30}} << 30 + GapMs + 2 * ReadMs;
    // A hold-up over the end of the gap ends the burst at its first look.
    QTest::newRow("held up over the end of the gap")
        << paced(A, 0) << QList<HoldUp>{{double(A.size()) * ByteMs + 6, 30}} << 36.1;
}

void TestReplyCutter::burstEndsOnlyAfterTheWholeGap() {
    QFETCH(Line, line);
    QFETCH(QList<HoldUp>, holdUps);
    QFETCH(double, latestMs);
    const double lastByteMs = line.last().atMs;
    const QList<Cut> cuts = readAndCut(line, holdUps);
    QCOMPARE(cuts.size(), 1);
    QVERIFY2(cuts[0].atMs >= lastByteMs + GapMs, qPrintable(QString::number(cuts[0].atMs)));
    QVERIFY2(cuts[0].atMs <= lastByteMs + latestMs, qPrintable(QString::number(cuts[0].atMs)));
}

void TestReplyCutter::aStretchWithoutLooksCountsOnlyWhenItEndsEmpty() {
    ReplyCutter cutter(ReceiveTiming::QuietGapNs);
    QVERIFY(cutter.look(ns(0), A.first(4), ns(0.1)).isEmpty());
    QCOMPARE(cutter.deadlineNs(), ns(0.1) + ReceiveTiming::QuietGapNs);
    // Looked at 4 ms, then nothing for 40 ms: the bytes found then may have
    // come right after the look, so the reply goes on.
    QVERIFY(cutter.look(ns(4), {}, ns(4.1)).isEmpty());
    QVERIFY(cutter.look(ns(44), A.mid(4), ns(44.1)).isEmpty());
    QVERIFY(cutter.collecting());
    QVERIFY(cutter.look(ns(54.09), {}, ns(54.1)).isEmpty());
    // Nothing was waiting at 54.1 ms: the line has been quiet for the gap.
    QCOMPARE(cutter.look(ns(54.1), {}, ns(54.2)), QByteArrayList{A});
    QVERIFY(!cutter.collecting());
    QCOMPARE(cutter.deadlineNs(), std::nullopt);
    // Nothing open: an empty look does nothing however late.
    QVERIFY(cutter.look(ns(1000), {}, ns(1000)).isEmpty());
}

void TestReplyCutter::endlessStreamIsCutShortButStaysOneBurst() {
    ReplyCutter cutter(ReceiveTiming::QuietGapNs);
    const QByteArray chunk(1000, '\x55');
    for (int i = 0; i < 10; ++i)
        QVERIFY(cutter.look(ns(i), chunk, ns(i + 0.1)).isEmpty());
    const QByteArrayList bursts = cutter.look(ns(20), {}, ns(20));
    QCOMPARE(bursts.size(), 1);
    QCOMPARE(bursts[0].size(), ReplyCutter::MaxBurstBytes);
    QVERIFY(!cutter.collecting());
}

void TestReplyCutter::finishAndReset() {
    ReplyCutter cutter(ReceiveTiming::QuietGapNs);
    QCOMPARE(cutter.finish(), std::nullopt);
    QVERIFY(cutter.look(ns(0), A.first(3), ns(0)).isEmpty());
    QCOMPARE(cutter.finish(), std::optional<QByteArray>(A.first(3)));
    QVERIFY(!cutter.collecting());
    QVERIFY(cutter.look(ns(1), A, ns(1)).isEmpty());
    cutter.reset();
    QVERIFY(!cutter.collecting());
    QVERIFY(cutter.look(ns(100), {}, ns(100)).isEmpty());
    QVERIFY(cutter.look(ns(101), B, ns(101)).isEmpty());
    QCOMPARE(cutter.look(ns(111), {}, ns(111)), QByteArrayList{B});
}

QTEST_APPLESS_MAIN(TestReplyCutter)
#include "tst_replycutter.moc"
