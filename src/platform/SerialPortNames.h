#pragma once

#include <QString>

// Port names as stored in the settings: "NULL" (no port), a legacy "COMn"
// name, a device name ("ttyUSB0") or a device path ("/dev/pts/3").
namespace SerialPortNames {
inline const QString NoPort = QStringLiteral("NULL");

bool isNoPort(const QString& stored);
// The device QSerialPort opens for a stored name; empty for "NULL" or an
// empty or malformed name. "COMn" maps to /dev/ttyS(n-1) as on other Unix
// serial stacks.
QString systemLocation(const QString& stored);
} // namespace SerialPortNames
