/*
 * Builds the command frames sent to the instrument and turns received bursts back into typed
 * replies. build() wraps a payload in header, code, total length and checksum, and the Cmd
 * functions only lay out payloads, writing every 16-bit value high byte first. accept() checks one
 * burst's size, checksum, length byte and header before its code picks the reply. acceptRun() cuts
 * a burst into frames by their own length bytes and passes each one to accept().
 */
#include "link/UartFrame.h"

#include "link/GlossValue.h"

namespace UartFrame {

namespace {

// Big-endian: 0x01F4 (500) appends 0x01 then 0xF4, the order wordAt reads back.
void appendWord(QByteArray& bytes, quint16 value) {
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
}

quint8 byteAt(QByteArrayView bytes, qsizetype i) {
    return static_cast<quint8>(bytes[i]);
}

quint16 wordAt(QByteArrayView bytes, qsizetype i) {
    return static_cast<quint16>(byteAt(bytes, i) * 256 + byteAt(bytes, i + 1));
}

Readings readingsAt(QByteArrayView bytes) {
    return {wordAt(bytes, 4), wordAt(bytes, 6), wordAt(bytes, 8)};
}

// Mirrors CmdWriteConfig's payload: standard words at 4, 6 and 8, then per angle a sign byte at
// 10, 13 or 16 followed by its tolerance word, and the switch byte at 19, so a config frame needs
// 21 bytes with its checksum.
InstrumentConfig configAt(QByteArrayView bytes) {
    InstrumentConfig c;
    for (int angle = 0; angle < 3; ++angle) {
        c.standardValue[angle] = GlossValue::fromTenths(wordAt(bytes, 4 + 2 * angle));
        c.toleranceSign[angle] = byteAt(bytes, 10 + 3 * angle);
        c.tolerance[angle] = GlossValue::fromTenths(wordAt(bytes, 11 + 3 * angle));
    }
    c.standardSampleOn = byteAt(bytes, 19) == InstrumentConfig::SwitchOn;
    return c;
}

} // namespace

// Example: the handshake bytes 55 AA C0 05 sum to 452, and 452 mod 256 is 196, so the checksum is
// 255 - 196 = 0x3B.
quint8 checksum(QByteArrayView bytes) {
    unsigned sum = 0;
    for (char b : bytes)
        sum += static_cast<quint8>(b);
    return static_cast<quint8>(255 - (sum % 256));
}

QByteArray build(quint8 code, QByteArrayView payload) {
    QByteArray frame;
    frame.reserve(MinLength + payload.size());
    frame.append(static_cast<char>(Header0));
    frame.append(static_cast<char>(Header1));
    frame.append(static_cast<char>(code));
    // The length byte counts the whole frame, checksum included: a two-byte record number gives 7.
    frame.append(static_cast<char>(MinLength + payload.size()));
    frame.append(payload.data(), payload.size());
    frame.append(static_cast<char>(checksum(frame)));
    return frame;
}

QByteArray CmdHandshake() {
    return build(Code::Handshake);
}

QByteArray CmdReadRecord(quint16 recordNumber) {
    QByteArray payload;
    appendWord(payload, recordNumber);
    return build(Code::ReadRecord, payload);
}

QByteArray CmdReadCount() {
    return build(Code::ReadCount);
}
QByteArray CmdCalibrate() {
    return build(Code::Calibrate);
}
QByteArray CmdZeroCorrect() {
    return build(Code::ZeroCorrect);
}

QByteArray CmdWriteStandard(double value20, double value60, double value85) {
    QByteArray payload;
    appendWord(payload, GlossValue::toTenths(value60));
    appendWord(payload, GlossValue::toTenths(value20));
    appendWord(payload, GlossValue::toTenths(value85));
    return build(Code::WriteStandard, payload);
}

QByteArray CmdWriteConfig(const InstrumentConfig& config, quint8 switchByte) {
    QByteArray payload;
    for (double v : config.standardValue)
        appendWord(payload, GlossValue::toTenths(v));
    // The payload comes to 16 bytes (three words, three sign-and-word triples and the switch),
    // which makes the 21-byte frame that configAt reads.
    for (int angle = 0; angle < 3; ++angle) {
        payload.append(static_cast<char>(config.toleranceSign[angle]));
        appendWord(payload, GlossValue::toTenths(config.tolerance[angle]));
    }
    payload.append(static_cast<char>(switchByte));
    return build(Code::WriteConfig, payload);
}

QByteArray CmdReadConfig() {
    return build(Code::ReadConfig);
}

QByteArray CmdWriteFactor(quint8 code, quint8 firstByte, quint8 secondByte) {
    const char payload[] = {static_cast<char>(firstByte), static_cast<char>(secondByte)};
    return build(code, QByteArrayView(payload, 2));
}

QByteArray CmdMeasure() {
    return build(Code::Measure);
}

bool isDoneCode(quint8 code) {
    // Codes 0xC1 to 0xCD have no case label in accept's switch and reach this through its default,
    // so a frame carrying ReadRecord's 0xC1, for instance, is read as Done.
    return code == 0xA3 || code == 0xA4 || code == 0xA5 || (code >= 0xC1 && code <= 0xCD);
}

std::optional<Reply> accept(QByteArrayView burst) {
    const qsizetype n = burst.size();
    // A burst whose length byte disagrees with its real size is refused even when the checksum
    // holds.
    if (n < 4 || n > MaxLength)
        return std::nullopt;
    if (checksum(burst.first(n - 1)) != byteAt(burst, n - 1))
        return std::nullopt;
    if (byteAt(burst, 3) != n)
        return std::nullopt;
    if (byteAt(burst, 0) != Header0 || byteAt(burst, 1) != Header1)
        return std::nullopt;

    const quint8 code = byteAt(burst, 2);
    switch (code) {
    case Code::Ack:
        return ReplyAck{};
    case Code::Model:
        if (n < 5)
            return std::nullopt;
        // The name is everything between the length byte and the checksum, so a 5-byte frame
        // yields an empty name.
        return ReplyModel{burst.sliced(4, n - 5).toByteArray()};
    case Code::Record:
        if (n < 11)
            return std::nullopt;
        // Eleven bytes are four of header, code and length, three two-byte readings and the
        // checksum; measure replies share this layout.
        return ReplyRecord{readingsAt(burst)};
    case Code::Count:
        if (n < 7)
            return std::nullopt;
        return ReplyCount{wordAt(burst, 4)};
    case Code::ConfigWritten:
        return ReplyConfigWritten{};
    case Code::Config:
        if (n < 21)
            return std::nullopt;
        return ReplyConfig{configAt(burst)};
    case Code::MeasureReply:
        if (n < 11)
            return std::nullopt;
        return ReplyMeasure{readingsAt(burst)};
    default:
        if (isDoneCode(code))
            return ReplyDone{};
        return std::nullopt;
    }
}

std::optional<QList<Reply>> acceptRun(QByteArrayView burst) {
    const qsizetype n = burst.size();
    if (n < 4 || n > MaxLength)
        return std::nullopt;
    QList<Reply> replies;
    for (qsizetype at = 0; at < n;) {
        // Each frame says its own length; one that does not fit in what is
        // left, or says less than a frame can be, spoils the whole burst.
        if (n - at < 4)
            return std::nullopt;
        const qsizetype length = byteAt(burst, at + 3);
        // Refusing lengths under 4 also keeps `at` moving forward. Example: a 5-byte ack followed
        // by an 11-byte measure reply forms a 16-byte burst, read at offset 0, then at 5, and
        // finished at 16.
        if (length < 4 || at + length > n)
            return std::nullopt;
        std::optional<Reply> reply = accept(burst.sliced(at, length));
        if (!reply)
            return std::nullopt;
        replies.append(std::move(*reply));
        at += length;
    }
    return replies;
}

} // namespace UartFrame
