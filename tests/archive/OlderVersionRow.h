/*
 * Inserts a reading into a readings table laid out as an older archive version had it. It builds
 * the column list and one ? mark per value, binds the values in the same order and returns the
 * driver's error text. From version 2 on, the result column and its value are appended last to
 * both lists, so the two stay aligned.
 */
#pragma once

#include "archive/ArchivedReading.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// Writes a reading the way an archive of `version` stored it (the first
// version had no result column), into a database made at that version.
// Returns the database's error, empty when the row went in.
inline QString insertAsVersion(QSqlDatabase& db, const ArchivedReading& old, int version) {
    // The time is stored as milliseconds since the epoch and the origin as the text originText
    // gives.
    QVariantList values{old.uuid,
                        old.takenAtUtc.toMSecsSinceEpoch(),
                        old.station,
                        old.operatorName,
                        old.instrumentModel,
                        old.port,
                        old.documentPath,
                        old.documentId,
                        old.documentNo,
                        old.company,
                        old.department,
                        old.user,
                        old.productNo,
                        old.productName,
                        old.rowName,
                        *old.value20,
                        *old.value60,
                        *old.value85,
                        originText(old.origin)};
    QString columns = QStringLiteral(
        "uuid, taken_at_ms, station, operator_name, instrument_model, port, document_path,"
        " document_id, document_no, company, department, print_user, product_no,"
        " product_name, row_name, value_20, value_60, value_85, origin");
    if (version >= 2) {
        columns += QStringLiteral(", result");
        values << old.result;
    }
    QStringList marks;
    // There is one mark per bound value: 19 for version 1 and 20 once the result is added.
    marks.fill(QStringLiteral("?"), values.size());
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO readings (%1) VALUES (%2)")
                       .arg(columns, marks.join(QStringLiteral(", "))));
    for (const QVariant& v : values)
        insert.addBindValue(v);
    // An empty string means success, because only a failed exec returns text.
    return insert.exec() ? QString() : insert.lastError().text();
}
