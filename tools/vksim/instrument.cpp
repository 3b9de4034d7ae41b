/*
 * Plays one instrument. handle checks a frame with accepts, then dispatches on its command code to
 * build the reply, updating records, configuration, standard values, factors or counters along the
 * way. Single-angle models report kNoValue for 20° and 85°. setModel resets configuration and
 * factors but keeps the records and all three counters. encode and decode share one 16-byte
 * configuration layout.
 */
#include "instrument.hpp"

namespace vksim {

std::optional<Model> parseModel(std::string_view name) {
    if (name == "VK300")
        return Model::VK300;
    if (name == "VK100")
        return Model::VK100;
    if (name == "VK100S")
        return Model::VK100S;
    if (name == "silent")
        return Model::Silent;
    // Names are matched exactly, case included; anything else gives nullopt.
    return std::nullopt;
}

std::string modelName(Model model) {
    switch (model) {
    case Model::VK300:
        return "VK300";
    case Model::VK100:
        return "VK100";
    case Model::VK100S:
        return "VK100S";
    case Model::Silent:
        break;
    }
    return "silent";
}

bool isSingleAngle(Model model) {
    return model == Model::VK100 || model == Model::VK100S;
}

InstrumentConfig InstrumentConfig::defaultsFor(Model model) {
    InstrumentConfig c;
    c.standard = {456, 923, 987}; // 45.6, 92.3, 98.7
    c.sign = {sign::PlusMinus, sign::PlusMinus, sign::PlusMinus};
    c.tolerance = {20, 20, 20}; // 2.0 each
    c.standardSwitch = 1;
    if (isSingleAngle(model)) {
        // Only the 60° slot keeps a value on single-angle models; the signs stay PlusMinus on all
        // three.
        c.standard[0] = c.standard[2] = kNoValue;
        c.tolerance[0] = c.tolerance[2] = kNoValue;
    }
    return c;
}

Bytes InstrumentConfig::encode() const {
    // The layout is three 16-bit standards (6 bytes), then three pairs of a sign byte and a 16-bit
    // tolerance (9 bytes), then the switch byte: 16 bytes in all.
    Bytes out;
    for (auto v : standard)
        put16(out, v);
    for (int i = 0; i < 3; ++i) {
        out.push_back(sign[i]);
        put16(out, tolerance[i]);
    }
    out.push_back(standardSwitch);
    return out;
}

InstrumentConfig InstrumentConfig::decode(const Bytes& frame, std::size_t offset) {
    InstrumentConfig c;
    // Reads the layout encode writes, starting at offset; at() and get16 throw std::out_of_range
    // if fewer than 16 bytes follow.
    for (int i = 0; i < 3; ++i)
        c.standard[i] = get16(frame, offset + 2 * i);
    for (int i = 0; i < 3; ++i) {
        c.sign[i] = frame.at(offset + 6 + 3 * i);
        c.tolerance[i] = get16(frame, offset + 7 + 3 * i);
    }
    c.standardSwitch = frame.at(offset + 15);
    return c;
}

Instrument::Instrument(Model model, std::vector<Reading> records)
    : model_(model), records_(std::move(records)), config_(InstrumentConfig::defaultsFor(model)) {}

void Instrument::setModel(Model model) {
    model_ = model;
    config_ = InstrumentConfig::defaultsFor(model);
    // Clearing the factors also resets every written flag.
    factors_ = {};
}

bool Instrument::accepts(const Bytes& frame) {
    if (!isValidFrame(frame))
        return false;
    const std::size_t expected = requestLength(frame[2]);
    // A zero from requestLength is refused, as is any frame whose size differs from it.
    return expected != 0 && expected == frame.size();
}

Bytes Instrument::readingFrame(std::uint8_t replyCode, Reading r) const {
    // The reading is a copy, so blanking g20 and g85 leaves the stored record untouched.
    if (isSingleAngle(model_))
        r.g20 = r.g85 = kNoValue;
    Bytes payload;
    put16(payload, r.g20);
    put16(payload, r.g60);
    put16(payload, r.g85);
    return buildFrame(replyCode, payload);
}

Bytes Instrument::takeMeasurement() {
    // The counter is raised first, so the first measurement asks measurementReading for 1.
    return readingFrame(code::ReplyMeasure, measurementReading(++measurements_));
}

std::optional<Bytes> Instrument::handle(const Bytes& frame) {
    if (model_ == Model::Silent || !accepts(frame))
        return std::nullopt;
    const std::uint8_t c = frame[2];
    switch (c) {
    case code::Handshake: {
        const std::string name = modelName(model_);
        return buildFrame(code::ReplyModel, Bytes(name.begin(), name.end()));
    }
    case code::ReadCount: {
        Bytes payload;
        put16(payload, static_cast<std::uint16_t>(records_.size()));
        return buildFrame(code::ReplyCount, payload);
    }
    case code::ReadRecord: {
        const std::uint16_t n = get16(frame, 4);
        // Record numbers run from 1; 0 or a number past the count gets a bare ReplyAck. With 3
        // records, n = 4 gets the ack.
        if (n == 0 || n > records_.size())
            return buildFrame(code::ReplyAck);
        return readingFrame(code::ReplyRecord, records_[n - 1]);
    }
    case code::Measure:
        return takeMeasurement();
    case code::Calibrate:
        ++calibrations_;
        return buildFrame(code::ReplyCalibrated);
    case code::ZeroCorrect:
        ++zeroCorrections_;
        return buildFrame(code::ReplyZeroCorrected);
    case code::WriteStandard:
        // on the wire: 60°, 20°, 85°
        config_.standard[1] = get16(frame, 4);
        config_.standard[0] = get16(frame, 6);
        config_.standard[2] = get16(frame, 8);
        return buildFrame(code::ReplyStandardWritten);
    case code::WriteConfig:
        config_ = InstrumentConfig::decode(frame, 4);
        return buildFrame(code::ReplyConfigWritten);
    case code::ReadConfig:
        return buildFrame(code::ReplyConfig, config_.encode());
    default:
        break;
    }
    // adjustment factors: angle code, coefficient
    const std::uint8_t angleCode = frame[4];
    std::size_t angleIndex = 1; // anything but 20° and 85° counts as 60°
    if (angleCode == angle::A20)
        angleIndex = 0;
    else if (angleCode == angle::A85)
        angleIndex = 2;
    // Any accepted code the switch did not handle is stored as a factor, in row c -
    // code::FirstFactor and the column chosen by the angle code. The raw angle code and
    // coefficient byte are kept.
    factors_[c - code::FirstFactor][angleIndex] = {angleCode, frame[5], true};
    return buildFrame(code::ReplyFactorWritten);
}

} // namespace vksim
