#include "platform/SerialPortNames.h"

#include <QRegularExpression>

namespace SerialPortNames {

bool isNoPort(const QString& stored) {
    const QString t = stored.trimmed();
    return t.isEmpty() || t.compare(NoPort, Qt::CaseInsensitive) == 0;
}

QString systemLocation(const QString& stored) {
    const QString t = stored.trimmed();
    if (isNoPort(t))
        return {};
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,3})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = com.match(t); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n < 1 || n > 256)
            return {};
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    if (t.startsWith(QLatin1Char('/')))
        return t;
    // A bare device name lives in /dev; anything with a path separator or
    // control characters is not a device name.
    static const QRegularExpression deviceName(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (!deviceName.match(t).hasMatch())
        return {};
    return QStringLiteral("/dev/") + t;
}

} // namespace SerialPortNames
