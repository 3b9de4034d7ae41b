#pragma once

#include "documents/LanguagePreference.h"

#include <QStringList>

class QTranslator;

// Fills `translator` with the translation of `language`, looked for in each
// of `folders` in turn (beside the program in a build folder, the shared
// folder of an installed program). Original needs none and leaves the
// translator empty; so does a translation that cannot be found, and the
// program then shows its original texts. True when a translation was loaded.
bool LoadTranslation(QTranslator& translator, Language language, const QStringList& folders);
