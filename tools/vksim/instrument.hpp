// The instrument being played: its model, stored records, configuration,
// standard values and adjustment factors, and how it answers each command.
#pragma once

#include "frame.hpp"
#include "protocol.hpp"
#include "records.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vksim {

enum class Model { VK300, VK100, VK100S, Silent };

std::optional<Model> parseModel(std::string_view name);
std::string modelName(Model model); // "silent" for Model::Silent
bool isSingleAngle(Model model);    // VK100 and VK100S measure 60° only

// The configuration record as it travels in the read/write configuration
// frames (payload offsets 4-19).
struct InstrumentConfig {
    std::array<std::uint16_t, 3> standard{}; // 20°, 60°, 85°, tenths
    std::array<std::uint8_t, 3> sign{};      // sign codes 0xA1..0xA3
    std::array<std::uint16_t, 3> tolerance{};
    std::uint8_t standardSwitch = 1; // 2 = on, 1 = off

    static InstrumentConfig defaultsFor(Model model);
    Bytes encode() const; // 16 bytes
    static InstrumentConfig decode(const Bytes& frame, std::size_t offset);
    bool operator==(const InstrumentConfig&) const = default;
};

struct FactorSetting {
    std::uint8_t angleCode = 0;
    std::uint8_t coefficient = 0; // tenths, as received
    bool written = false;
    bool operator==(const FactorSetting&) const = default;
};

class Instrument {
public:
    Instrument(Model model, std::vector<Reading> records);

    // Whether `frame` is a valid frame carrying a command this instrument
    // knows, with the length that command must have.
    static bool accepts(const Bytes& frame);

    // Carries out an accepted command and returns the reply frame. A silent
    // instrument carries out nothing and returns nothing.
    std::optional<Bytes> handle(const Bytes& frame);

    // A fresh ReplyMeasure frame; each call takes the next reading.
    Bytes takeMeasurement();

    Model model() const { return model_; }
    // Changing the model puts a new instrument on the line: its configuration,
    // standard values and factors return to that model's defaults.
    void setModel(Model model);
    void setRecords(std::vector<Reading> records) { records_ = std::move(records); }

    const std::vector<Reading>& records() const { return records_; }
    const InstrumentConfig& config() const { return config_; }
    // 13 factors x 3 angles (0 = 20°, 1 = 60°, 2 = 85°)
    const FactorSetting& factor(std::size_t index, std::size_t angle) const {
        return factors_.at(index).at(angle);
    }
    unsigned calibrations() const { return calibrations_; }
    unsigned zeroCorrections() const { return zeroCorrections_; }

private:
    Bytes readingFrame(std::uint8_t replyCode, Reading reading) const;

    Model model_;
    std::vector<Reading> records_;
    InstrumentConfig config_;
    std::array<std::array<FactorSetting, 3>, kFactorCount> factors_{};
    unsigned measurements_ = 0;
    unsigned calibrations_ = 0;
    unsigned zeroCorrections_ = 0;
};

} // namespace vksim
