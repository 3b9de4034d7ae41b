/*
 * Unit tests of the frame codec, working on byte arrays alone with no port or timer. Command
 * builders are checked byte for byte against expected frames. accept() must take a burst only when
 * it is exactly one well-formed frame of a known code, and report which Reply alternative it made.
 * acceptRun() must split a burst into whole frames or refuse all of it. Further tests cover the
 * decoding of counts, records, model names and configuration, and the rounding in
 * GlossValue::toTenths.
 */
#include "link/GlossValue.h"
#include "link/UartFrame.h"

#include <QTest>

using namespace UartFrame;

namespace {
// Drops the spaces first, so that expected frames can be written as spaced byte pairs.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

InstrumentConfig configExample() {
    // 20°: standard 1234.5, sign "-", tolerance 2.0; 60° and 85° left empty
    // with the "±" sign an unsuccessful read leaves in the lists.
    InstrumentConfig c;
    // Only the 20° slot holds values; the other two use NoValueReal so that the builder's handling
    // of empty slots is covered.
    c.standardValue = {1234.5, GlossValue::NoValueReal, GlossValue::NoValueReal};
    c.toleranceSign = {InstrumentConfig::SignMinus, InstrumentConfig::SignPlusMinus,
                       InstrumentConfig::SignPlusMinus};
    c.tolerance = {2.0, GlossValue::NoValueReal, GlossValue::NoValueReal};
    return c;
}
} // namespace

class TestUartFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandFrames_data();
    void commandFrames();
    void acceptance_data();
    void acceptance();
    void runsOfFrames_data();
    void runsOfFrames();
    void replyPayloads();
    void configReplyRoundTrip();
    void tenthsRounding_data();
    void tenthsRounding();
};

// In every expected frame the length byte counts the whole frame, header and checksum included:
// the five-byte commands carry 05, the read-record frames 07, and the configuration frame 15 for
// its 21 bytes.
void TestUartFrame::commandFrames_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("handshake") << CmdHandshake() << hex("55 AA C0 05 3B");
    QTest::newRow("measure") << CmdMeasure() << hex("55 AA D3 05 28");
    QTest::newRow("read count") << CmdReadCount() << hex("55 AA C2 05 39");
    QTest::newRow("calibrate") << CmdCalibrate() << hex("55 AA C3 05 38");
    QTest::newRow("zero correct") << CmdZeroCorrect() << hex("55 AA C4 05 37");
    QTest::newRow("read config") << CmdReadConfig() << hex("55 AA C7 05 34");
    QTest::newRow("read record 1") << CmdReadRecord(1) << hex("55 AA C1 07 00 01 37");
    QTest::newRow("read record 300") << CmdReadRecord(300) << hex("55 AA C1 07 01 2C 0B");
    QTest::newRow("standard 95.5/100.0/105.2, 60° first")
        << CmdWriteStandard(95.5, 100.0, 105.2) << hex("55 AA C5 0B 03 E8 03 BB 04 1C 67");
    QTest::newRow("config 1234.5 with sign -, tolerance 2.0, switch open")
        << CmdWriteConfig(configExample(), InstrumentConfig::SwitchOn)
        << hex("55 AA C6 15 30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02 C6");
    QTest::newRow("factor 7, 2.5 at 85°")
        << CmdWriteFactor(Code::FirstFactor + 7, 0xA3, 25) << hex("55 AA E8 07 A3 19 55");
}

void TestUartFrame::commandFrames() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    // Compares the spaced hex strings rather than the raw arrays, so a failure prints both frames
    // in readable form.
    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

// replyIndex names the Reply alternative by its position, using the constants below. Neighbouring
// rows differ by one byte of length, or by one in the checksum, so that exact-length checks are
// covered.
void TestUartFrame::acceptance_data() {
    QTest::addColumn<QByteArray>("burst");
    QTest::addColumn<int>("replyIndex"); // index into the Reply variant, -1 = dropped

    const int ack = 0, model = 1, record = 2, count = 3, done = 4, configWritten = 5, config = 6,
              measure = 7;
    const QByteArray configFrame = build(Code::Config, QByteArray(16, '\x01'));

    QTest::newRow("count 12") << hex("55 AA A2 07 00 0C 4B") << count;
    QTest::newRow("checksum one too high") << hex("55 AA A2 07 00 0C 4C") << -1;
    QTest::newRow("checksum one too low") << hex("55 AA A2 07 00 0C 4A") << -1;
    QTest::newRow("record") << hex("55 AA A1 0B 01 40 FF FF 03 E8 2A") << record;
    // One byte more than the length byte claims is enough to refuse the frame, even though its
    // first eleven bytes are valid.
    QTest::newRow("L says 11, 12 bytes arrived")
        << hex("55 AA A1 0B 01 40 FF FF 03 E8 2A") + build(Code::Ack).left(1) << -1;
    QTest::newRow("model of 5 bytes") << hex("55 AA A0 05 5B") << model;
    // A model reply is accepted with exactly five bytes, header and checksum only, and refused
    // when its length byte says four.
    QTest::newRow("model of 4 bytes") << hex("55 AA A0 04 5C") << -1;
    QTest::newRow("config of 21 bytes") << configFrame << config;
    QTest::newRow("config of 20 bytes") << build(Code::Config, QByteArray(15, '\x01')) << -1;
    QTest::newRow("count of 6 bytes") << build(Code::Count, QByteArray(1, '\x01')) << -1;
    QTest::newRow("record of 10 bytes") << build(Code::Record, QByteArray(5, '\x01')) << -1;
    QTest::newRow("measure of 10 bytes") << build(Code::MeasureReply, QByteArray(5, '\x01')) << -1;
    QTest::newRow("measure") << build(Code::MeasureReply, hex("00 10 00 20 00 30")) << measure;
    QTest::newRow("unknown code B0") << build(0xB0) << -1;
    QTest::newRow("unknown code CE") << build(0xCE) << -1;
    QTest::newRow("ack") << build(Code::Ack) << ack;
    QTest::newRow("config written") << build(Code::ConfigWritten) << configWritten;
    // Each of these codes maps to the same done alternative; the row name shows the code in hex.
    for (int code : {0xA3, 0xA4, 0xA5, 0xC1, 0xC7, 0xCD})
        QTest::newRow(qPrintable(QStringLiteral("done code %1").arg(code, 2, 16)))
            << build(quint8(code)) << done;
    // Only the first header byte is changed, and the checksum is recomputed over the altered
    // bytes, so the header alone makes this row fail.
    QTest::newRow("wrong header") << build(Code::Ack).replace(0, 1, "\x56").left(4) +
                                         QByteArray(1, char(checksum(hex("56 AA E0 05"))))
                                  << -1;
    // accept() wants exactly one frame, so two valid acks in one burst are refused here, while
    // acceptRun() takes them.
    QTest::newRow("two frames in one burst") << build(Code::Ack) + build(Code::Ack) << -1;
    QTest::newRow("three bytes") << hex("55 AA E0") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    // Any burst over 255 bytes is refused, whatever it holds.
    QTest::newRow("more than 255 bytes") << QByteArray(300, '\x55') << -1;
}

void TestUartFrame::acceptance() {
    QFETCH(QByteArray, burst);
    QFETCH(int, replyIndex);
    const auto reply = accept(burst);
    // A refused burst gives an empty optional; otherwise the variant's index must match the row.
    if (replyIndex < 0) {
        QVERIFY(!reply.has_value());
    } else {
        QVERIFY(reply.has_value());
        QCOMPARE(int(reply->index()), replyIndex);
    }
}

// An empty list means acceptRun() must refuse the whole burst. A single bad byte anywhere spoils
// every frame beside it.
void TestUartFrame::runsOfFrames_data() {
    QTest::addColumn<QByteArray>("burst");
    QTest::addColumn<QList<int>>("replyIndexes"); // empty: the whole burst refused

    const int ack = 0, model = 1, count = 3, measure = 7;
    const QByteArray countFrame = build(Code::Count, hex("00 0C"));
    const QByteArray modelFrame = build(Code::Model, QByteArrayLiteral("VK300"));
    const QByteArray reading = build(Code::MeasureReply, hex("01 F4 03 E8 FF FF"));
    QByteArray acks255, acks256;
    // 51 acks of 5 bytes make exactly 255 bytes. Swapping the last ack for a 6-byte model frame
    // gives 250 + 6 = 256, which is refused even though every frame in it is whole.
    for (int i = 0; i < 51; ++i)
        acks255 += build(Code::Ack);                                          // 5 bytes each
    acks256 = acks255.left(250) + build(Code::Model, QByteArrayLiteral("V")); // 250 + 6

    QTest::newRow("one frame") << countFrame << QList<int>{count};
    QTest::newRow("reply + unasked reading") << countFrame + reading << QList<int>{count, measure};
    QTest::newRow("handshake reply + unasked reading")
        << modelFrame + reading << QList<int>{model, measure};
    QTest::newRow("two unasked readings") << reading + reading << QList<int>{measure, measure};
    QTest::newRow("255 bytes of whole frames") << acks255 << QList<int>(51, ack);
    QTest::newRow("a frame + one stray byte") << countFrame + hex("55") << QList<int>{};
    QTest::newRow("a stray byte + a frame") << hex("00") + countFrame << QList<int>{};
    QTest::newRow("a frame + a spoilt one")
        << countFrame + hex("55 AA A2 07 00 0C 4C") << QList<int>{};
    QTest::newRow("a frame + one of an unknown code") << reading + build(0xB0) << QList<int>{};
    QTest::newRow("a frame + a cut one") << reading + reading.left(7) << QList<int>{};
    // A length byte of 02 is smaller than any frame, so it cannot mark a frame boundary and the
    // run is refused.
    QTest::newRow("a length byte below a frame's")
        << countFrame + hex("55 AA E0 02 00") << QList<int>{};
    QTest::newRow("256 bytes of whole frames") << acks256 << QList<int>{};
}

void TestUartFrame::runsOfFrames() {
    QFETCH(QByteArray, burst);
    QFETCH(QList<int>, replyIndexes);
    const auto replies = acceptRun(burst);
    if (replyIndexes.isEmpty()) {
        QVERIFY(!replies.has_value());
        return;
    }
    QVERIFY(replies.has_value());
    QList<int> indexes;
    for (const Reply& r : *replies)
        indexes << int(r.index());
    QCOMPARE(indexes, replyIndexes);
    // The readings of the last reply are its own, not the first one's.
    if (replyIndexes.last() == 7)
        QCOMPARE(std::get<ReplyMeasure>(replies->last()).tenths,
                 (Readings{500, 1000, GlossValue::NoValue}));
}

void TestUartFrame::replyPayloads() {
    const auto count = accept(hex("55 AA A2 07 00 0C 4B"));
    QCOMPARE(std::get<ReplyCount>(*count).count, quint16(12));

    const auto record = accept(hex("55 AA A1 0B 01 40 FF FF 03 E8 2A"));
    const Readings expected{320, GlossValue::NoValue, 1000};
    QCOMPARE(std::get<ReplyRecord>(*record).tenths, expected);

    const auto model = accept(build(Code::Model, QByteArrayLiteral("VK100S")));
    QCOMPARE(std::get<ReplyModel>(*model).name, QByteArrayLiteral("VK100S"));
    // A model frame with no payload bytes decodes to an empty name rather than being refused.
    QVERIFY(std::get<ReplyModel>(*accept(hex("55 AA A0 05 5B"))).name.isEmpty());
}

// Turns the written configuration frame into a reply by changing the code byte at index 2. The
// checksum is then recomputed over the first 20 bytes into the last byte, or accept() would refuse
// it.
void TestUartFrame::configReplyRoundTrip() {
    // What the write sends, the read takes back the same, field by field.
    const QByteArray written = CmdWriteConfig(configExample(), InstrumentConfig::SwitchOn);
    QByteArray reply = written;
    reply[2] = char(Code::Config);
    reply[20] = char(checksum(QByteArrayView(reply).first(20)));
    const auto parsed = accept(reply);
    QVERIFY(parsed.has_value());
    const InstrumentConfig c = std::get<ReplyConfig>(*parsed).config;
    QCOMPARE(c.standardValue[0], 1234.5);
    QCOMPARE(c.standardValue[1], GlossValue::NoValueReal);
    QCOMPARE(c.toleranceSign[0], InstrumentConfig::SignMinus);
    QCOMPARE(c.toleranceSign[2], InstrumentConfig::SignPlusMinus);
    QCOMPARE(c.tolerance[0], 2.0);
    QVERIFY(c.standardSampleOn);

    reply[19] = 1; // "off" as the PC writes it; any value but 2 is off
    // The checksum must be recomputed after every edit of the payload, or the modified frame would
    // be dropped.
    reply[20] = char(checksum(QByteArrayView(reply).first(20)));
    QVERIFY(!std::get<ReplyConfig>(*accept(reply)).config.standardSampleOn);
}

// toTenths rounds halves to even: 1.25 gives 12 and 1.75 gives 18. The value 6553.5 maps to
// 0xFFFF, the no-value marker.
void TestUartFrame::tenthsRounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("tenths");
    QTest::newRow("95.5") << 95.5 << 955;
    QTest::newRow("105.2") << 105.2 << 1052;
    QTest::newRow("1234.5") << 1234.5 << 12345;
    QTest::newRow("half to even down") << 1.25 << 12;
    QTest::newRow("half to even up") << 1.75 << 18;
    QTest::newRow("no value marker") << 6553.5 << 0xFFFF;
    QTest::newRow("zero") << 0.0 << 0;
}

void TestUartFrame::tenthsRounding() {
    QFETCH(double, value);
    QFETCH(int, tenths);
    QCOMPARE(int(GlossValue::toTenths(value)), tenths);
}

QTEST_GUILESS_MAIN(TestUartFrame)
#include "tst_uartframe.moc"
