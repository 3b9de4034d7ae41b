#pragma once

#include <QString>

#include <optional>

// Where the chosen port and baud rate are kept between runs (rows 1 and 2 of
// the ComSet setting). The link reaches the settings store only through this.
class PortSettings {
public:
    virtual ~PortSettings() = default;
    virtual std::optional<QString> readPortName() = 0;
    virtual std::optional<QString> readBaudRate() = 0;
    // Stores both and commits; false when the store refused.
    virtual bool writePortSettings(const QString& portName, const QString& baudRate) = 0;
};
