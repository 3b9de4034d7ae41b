#pragma once

#include <QtGlobal>

#include <array>

// The instrument's configuration record, as read with the configuration
// request and sent back with the configuration write. Index 0 = 20°,
// 1 = 60°, 2 = 85°. Values are real numbers (tenths on the wire); 6553.5
// stands for "no value".
struct InstrumentConfig {
    static constexpr quint8 SignPlus = 0xA1;
    static constexpr quint8 SignMinus = 0xA2;
    static constexpr quint8 SignPlusMinus = 0xA3;
    // Standard-sample switch byte values on the wire.
    static constexpr quint8 SwitchOn = 2;
    static constexpr quint8 SwitchOff = 1;

    std::array<double, 3> standardValue{};
    std::array<quint8, 3> toleranceSign{};
    std::array<double, 3> tolerance{};
    bool standardSampleOn = false;
};
