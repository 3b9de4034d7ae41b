/*
 * Keeps named control limits in the control_limits table without ever updating a row. save appends
 * a row each time, and current picks for each name the row with the highest key, so the latest
 * save under a name stands for it. Columns fixes the order save binds in and current reads back
 * in.
 */
#include "archive/SavedLimits.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Twelve columns, matched by the twelve placeholders in save and by value indexes 0 to 11 in
// current.
const char* const Columns = "uuid, name, saved_at_ms, station, operator_name, angle, chart_kind,"
                            " subgroup_size, centre, spread_centre, readings, baseline";

// An empty text is stored as one: a null string would bind as NULL.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

namespace SavedLimitsStore {

bool save(QSqlDatabase& db, SqlDialect, const SavedLimits& limits, QString* problem) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO control_limits (%1) VALUES"
                                 " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(Columns)));
    query.addBindValue(limits.uuid);
    query.addBindValue(text(limits.name));
    query.addBindValue(limits.savedAtUtc.toMSecsSinceEpoch());
    query.addBindValue(text(limits.station));
    query.addBindValue(text(limits.operatorName));
    query.addBindValue(limits.angle);
    query.addBindValue(text(limits.chartKind));
    query.addBindValue(limits.subgroupSize);
    query.addBindValue(limits.centre);
    query.addBindValue(limits.spreadCentre);
    query.addBindValue(limits.readings);
    query.addBindValue(text(limits.baseline));
    if (query.exec())
        return true;
    *problem = query.lastError().text();
    return false;
}

std::optional<QList<SavedLimits>> current(QSqlDatabase& db, SqlDialect dialect, QString* problem) {
    // The newest save is the row with the highest key: id on PostgreSQL, seq on SQLite; the uuid
    // column is cast to text on PostgreSQL so that it reads back as a string.
    const QString key =
        dialect == SqlDialect::Postgres ? QStringLiteral("id") : QStringLiteral("seq");
    const QString uuid =
        dialect == SqlDialect::Postgres ? QStringLiteral("uuid::text") : QStringLiteral("uuid");
    // section(',', 1) drops "uuid" from Columns, leaving " name, saved_at_ms, ...", so the uuid
    // expression takes its place as column 0 and the indexes below still line up.
    QSqlQuery query(db);
    // Rows are read once, front to back, so the result need not be kept for scrolling back.
    query.setForwardOnly(true);
    // The newest save of each name.
    if (!query.exec(
            QStringLiteral("SELECT %1, %2 FROM control_limits c WHERE %3 ="
                           " (SELECT max(%3) FROM control_limits WHERE name = c.name)"
                           " ORDER BY name")
                .arg(uuid, QString::fromLatin1(Columns).section(QLatin1Char(','), 1), key))) {
        *problem = query.lastError().text();
        return std::nullopt;
    }
    QList<SavedLimits> list;
    while (query.next()) {
        SavedLimits l;
        l.uuid = query.value(0).toString();
        l.name = query.value(1).toString();
        // saved_at_ms holds milliseconds since the epoch; a NULL would read back as the epoch.
        l.savedAtUtc = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
        l.station = query.value(3).toString();
        l.operatorName = query.value(4).toString();
        l.angle = query.value(5).toInt();
        l.chartKind = query.value(6).toString();
        l.subgroupSize = query.value(7).toInt();
        l.centre = query.value(8).toDouble();
        l.spreadCentre = query.value(9).toDouble();
        l.readings = query.value(10).toInt();
        l.baseline = query.value(11).toString();
        list.append(l);
    }
    return list;
}

} // namespace SavedLimitsStore
