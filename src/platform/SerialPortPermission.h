#pragma once

#include <QString>

// A serial device that exists but that this user may not open. On Linux
// the usual cause is that the user is not in the device's group (dialout
// for USB adapters); the lock another program holds is another matter.
namespace SerialPortPermission {

// True when `device` exists and this process may not read and write it.
bool isDenied(const QString& device);
// The group that owns `device` ("dialout"), or empty when unknown.
QString owningGroup(const QString& device);
// What the user is told: the device, its group and the fix.
QString deniedMessage(const QString& device);

} // namespace SerialPortPermission
