#pragma once

#include "link/InstrumentConfig.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <variant>

// One protocol frame: 0x55 0xAA, code, total length L, payload, checksum
// (255 - (sum of the bytes before it) mod 256).
namespace UartFrame {

constexpr quint8 Header0 = 0x55;
constexpr quint8 Header1 = 0xAA;
constexpr int MinLength = 5;
constexpr int MaxLength = 255;

quint8 checksum(QByteArrayView bytesBeforeChecksum);
// Header, length byte, payload and checksum around a payload.
QByteArray build(quint8 code, QByteArrayView payload = {});

// Command frames the program sends.
QByteArray CmdHandshake();
QByteArray CmdReadRecord(quint16 recordNumber);
QByteArray CmdReadCount();
QByteArray CmdCalibrate();
QByteArray CmdZeroCorrect();
// Standard values given as 20°, 60°, 85°; the instrument takes 60° first.
QByteArray CmdWriteStandard(double value20, double value60, double value85);
// The switch byte is given explicitly: the dialog writes 2 for on, 1 for off.
QByteArray CmdWriteConfig(const InstrumentConfig& config, quint8 switchByte);
QByteArray CmdReadConfig();
QByteArray CmdWriteFactor(quint8 code, quint8 firstByte, quint8 secondByte);
QByteArray CmdMeasure();

namespace Code {
constexpr quint8 Handshake = 0xC0;
constexpr quint8 ReadRecord = 0xC1;
constexpr quint8 ReadCount = 0xC2;
constexpr quint8 Calibrate = 0xC3;
constexpr quint8 ZeroCorrect = 0xC4;
constexpr quint8 WriteStandard = 0xC5;
constexpr quint8 WriteConfig = 0xC6;
constexpr quint8 ReadConfig = 0xC7;
constexpr quint8 Measure = 0xD3;
constexpr quint8 FirstFactor = 0xE1;

constexpr quint8 Ack = 0xE0;
constexpr quint8 Model = 0xA0;
constexpr quint8 Record = 0xA1;
constexpr quint8 Count = 0xA2;
constexpr quint8 ConfigWritten = 0xA6;
constexpr quint8 Config = 0xA7;
constexpr quint8 MeasureReply = 0xB3;
} // namespace Code

// Replies the program understands.
struct ReplyAck {};
struct ReplyModel {
    QByteArray name; // raw 8-bit text, decoded by the receiver's code page
};
// Three readings in tenths, 20°, 60°, 85°; 0xFFFF = no value.
using Readings = std::array<quint16, 3>;
struct ReplyRecord {
    Readings tenths;
};
struct ReplyCount {
    quint16 count;
};
struct ReplyDone {};
struct ReplyConfigWritten {};
struct ReplyConfig {
    InstrumentConfig config;
};
struct ReplyMeasure {
    Readings tenths;
};

using Reply = std::variant<ReplyAck, ReplyModel, ReplyRecord, ReplyCount, ReplyDone,
                           ReplyConfigWritten, ReplyConfig, ReplyMeasure>;

// Applies the acceptance rule to one received burst and reads its reply.
// Empty when the burst is no valid frame, carries an unknown code or is too
// short for the payload its code needs.
std::optional<Reply> accept(QByteArrayView burst);

// The replies of a burst that is exactly a run of whole frames, each of
// which `accept` takes, in their order: two replies that followed each
// other closer than the quiet gap arrive as one burst and are both kept.
// Empty when anything else is in the burst (a stray byte, a frame that
// fails any check), or when it holds more than MaxLength bytes: then the
// whole burst is refused, as one that is no frame.
std::optional<QList<Reply>> acceptRun(QByteArrayView burst);

// Used by the receive path and the tests alike.
bool isDoneCode(quint8 code);

} // namespace UartFrame
