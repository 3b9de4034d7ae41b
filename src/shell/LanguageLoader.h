#pragma once

#include "documents/LanguagePreference.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

// The translations that show the program in the chosen language, installed
// into the application for as long as this object lives: the program's own
// (tavrin_<suffix>.qm, looked for in each of the own folders in turn: beside
// the program in a build folder, the shared folder of an installed program)
// and Qt's (qtbase_<suffix>.qm: the standard buttons of the message boxes,
// the file and print dialogs; Qt's English file holds no texts, as Qt's
// texts are English, and installs nothing).
//
// Original needs none and installs none. When the program's own translation
// cannot be loaded, nothing is installed either, Qt's included: the program
// shows its original texts rather than a mix, and failureMessage() tells the
// user what was looked for. Qt's translation alone missing only leaves Qt's
// own texts in English.
class LanguageLoader {
public:
    LanguageLoader(Language chosen, const QStringList& ownFolders, const QString& qtFolder);
    ~LanguageLoader();
    LanguageLoader(const LanguageLoader&) = delete;
    LanguageLoader& operator=(const LanguageLoader&) = delete;

    // The files of the installed translations, the program's own first.
    QStringList installedFiles() const;
    // Empty unless the chosen language's own translation could not be loaded.
    const QString& failureMessage() const { return failureMessage_; }

    // Qt's catalogue that holds the texts of its standard dialogs and buttons.
    static QString qtCatalogue(Language language);

private:
    bool install(std::unique_ptr<QTranslator> translator);

    std::vector<std::unique_ptr<QTranslator>> installed_;
    QString failureMessage_;
};
