/*
 * Reads the [Archive] section of an install.ini into ArchiveServerSettings and builds the identity
 * string and the libpq option string used for the connection. load keeps the struct's defaults for
 * empty keys and stops after the host when none is set. A value it cannot use is recorded in
 * problem instead of stopping the load.
 */
#include "archive/ArchiveServerSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

// load accepts only these sslmode values and lists them when it refuses one.
const QStringList SslModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                              QStringLiteral("prefer"),    QStringLiteral("require"),
                              QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

QString text(const char* source) {
    return QCoreApplication::translate("Tavrin", source);
}

// QSettings turns an unquoted value with commas into a list.
QString textValue(const QSettings& settings, const QString& key) {
    // For example, Host=a,b written without quotes comes back as a list and is joined again into
    // "a,b".
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).trimmed();
    return value.toString().trimmed();
}

// A libpq option value in single quotes. Qt's driver joins the options
// with ';' turned into blanks, so a value holding one cannot be passed.
QString quoted(QString value) {
    // Backslashes are doubled first, so the backslashes added before quotes are not doubled too.
    // O'Neil becomes 'O\'Neil'.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

QString ArchiveServerSettings::identity() const {
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

QString ArchiveServerSettings::connectOptions() const {
    QStringList options = {
        QStringLiteral("sslmode=%1").arg(sslMode),
        // An unreachable host fails after this long instead of hanging the
        // forwarder, and a dead connection is noticed by its keepalives.
        QStringLiteral("connect_timeout=10"),
        QStringLiteral("keepalives_idle=30"),
        QStringLiteral("keepalives_interval=10"),
        QStringLiteral("keepalives_count=3"),
        QStringLiteral("application_name=Tavrin"),
    };
    if (!passFile.isEmpty())
        options.append(QStringLiteral("passfile=") + quoted(passFile));
    return options.join(QLatin1Char(';'));
}

ArchiveServerSettings ArchiveServerSettings::load(const QString& installIni) {
    ArchiveServerSettings result;
    if (installIni.isEmpty() || !QFileInfo(installIni).isFile())
        return result;
    const QSettings settings(installIni, QSettings::IniFormat);
    result.host = textValue(settings, QStringLiteral("Archive/Host"));
    // Without a host no other key is read, so problems in those keys go unreported.
    if (!result.isConfigured())
        return result;

    const QString port = textValue(settings, QStringLiteral("Archive/Port"));
    if (!port.isEmpty()) {
        bool ok = false;
        // On a bad value, port keeps what toInt returned (0 for text that is not a number);
        // problem makes the settings unusable anyway.
        result.port = port.toInt(&ok);
        if (!ok || result.port < 1 || result.port > 65535)
            result.problem = text("Port=%1 is not a port number").arg(port);
    }
    const QString database = textValue(settings, QStringLiteral("Archive/Database"));
    if (!database.isEmpty())
        result.database = database;
    result.user = textValue(settings, QStringLiteral("Archive/User"));
    const QString sslMode = textValue(settings, QStringLiteral("Archive/SslMode"));
    if (!sslMode.isEmpty()) {
        if (SslModes.contains(sslMode))
            result.sslMode = sslMode;
        else
            result.problem = text("SslMode=%1 is not one of %2")
                                 .arg(sslMode, SslModes.join(QStringLiteral(", ")));
    }
    result.passFile = textValue(settings, QStringLiteral("Archive/PassFile"));
    // Each problem set later replaces an earlier one, so only the last is kept.
    if (result.passFile.contains(QLatin1Char(';')))
        result.problem = text("PassFile=%1 holds a ';', which the database driver cannot pass on")
                             .arg(result.passFile);
    // Even an empty Password key is refused; its value is never read.
    if (settings.contains(QStringLiteral("Archive/Password")))
        result.problem = text("a Password key is not read: put the password in ~/.pgpass or "
                              "the file PassFile names");
    return result;
}
