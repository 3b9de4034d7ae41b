/*
 * Lists the serial ports Qt reports and turns each into a choice for the user. The choice's name
 * is the by-id symlink that resolves to the same device when there is one, and otherwise the
 * kernel name. Its label adds the adapter's description, manufacturer and serial number.
 * systemPorts reads the system once, and choices does the link lookup and labelling for each port
 * and then sorts. Because choices takes the ports and the folder as arguments, it can work on
 * ports and a folder other than the live system's.
 */
#include "platform/SerialPortCatalog.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace SerialPortCatalog {

QList<SystemPort> systemPorts() {
    QList<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append(SystemPort{info.portName(), info.systemLocation(), info.description(),
                                info.manufacturer(), info.serialNumber()});
    return ports;
}

namespace {
// The by-id link that leads to `location`, or empty.
QString stableLink(const QString& location, const QString& byIdFolder) {
    // Both sides are compared as canonical paths, so a link matches even when it reaches the
    // device through further links. An empty result means the device does not resolve, and then no
    // link could match.
    const QString device = QFileInfo(location).canonicalFilePath();
    if (device.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    // The list is sorted by name, so when several links lead to one device, the alphabetically
    // first is returned.
    const QStringList links = folder.entryList(QDir::System | QDir::Files, QDir::Name);
    for (const QString& link : links) {
        const QString path = folder.filePath(link);
        if (QFileInfo(path).isSymLink() && QFileInfo(path).canonicalFilePath() == device)
            return path;
    }
    return {};
}
} // namespace

QList<Choice> choices(const QList<SystemPort>& ports, const QString& byIdFolder) {
    QList<Choice> result;
    for (const SystemPort& port : ports) {
        QStringList about{port.description, port.manufacturer, port.serialNumber};
        // Empty fields are dropped so that the label shows no stray commas.
        about.removeAll(QString());
        const QString link = stableLink(port.location, byIdFolder);
        Choice choice{link.isEmpty() ? port.kernelName : link, {}};
        // For ttyUSB0 with a link L and about {"FT232R USB UART", "FTDI"}, the label is "L
        // (ttyUSB0: FT232R USB UART, FTDI)". With a link but no details it is "L (ttyUSB0)", and
        // with neither it is just "ttyUSB0". With details but no link, the name is the kernel
        // name, so it appears twice.
        if (link.isEmpty() && about.isEmpty())
            choice.label = port.kernelName;
        else if (about.isEmpty())
            choice.label = choice.name + QStringLiteral(" (") + port.kernelName + QLatin1Char(')');
        else
            choice.label = choice.name + QStringLiteral(" (") + port.kernelName +
                           QStringLiteral(": ") + about.join(QStringLiteral(", ")) +
                           QLatin1Char(')');
        result.append(choice);
    }
    QCollator collator;
    // Numeric mode puts ttyUSB2 before ttyUSB10, which a plain string comparison would reverse.
    collator.setNumericMode(true);
    std::sort(result.begin(), result.end(), [&collator](const Choice& a, const Choice& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return result;
}

} // namespace SerialPortCatalog
