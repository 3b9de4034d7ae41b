#pragma once

#include "documents/LanguagePreference.h"

#include <QString>

#include <array>

class QAction;
class QMenu;

// The "Language" submenu at the end of the Seting menu: "Original",
// "English" and "简体中文", checkable and exclusive, the current language
// checked. Each entry is named like the other menu entries, so it is found
// by the same fixed name in every language.
struct LanguageMenu {
    QMenu* Menu_Language = nullptr;
    QAction* Menu_LanguageOriginal = nullptr;
    QAction* Menu_LanguageEnglish = nullptr;
    QAction* Menu_LanguageChinese = nullptr;

    static LanguageMenu addTo(QMenu* setMenu, Language current);

    // A language's name as its entry shows it: each language in its own
    // words, whatever the current one.
    static QString ownName(Language language);

    // The entries with the language each one stands for.
    std::array<std::pair<QAction*, Language>, 3> entries() const;
};
