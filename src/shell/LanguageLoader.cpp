/*
 * Loads the chosen language's translations and keeps them installed in the application until
 * destruction. The program's own catalogue is required; Qt's catalogue is loaded only after the
 * own catalogue has been installed. Installed translators are owned in installed_ and removed from
 * the application in the destructor.
 */
#include "shell/LanguageLoader.h"

#include "shell/LanguageMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace {
// Shown only when no translation is loaded, so in the words of the sources.
QString failureText(Language language, const QStringList& looked) {
    return QStringLiteral("The translation into %1 could not be loaded: %2 is missing or cannot "
                          "be read. The program shows its original texts.")
        .arg(LanguageMenu::ownName(language), looked.join(QStringLiteral(" or ")));
}
} // namespace

LanguageLoader::LanguageLoader(Language chosen, const QStringList& ownFolders,
                               const QString& qtFolder) {
    // An empty suffix, as for Original, installs nothing and leaves failureMessage_ empty.
    const QString suffix = LanguagePreference::translationSuffix(chosen);
    if (suffix.isEmpty())
        return;

    const QString ownFile = QStringLiteral("tavrin_") + suffix + QStringLiteral(".qm");
    QStringList looked;
    auto own = std::make_unique<QTranslator>();
    bool loaded = false;
    // The first folder holding a non-empty catalogue wins; looked gathers every path tried up to
    // that point, so the failure text lists all of them.
    for (const QString& folder : ownFolders) {
        const QString path = QDir(folder).filePath(ownFile);
        looked << QDir::toNativeSeparators(path);
        // A file without a single text is as good as none.
        if (own->load(path) && !own->isEmpty()) {
            loaded = true;
            break;
        }
    }
    // A catalogue that loads but cannot be installed is also a failure, and then Qt's catalogue is
    // not tried.
    if (!loaded || !install(std::move(own))) {
        failureMessage_ = failureText(chosen, looked);
        return;
    }

    auto qt = std::make_unique<QTranslator>();
    // Qt's catalogue is optional: an empty folder or a failed load sets no failure message.
    if (!qtFolder.isEmpty() && qt->load(QDir(qtFolder).filePath(qtCatalogue(chosen))))
        install(std::move(qt));
}

LanguageLoader::~LanguageLoader() {
    // Every translator installed by this object is removed here, before installed_ deletes it.
    for (const auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
}

QString LanguageLoader::qtCatalogue(Language language) {
    const QString suffix = LanguagePreference::translationSuffix(language);
    return suffix.isEmpty() ? QString()
                            : QStringLiteral("qtbase_") + suffix + QStringLiteral(".qm");
}

bool LanguageLoader::install(std::unique_ptr<QTranslator> translator) {
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed_.push_back(std::move(translator));
    return true;
}

QStringList LanguageLoader::installedFiles() const {
    QStringList files;
    for (const auto& translator : installed_)
        files << translator->filePath();
    return files;
}
