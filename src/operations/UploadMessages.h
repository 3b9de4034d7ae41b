#pragma once

#include <QString>

// What the upload tells the user, exactly as shown (six blanks each side).
namespace UploadMessages {
inline const QString Waiting = QStringLiteral("Uploading, please wait...");
inline const QString Failed = QStringLiteral("      Data upload failed!      ");
inline const QString NoData = QStringLiteral("      No data in the instrument!      ");
inline const QString Terminated = QStringLiteral("      Data upload is terminated!      ");
inline const QString Succeeded = QStringLiteral("      Data uploaded successfully!      ");
} // namespace UploadMessages
