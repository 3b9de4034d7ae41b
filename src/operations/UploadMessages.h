#pragma once

#include <QString>

// What the upload tells the user, exactly as shown (six blanks each side).
namespace UploadMessages {
inline const QString Waiting =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Uploading, please wait..."));
inline const QString Failed =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "      Data upload failed!      "));
inline const QString NoData =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "      No data in the instrument!      "));
inline const QString Terminated =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "      Data upload is terminated!      "));
inline const QString Succeeded =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "      Data uploaded successfully!      "));
} // namespace UploadMessages
