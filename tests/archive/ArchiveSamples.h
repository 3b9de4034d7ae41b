/*
 * Builds a test reading with every field filled: the text fields are fixed, while the time, row
 * name, values, result and origin follow from n, so a series of calls gives distinct rows that can
 * be predicted.
 */
#pragma once

#include "archive/ArchivedReading.h"

#include <QDateTime>
#include <QString>

// A reading with every field filled and the values varying with `n`.
inline ArchivedReading sampleReading(int n, const QString& station = QStringLiteral("qc-1")) {
    ArchivedReading r;
    r.uuid = newArchiveUuid();
    r.takenAtUtc =
        QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).addMSecs(qint64(n) * 60000 + 123);
    r.station = station;
    r.operatorName = QStringLiteral("alice");
    r.instrumentModel = QStringLiteral("VK300");
    r.port = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    r.documentPath = QStringLiteral("/home/alice/panels.vk");
    r.documentId = QStringLiteral("7b0e2c4e-6a55-4d0c-9a59-2f7d1c0f1a11");
    r.documentNo = QStringLiteral("QC-7");
    r.company = QStringLiteral("Acme Coatings");
    r.department = QStringLiteral("Paint line 2");
    r.user = QStringLiteral("Alice");
    r.productNo = QStringLiteral("PX-2231");
    r.productName = QStringLiteral("Gloss panel");
    // The name is zero-padded to three digits from n + 1, so n = 12 gives S013.
    r.rowName = QStringLiteral("S%1").arg(n + 1, 3, 10, QLatin1Char('0'));
    // With n = 12 this gives 80.2, a 60° value (12 is not a multiple of 7), an OK result (12 is
    // not a multiple of 5) and the Uploaded origin (12 is a multiple of 3).
    r.value20 = 80.0 + (n % 10) / 10.0;
    if (n % 7 != 0)
        r.value60 = 90.5;
    r.value85 = 99.9;
    r.result = n % 5 == 0 ? QStringLiteral("NG") : QStringLiteral("OK");
    r.origin = n % 3 == 0 ? ReadingOrigin::Uploaded : ReadingOrigin::Measured;
    return r;
}
