#pragma once

#include <QList>
#include <QString>

// The serial ports to offer the user. A USB adapter is offered by its
// stable name under /dev/serial/by-id, which stays the same when it is
// plugged into another socket (ttyUSB0 may become ttyUSB1), with what the
// adapter says of itself beside the kernel's name.
namespace SerialPortCatalog {

// One port as the system reports it.
struct SystemPort {
    QString kernelName;   // "ttyUSB0"
    QString location;     // "/dev/ttyUSB0"
    QString description;  // "FT232R USB UART"
    QString manufacturer; // "FTDI"
    QString serialNumber; // "A50285BI"
};

struct Choice {
    QString name;  // what is opened and stored: a by-id path or the kernel name
    QString label; // what the list shows
};

// The ports the system reports now.
QList<SystemPort> systemPorts();
// The choices for `ports`, by-id links looked up in `byIdFolder`.
QList<Choice> choices(const QList<SystemPort>& ports,
                      const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

} // namespace SerialPortCatalog
