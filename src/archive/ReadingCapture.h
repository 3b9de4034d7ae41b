#pragma once

#include "archive/ArchivedReading.h"

#include <QDateTime>
#include <QString>

#include <array>

struct PrintInfo;

// What the program knows around a reading when it takes one into the
// table: everything an archived reading holds apart from the row itself.
// The owner of the table keeps one and changes it as the document, the port
// or the instrument changes.
struct ReadingContext {
    QString station;      // stationName() unless a test sets another
    QString operatorName; // operatorLoginName()
    QString instrumentModel;
    QString port;
    QString documentPath; // empty: "Untitled"
    QString documentId;   // newArchiveUuid() when the table is cleared or a file opened
    QString checkUuid;    // the instrument's valid passing check; empty: none

    // The station and operator of this PC, a fresh document id, untitled.
    static ReadingContext ofThisPc();
    // A new document: the table was cleared or a file opened (`path`
    // empty: untitled); the readings after it belong to a new document id.
    void startDocument(const QString& path);
};

// The reading to archive: a fresh uuid, the reading's moment of arrival in
// UTC (to the millisecond), values, origin and model (the context's model when
// the reading names none), the context, the print information at this moment,
// the row's name and its result ("OK", "NG", or empty when not evaluated).
ArchivedReading captureReading(const ReadingContext& context, const PrintInfo& printInfo,
                               const QString& rowName, const TakenReading& taken,
                               const QString& result);

// The event for a row renamed in the table.
RowRenameEvent captureRename(const ReadingContext& context, const QString& oldName,
                             const QString& newName, const QDateTime& when);
