/*
 * Reads and writes the check interval in the user's INI preferences file, and reads the strict
 * flag from the installation's INI file; each call opens its own QSettings on the path given.
 */
#include "checks/CheckSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString IntervalKey = QStringLiteral("Checks/IntervalHours");
const QString Off = QStringLiteral("off");
} // namespace

namespace CheckSettings {

std::optional<int> intervalHours(const QString& preferencesFile) {
    QSettings settings(preferencesFile, QSettings::IniFormat);
    const QString text = settings.value(IntervalKey).toString().trimmed();
    // Only "off", in any case, turns reminders off.
    if (text.compare(Off, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    bool ok = false;
    const int hours = text.toInt(&ok);
    // Missing, non-numeric or out-of-range text gives the default: "0", "abc" or no key give 24,
    // "48" gives 48.
    if (!ok || hours < 1 || hours > LongestIntervalHours)
        return DefaultIntervalHours;
    return hours;
}

bool setIntervalHours(const QString& preferencesFile, std::optional<int> hours) {
    QSettings settings(preferencesFile, QSettings::IniFormat);
    settings.setValue(IntervalKey, hours ? QString::number(*hours) : Off);
    // Flushes now so that status() reports whether the file could be written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool isStrict(const QString& installIni) {
    if (installIni.isEmpty() || !QFileInfo(installIni).isFile())
        return false;
    QSettings settings(installIni, QSettings::IniFormat);
    const QString value = settings.value(QStringLiteral("Checks/Strict")).toString().trimmed();
    // Only "true" in any case or "1" counts; "yes" gives not strict.
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           value == QLatin1String("1");
}

} // namespace CheckSettings
