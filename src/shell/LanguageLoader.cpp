#include "shell/LanguageLoader.h"

#include <QDir>
#include <QTranslator>

bool LoadTranslation(QTranslator& translator, Language language, const QStringList& folders) {
    const QString suffix = LanguagePreference::translationSuffix(language);
    if (suffix.isEmpty())
        return false;
    const QString file = QStringLiteral("tavrin_") + suffix + QStringLiteral(".qm");
    for (const QString& folder : folders)
        if (translator.load(QDir(folder).filePath(file)))
            return true;
    return false;
}
