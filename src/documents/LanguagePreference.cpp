/*
 * Maps each Language to its translation-file suffix and keeps the choice under one INI key, so
 * read and write agree through translationSuffix.
 */
#include "documents/LanguagePreference.h"

#include <QSettings>

namespace {
const QString Key = QStringLiteral("Language/Choice");
const QString OriginalValue = QStringLiteral("Original");
} // namespace

namespace LanguagePreference {

QString translationSuffix(Language language) {
    switch (language) {
    case Language::English:
        return QStringLiteral("en");
    case Language::SimplifiedChinese:
        return QStringLiteral("zh_CN");
    case Language::Original:
        break;
    }
    return QString();
}

Language read(const QString& preferencesFile) {
    const QSettings settings(preferencesFile, QSettings::IniFormat);
    const QString value = settings.value(Key).toString();
    // Only the two suffixed languages are matched; a missing key, the stored word "Original" or
    // any unknown value matches neither and gives Original.
    for (Language language : {Language::English, Language::SimplifiedChinese})
        if (value == translationSuffix(language))
            return language;
    return Language::Original;
}

bool write(const QString& preferencesFile, Language language) {
    QSettings settings(preferencesFile, QSettings::IniFormat);
    const QString suffix = translationSuffix(language);
    // Original has no suffix, so the word "Original" is stored in its place.
    settings.setValue(Key, suffix.isEmpty() ? OriginalValue : suffix);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace LanguagePreference
