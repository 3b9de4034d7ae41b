#pragma once

#include <QString>

class Prompter;
class ToolsForm;

// Texts and checks that every instrument operation shares.
namespace OperationPrompts {

inline const QString PortNotOpen =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Communication port is not open!"));
// The title of the outcome of measuring, calibration and zero correction:
// fixed in the original texts, not built from the application's title; a
// translation names the program as every other title does.
inline const QString GlossPromptTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Gloss - Prompt"));

// True when the port is open; otherwise tells the user and returns false.
// Every instrument command asks this before it sends anything.
bool CheckPortOpen(const ToolsForm& tools, Prompter& prompter);

} // namespace OperationPrompts
