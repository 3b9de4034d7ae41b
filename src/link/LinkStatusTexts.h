/*
 * Holds every fixed piece of the link's status text as one shared inline QString.
 * QT_TRANSLATE_NOOP leaves each text unchanged and only marks it for translation in the "Tavrin"
 * context. composeLinkStatus joins the pieces with port and model names, and AllPieces gathers all
 * fourteen of them.
 */
#pragma once

#include <QString>
#include <QStringList>

// The status-bar texts of the link, exactly as the user has always seen them
// (including the missing "T" at start-up and the full-width comma). They are
// joined with port and model names into one status text; the status bar
// translates them piece by piece (TranslatedPieces with AllPieces).
namespace LinkStatusTexts {
// These two are model names shown when no reply has named the instrument. LinkSupervision sets
// Unknown at start-up and on supervision failures, and UnknownChinese when the port dialog closes
// without an open port.
inline const QString Unknown = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Unknown"));
inline const QString UnknownChinese = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "未知"));

// These are the phrases that follow the port name. LinkSupervision stores whichever one applies in
// linkMessage_, and later supervision lines repeat it. So the moment that set a phrase stays
// visible until another event replaces it.
inline const QString MessageOpenedAtStartUp =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "，the communication port was opened!"));
inline const QString MessageOpenFailed =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", ",open communication port failed!"));
inline const QString MessageSettingsUnreadable =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", ",open the communication port failed!"));
inline const QString MessagePortIsOpen =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", ",communication port is open!"));
inline const QString MessageOpenFailure =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", ",open communication port failure!"));

// The three model labels differ only in leading spaces or in capitalisation. The start-up lines
// use the first, the supervision lines the second, and the reply and dialog-closed lines the
// third.
inline const QString ModelLabelStartUp =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", " Instrument Model: "));
inline const QString ModelLabelSupervision =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "   Instrument Model: "));
inline const QString ModelLabelReply =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", " Instrument model: "));

// These are the openings of the status text. The start-up prefix is used by StartUpOpened and
// StartUpSettingsUnreadable, but not by StartUpNotOpened.
inline const QString CurrentPortStartUp =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", " he current communication port is "));
inline const QString CurrentPort =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", " The current communication port is "));
inline const QString CurrentSetting = QStringLiteral(
    QT_TRANSLATE_NOOP("Tavrin", " The current setting of the communication port is "));
inline const QString PortRefused = QStringLiteral(QT_TRANSLATE_NOOP(
    "Tavrin", " Ineffective communication port or communication port is occupied!"));

// Lists the fourteen pieces above in declaration order. A piece added above and left out here is
// not covered by the piece-by-piece translation.
inline const QStringList AllPieces = {Unknown,
                                      UnknownChinese,
                                      MessageOpenedAtStartUp,
                                      MessageOpenFailed,
                                      MessageSettingsUnreadable,
                                      MessagePortIsOpen,
                                      MessageOpenFailure,
                                      ModelLabelStartUp,
                                      ModelLabelSupervision,
                                      ModelLabelReply,
                                      CurrentPortStartUp,
                                      CurrentPort,
                                      CurrentSetting,
                                      PortRefused};
} // namespace LinkStatusTexts
