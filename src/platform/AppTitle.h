#pragma once

#include <QCoreApplication>
#include <QString>

// The application's title: the main window's caption and the start of most
// message-box titles.
inline const QString AppTitle = QStringLiteral("Tavrin");

// The usual message-box title, "Tavrin - Prompt" (the program's name is
// never translated).
inline QString PromptTitle() {
    return AppTitle + QCoreApplication::translate("Tavrin", " - Prompt");
}
