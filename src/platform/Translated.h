#pragma once

#include <QString>
#include <QStringList>

// Texts kept in constants and tables stay in their original wording where
// they are written, because tests, files and control names rely on it; they
// are marked there with QT_TRANSLATE_NOOP("Tavrin", "...") (lupdate reads the
// context only as a literal) so that the translation files know them. Translated() gives such a
// text in the language the user chose, at the moment it is shown; with no translation loaded it is
// the original.
inline constexpr char TextContext[] = "Tavrin";

QString Translated(const QString& original);

// A text joined from marked pieces and names (a status text: pieces, a port
// name, a model name), with each piece translated where it occurs; the rest
// is kept. The longest piece is taken where several would match.
QString TranslatedPieces(const QString& text, const QStringList& pieces);
