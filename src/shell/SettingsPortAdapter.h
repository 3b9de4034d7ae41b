/*
 * Stores the port name and baud rate in the ComSet rows of the settings store, behind the link's
 * PortSettings interface.
 */
#pragma once

#include "documents/SettingsStore.h"
#include "link/PortSettings.h"

// The port settings as rows 1 and 2 of the ComSet setting.
class SettingsPortAdapter : public PortSettings {
public:
    explicit SettingsPortAdapter(SettingsStore& store) : store_(store) {}

    std::optional<QString> readPortName() override {
        return store_.readText(SettingsStore::ComSet, 1);
    }
    std::optional<QString> readBaudRate() override {
        return store_.readText(SettingsStore::ComSet, 2);
    }
    bool writePortSettings(const QString& portName, const QString& baudRate) override {
        // When the port name write fails, && skips the baud rate write, but commit runs either
        // way. The result is true only if the writes and the commit all succeed.
        const bool written = store_.writeText(SettingsStore::ComSet, 1, portName) &&
                             store_.writeText(SettingsStore::ComSet, 2, baudRate);
        return store_.commit() && written;
    }

private:
    SettingsStore& store_;
};
