#include "shell/StartUp.h"

#include "platform/SerialPortNames.h"

#include <QCoreApplication>
#include <QRegularExpression>

StoredPortKind classifyStoredPort(const QString& portName) {
    if (SerialPortNames::isNoPort(portName))
        return StoredPortKind::NoPort;
    if (!SerialPortNames::systemLocation(portName).isEmpty())
        return StoredPortKind::Probe;
    // A legacy name whose number lies outside 0..255 is no port number at all;
    // any other unusable text counts as port 0, which never opens.
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = com.match(portName.trimmed()); m.hasMatch()) {
        bool ok = false;
        const qlonglong n = m.captured(1).toLongLong(&ok);
        if (!ok || n > 255)
            return StoredPortKind::Invalid;
    }
    return StoredPortKind::NoPort;
}

QString reopenPortQuestion() {
    return QCoreApplication::translate(
        "Tavrin", "\nOpen communication port fails, whether to re-set the communication "
                  "port?\n\n");
}
