/*
 * Each call opens its own QSettings on path_ in INI format, so nothing is cached between calls and
 * a value written by another instance is seen on the next read. The setters write at once and
 * report failure; the readers fall back to false or an empty folder when a key is missing.
 */
#include "documents/UserPreferences.h"

#include <QSettings>

namespace {
const QString ScaleToReadingsKey = QStringLiteral("Chart/ScaleToReadings");

QString lastFolderKey(FileKind kind) {
    switch (kind) {
    case FileKind::DataFiles:
        return QStringLiteral("Folders/DataFiles");
    case FileKind::Exports:
        return QStringLiteral("Folders/Exports");
    case FileKind::Csv:
        return QStringLiteral("Folders/Csv");
    case FileKind::PrintToFile:
        return QStringLiteral("Folders/PrintToFile");
    }
    return {};
}

// Only a clear yes switches a choice on: QVariant would read any other
// word ("no", "off") as true.
bool isYes(const QString& value) {
    const QString v = value.trimmed();
    // After trimming, only "true" in any case or "1" count as yes; " TRUE " is yes, while "yes" or
    // "2" are no. Writing a bool through QSettings stores "true" or "false", which this reads back
    // correctly.
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}
} // namespace

bool UserPreferences::scaleToReadings() const {
    const QSettings settings(path_, QSettings::IniFormat);
    return isYes(settings.value(ScaleToReadingsKey).toString());
}

bool UserPreferences::setScaleToReadings(bool on) {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(ScaleToReadingsKey, on);
    // sync() writes the file now, so status() reflects this write; without it an error would
    // surface only when the object is destroyed, after the result was returned.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString UserPreferences::lastFolder(FileKind kind) const {
    const QSettings settings(path_, QSettings::IniFormat);
    return settings.value(lastFolderKey(kind)).toString();
}

bool UserPreferences::setLastFolder(FileKind kind, const QString& folder) {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(lastFolderKey(kind), folder);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
