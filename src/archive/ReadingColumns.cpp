/*
 * Maps readings and rename events to their table columns, for SQLite on the PC and PostgreSQL on
 * the server alike. The two name lists fix the column order once: the select lists, the INSERT
 * statements, bind() and readingAt()/renameAt() all walk the fields in that same order. Adding a
 * column therefore means changing the list, the binder and the reader together. Texts are bound as
 * non-null, missing values and empty results or check ids as typed NULLs, and uuids are read back
 * as text whichever driver returned them.
 */
#include "archive/ReadingColumns.h"

#include <QMetaType>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace {

// Twenty-one names; bind() adds exactly one value per name in this order (uuid, time, thirteen
// texts, three values, result, origin, check uuid) and readingAt() reads them back the same way.
const QStringList ReadingNames = {
    QStringLiteral("uuid"),
    QStringLiteral("taken_at_ms"),
    QStringLiteral("station"),
    QStringLiteral("operator_name"),
    QStringLiteral("instrument_model"),
    QStringLiteral("port"),
    QStringLiteral("document_path"),
    QStringLiteral("document_id"),
    QStringLiteral("document_no"),
    QStringLiteral("company"),
    QStringLiteral("department"),
    QStringLiteral("print_user"),
    QStringLiteral("product_no"),
    QStringLiteral("product_name"),
    QStringLiteral("row_name"),
    QStringLiteral("value_20"),
    QStringLiteral("value_60"),
    QStringLiteral("value_85"),
    QStringLiteral("result"),
    QStringLiteral("origin"),
    QStringLiteral("check_uuid"),
};

const QStringList RenameNames = {
    QStringLiteral("uuid"),        QStringLiteral("renamed_at_ms"), QStringLiteral("station"),
    QStringLiteral("document_id"), QStringLiteral("old_name"),      QStringLiteral("new_name"),
};

// With three columns this gives "INSERT INTO t (a, b, c) VALUES (?, ?, ?)"; only the Postgres
// dialect gets the ON CONFLICT clause, SQLite gets the plain insert.
QString insert(const QString& table, const QStringList& columns, SqlDialect dialect) {
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (dialect == SqlDialect::Postgres)
        sql += QStringLiteral(" ON CONFLICT (uuid) DO NOTHING");
    return sql;
}

QVariant optionalValue(const std::optional<double>& value) {
    // An empty optional becomes a null QVariant typed as double, so the driver binds a NULL of a
    // numeric type.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> optionalAt(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Never a null text for a NOT NULL column: an empty QString may be null.
QVariant textValue(const QString& text) {
    // QString(QLatin1String("")) is empty but not null, so it binds as empty text.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// The server returns a uuid column as QUuid, the PC as text.
QString uuidAt(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    if (value.isNull())
        return QString();
    // The QUuid is turned into text without braces, the same form the PC stores.
    if (value.typeId() == QMetaType::QUuid)
        return value.toUuid().toString(QUuid::WithoutBraces);
    return value.toString();
}

QDateTime utcAt(const QSqlQuery& query, int column) {
    // The column holds milliseconds since the epoch; a NULL converts to 0, that is, the epoch
    // itself.
    return QDateTime::fromMSecsSinceEpoch(query.value(column).toLongLong(), Qt::UTC);
}

} // namespace

namespace ReadingColumns {

QString readingList() {
    return ReadingNames.join(QStringLiteral(", "));
}

QString renameList() {
    return RenameNames.join(QStringLiteral(", "));
}

QString insertReading(SqlDialect dialect) {
    return insert(QStringLiteral("readings"), ReadingNames, dialect);
}

QString insertRename(SqlDialect dialect) {
    return insert(QStringLiteral("row_renames"), RenameNames, dialect);
}

void bind(QSqlQuery& query, const ArchivedReading& r) {
    query.addBindValue(r.uuid);
    query.addBindValue(r.takenAtUtc.toMSecsSinceEpoch());
    for (const QString* text : {&r.station, &r.operatorName, &r.instrumentModel, &r.port,
                                &r.documentPath, &r.documentId, &r.documentNo, &r.company,
                                &r.department, &r.user, &r.productNo, &r.productName, &r.rowName})
        query.addBindValue(textValue(*text));
    query.addBindValue(optionalValue(r.value20));
    query.addBindValue(optionalValue(r.value60));
    query.addBindValue(optionalValue(r.value85));
    // An empty result, like an empty check uuid below, is bound as a NULL string rather than as
    // empty text.
    query.addBindValue(r.result.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                          : QVariant(r.result));
    query.addBindValue(originText(r.origin));
    query.addBindValue(r.checkUuid.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(r.checkUuid));
}

void bind(QSqlQuery& query, const RowRenameEvent& e) {
    query.addBindValue(e.uuid);
    query.addBindValue(e.renamedAtUtc.toMSecsSinceEpoch());
    for (const QString* text : {&e.station, &e.documentId, &e.oldName, &e.newName})
        query.addBindValue(textValue(*text));
}

// `first` is the column of uuid, e.g. 1 when a query selects seq in column 0 ahead of
// readingList().
ArchivedReading readingAt(const QSqlQuery& query, int first) {
    ArchivedReading r;
    int column = first;
    r.uuid = uuidAt(query, column++);
    r.takenAtUtc = utcAt(query, column++);
    for (QString* text : {&r.station, &r.operatorName, &r.instrumentModel, &r.port, &r.documentPath,
                          &r.documentId, &r.documentNo, &r.company, &r.department, &r.user,
                          &r.productNo, &r.productName, &r.rowName})
        *text = query.value(column++).toString();
    r.value20 = optionalAt(query, column++);
    r.value60 = optionalAt(query, column++);
    r.value85 = optionalAt(query, column++);
    r.result = query.value(column++).toString();
    // Origin text that originFromText does not recognise, or a NULL, reads back as Measured.
    r.origin = originFromText(query.value(column++).toString()).value_or(ReadingOrigin::Measured);
    // A NULL check_uuid reads back as an empty string, the same value bind() turned into NULL.
    r.checkUuid = uuidAt(query, column++);
    return r;
}

RowRenameEvent renameAt(const QSqlQuery& query, int first) {
    RowRenameEvent e;
    int column = first;
    e.uuid = uuidAt(query, column++);
    e.renamedAtUtc = utcAt(query, column++);
    for (QString* text : {&e.station, &e.documentId, &e.oldName, &e.newName})
        *text = query.value(column++).toString();
    return e;
}

} // namespace ReadingColumns
