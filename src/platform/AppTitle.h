#pragma once

#include <QString>

// The application's title: the main window's caption and the start of most
// message-box titles.
inline const QString AppTitle = QStringLiteral("Tavrin");

// The usual message-box title, "Tavrin - Prompt".
inline QString PromptTitle() {
    return AppTitle + QStringLiteral(" - Prompt");
}
