/*
 * Looks up translations in the shared context, both for whole texts and for texts assembled from
 * known pieces.
 */
#include "platform/Translated.h"

#include <QCoreApplication>

QString Translated(const QString& original) {
    // Translations are looked up by the UTF-8 bytes of the original.
    return QCoreApplication::translate(TextContext, original.toUtf8().constData());
}

QString TranslatedPieces(const QString& text, const QStringList& pieces) {
    QString result;
    qsizetype at = 0;
    // The scan is greedy and runs left to right. With pieces "Port" and "Port open", the text
    // "Port open: ttyS0" gives the translation of "Port open", and then ": ttyS0" is copied
    // character by character. Empty pieces are skipped, so every step advances.
    while (at < text.size()) {
        const QString* found = nullptr;
        for (const QString& piece : pieces)
            if (!piece.isEmpty() && (!found || piece.size() > found->size()) &&
                QStringView(text).mid(at).startsWith(piece))
                found = &piece;
        if (found) {
            result += Translated(*found);
            at += found->size();
        } else {
            result += text[at];
            ++at;
        }
    }
    return result;
}
