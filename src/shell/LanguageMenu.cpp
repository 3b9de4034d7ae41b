/*
 * Builds the exclusive Language submenu with one checkable action per language and returns the
 * action pointers by value. entries pairs each action with its language; addTo uses it to check
 * the current language, and callers walk it to bind handlers.
 */
#include "shell/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace {
QAction* addChoice(QMenu* menu, QActionGroup* group, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    group->addAction(action);
    return action;
}
} // namespace

LanguageMenu LanguageMenu::addTo(QMenu* setMenu, Language current) {
    LanguageMenu m;
    m.Menu_Language = setMenu->addMenu(QCoreApplication::translate("LanguageMenu", "Language(L)"));
    m.Menu_Language->setObjectName(QStringLiteral("Menu_Language"));
    // The submenu and its menu action get the same object name, so a lookup by name finds the
    // entry either way.
    m.Menu_Language->menuAction()->setObjectName(QStringLiteral("Menu_Language"));
    auto* group = new QActionGroup(m.Menu_Language);
    group->setExclusive(true);
    m.Menu_LanguageOriginal =
        addChoice(m.Menu_Language, group, "Menu_LanguageOriginal", ownName(Language::Original));
    m.Menu_LanguageEnglish =
        addChoice(m.Menu_Language, group, "Menu_LanguageEnglish", ownName(Language::English));
    m.Menu_LanguageChinese = addChoice(m.Menu_Language, group, "Menu_LanguageChinese",
                                       ownName(Language::SimplifiedChinese));
    // Exactly one entry is checked, the one equal to current; the exclusive group keeps it that
    // way when the user picks another.
    for (const auto& [action, language] : m.entries())
        action->setChecked(language == current);
    return m;
}

QString LanguageMenu::ownName(Language language) {
    switch (language) {
    case Language::English:
        return QStringLiteral("English");
    case Language::SimplifiedChinese:
        // English and Chinese names are fixed strings; only "Original" goes through translate,
        // since it has no language of its own.
        return QStringLiteral("简体中文");
    case Language::Original:
        break;
    }
    return QCoreApplication::translate("LanguageMenu", "Original");
}

std::array<std::pair<QAction*, Language>, 3> LanguageMenu::entries() const {
    return {{{Menu_LanguageOriginal, Language::Original},
             {Menu_LanguageEnglish, Language::English},
             {Menu_LanguageChinese, Language::SimplifiedChinese}}};
}
