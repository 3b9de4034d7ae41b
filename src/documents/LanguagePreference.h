#pragma once

#include <QString>

// The language the program shows its texts in. Original is every text as the
// program has always shown it, the Chinese and English mix included.
enum class Language { Original, English, SimplifiedChinese };

// The chosen language, kept in the user's preferences file
// (ProgramPaths::userPreferences, apart from the settings database, whose
// table stays as it is):
//
//   [Language]
//   Choice=zh_CN                 ; Original, en or zh_CN
//
// A missing file or an unknown value means Original.
namespace LanguagePreference {

Language read(const QString& preferencesFile);
// False when the file cannot be written.
bool write(const QString& preferencesFile, Language language);

// The suffix of the translation file, "en" or "zh_CN"; empty for Original.
QString translationSuffix(Language language);

} // namespace LanguagePreference
