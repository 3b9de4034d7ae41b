#pragma once

#include <QString>

// The status-bar texts of the link, exactly as the user has always seen them
// (including the missing "T" at start-up and the full-width comma).
namespace LinkStatusTexts {
inline const QString Unknown = QStringLiteral("Unknown");
inline const QString UnknownChinese = QStringLiteral("未知");

inline const QString MessageOpenedAtStartUp =
    QStringLiteral("，the communication port was opened!");
inline const QString MessageOpenFailed = QStringLiteral(",open communication port failed!");
inline const QString MessageSettingsUnreadable =
    QStringLiteral(",open the communication port failed!");
inline const QString MessagePortIsOpen = QStringLiteral(",communication port is open!");
inline const QString MessageOpenFailure = QStringLiteral(",open communication port failure!");

inline const QString ModelLabelStartUp = QStringLiteral(" Instrument Model: ");
inline const QString ModelLabelSupervision = QStringLiteral("   Instrument Model: ");
inline const QString ModelLabelReply = QStringLiteral(" Instrument model: ");

inline const QString CurrentPortStartUp = QStringLiteral(" he current communication port is ");
inline const QString CurrentPort = QStringLiteral(" The current communication port is ");
inline const QString CurrentSetting =
    QStringLiteral(" The current setting of the communication port is ");
inline const QString PortRefused =
    QStringLiteral(" Ineffective communication port or communication port is occupied!");
} // namespace LinkStatusTexts
