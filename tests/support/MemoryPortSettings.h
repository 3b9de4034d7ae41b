/*
 * Gives tests a PortSettings whose reads return the public fields and whose writes overwrite them
 * and count the save, so a test can preset a port and baud rate and then check what was saved and
 * how often.
 */
#pragma once

#include "link/PortSettings.h"
#include "platform/SerialPortNames.h"

#include <QString>

#include <optional>

// Port settings kept in memory, counting how often they were saved.
class MemoryPortSettings : public PortSettings {
public:
    QString portName = SerialPortNames::NoPort;
    QString baudRate = QStringLiteral("19200");
    int writes = 0;

    std::optional<QString> readPortName() override { return portName; }
    std::optional<QString> readBaudRate() override { return baudRate; }
    bool writePortSettings(const QString& p, const QString& b) override {
        portName = p;
        baudRate = b;
        ++writes;
        return true;
    }
};
