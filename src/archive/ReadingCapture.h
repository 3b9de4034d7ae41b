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

    // The station and operator of this PC, a fresh document id, untitled.
    static ReadingContext ofThisPc();
    // A new document: the table was cleared or a file opened (`path`
    // empty: untitled); the readings after it belong to a new document id.
    void startDocument(const QString& path);
};

// The row as the table shows it after the intake: its name, the three
// value cells ("95.3", or "-" for no value) and the result cell ("OK",
// "NG", or empty when not evaluated).
struct TakenRow {
    QString name;
    std::array<QString, 3> valueTexts; // 20°, 60°, 85°
    QString result;
};

// A value cell's number; nothing for "-", an empty cell or any other text.
std::optional<double> valueOfCell(const QString& text);

// The reading to archive: a fresh uuid, the moment of arrival in UTC (to the
// millisecond), the context, the print information at this moment and the
// row.
ArchivedReading captureReading(const ReadingContext& context, const PrintInfo& printInfo,
                               const TakenRow& row, ReadingOrigin origin, const QDateTime& arrived);

// The event for a row renamed in the table.
RowRenameEvent captureRename(const ReadingContext& context, const QString& oldName,
                             const QString& newName, const QDateTime& when);
