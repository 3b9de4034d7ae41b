/*
 * Turns a HistoryFilter into SQL and runs it against the readings and row_renames tables.
 * conditionOf maps each filled part of the filter to a fixed clause and appends its bound value in
 * the same order. select, count and summary each paste that one WHERE into their own statement and
 * bind its values before any of their own. The dialect decides between LIKE and ILIKE and which
 * column breaks ties in the ordering. Every failure leaves the driver's text in error_.
 */
#include "archive/HistoryQuery.h"

#include "archive/ReadingColumns.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// A LIKE pattern that finds `part` literally anywhere.
QString containing(QString part) {
    // Backslashes are doubled first, so the escapes added next are not escaped again. "50%_a\b"
    // becomes "50\%\_a\\b", and then the pattern "%50\%\_a\\b%", which the ESCAPE '\' clause reads
    // back literally.
    part.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    part.replace(QLatin1Char('%'), QLatin1String("\\%"));
    part.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + part + QLatin1Char('%');
}

// The WHERE clause of a filter and the values it binds, in order. Only
// fixed texts go into the clause.
struct Condition {
    // The two lists stay in step: each ? in clauses has one entry in values, in the same order.
    // The product clause holds two ?, so it adds two values.
    QStringList clauses;
    QVariantList values;

    // With no clauses this is empty, so the table name runs straight into ORDER BY or the end of
    // the statement. The leading space lets callers paste it right after "readings".
    QString where() const {
        return clauses.isEmpty()
                   ? QString()
                   : QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    }
    // Bind values are positional, so this must run before the caller adds its own values, such as
    // select's limit and offset.
    void bindTo(QSqlQuery& query) const {
        for (const QVariant& value : values)
            query.addBindValue(value);
    }
};

Condition conditionOf(const HistoryFilter& filter, SqlDialect dialect) {
    Condition c;
    // SQLite's LIKE ignores the case of ASCII letters; PostgreSQL needs ILIKE.
    const QString like =
        dialect == SqlDialect::Postgres ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    // The C++ '\\' puts one backslash into the SQL, the same escape character that containing()
    // writes.
    const QString likeEscaped = QStringLiteral("%1 ? ESCAPE '\\'").arg(like);
    // Both ends are compared as milliseconds since the epoch, so the QDateTime's time zone makes
    // no difference. The range is half-open: from is included and to is not.
    if (filter.from.isValid()) {
        c.clauses << QStringLiteral("taken_at_ms >= ?");
        c.values << filter.from.toMSecsSinceEpoch();
    }
    if (filter.to.isValid()) {
        c.clauses << QStringLiteral("taken_at_ms < ?");
        c.values << filter.to.toMSecsSinceEpoch();
    }
    if (!filter.product.isEmpty()) {
        // %1 appears twice, so both columns get the same operator, and the next line binds the
        // same pattern once for each.
        c.clauses << QStringLiteral("(product_no %1 OR product_name %1)").arg(likeEscaped);
        c.values << containing(filter.product) << containing(filter.product);
    }
    // Only the fixed clause texts here reach the statement; the filter's strings are bound. The
    // loop below appends a clause and its value together, so the order of this array is the order
    // of binding.
    const std::pair<const char*, const QString*> exact[] = {
        {"document_id = ?", &filter.documentId},
        {"document_path = ?", &filter.documentPath},
        {"station = ?", &filter.station},
        {"operator_name = ?", &filter.operatorName},
        {"instrument_model = ?", &filter.instrumentModel},
        {"result = ?", &filter.result},
    };
    for (const auto& [clause, value] : exact) {
        if (!value->isEmpty()) {
            c.clauses << QString::fromLatin1(clause);
            c.values << *value;
        }
    }
    // This clause takes no value, so values gains nothing.
    if (filter.withoutValidCheck)
        c.clauses << QStringLiteral("check_uuid IS NULL");
    return c;
}

} // namespace

// The list is cleared first, so on failure it is empty. Condition values are bound, then limit,
// then offset. For the third page of 100, limit is 100 and offset 200.
bool HistoryQuery::select(const HistoryFilter& filter, int limit, QList<ArchivedReading>* readings,
                          qint64 offset) {
    readings->clear();
    const Condition condition = conditionOf(filter, dialect_);
    // Readings taken in the same millisecond stay in the order they were added.
    const QString order =
        dialect_ == SqlDialect::Postgres ? QStringLiteral("id") : QStringLiteral("seq");
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM readings%2 ORDER BY taken_at_ms, %3 LIMIT ? OFFSET ?")
            .arg(ReadingColumns::readingList(), condition.where(), order));
    condition.bindTo(query);
    query.addBindValue(limit);
    query.addBindValue(offset);
    if (!query.exec()) {
        error_ = query.lastError().text();
        return false;
    }
    while (query.next())
        readings->append(ReadingColumns::readingAt(query, 0));
    return true;
}

// Uses the same WHERE as select without LIMIT, so it gives the total behind all pages.
qint64 HistoryQuery::count(const HistoryFilter& filter) {
    const Condition condition = conditionOf(filter, dialect_);
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT count(*) FROM readings%1").arg(condition.where()));
    condition.bindTo(query);
    if (!query.exec() || !query.next()) {
        error_ = query.lastError().text();
        return -1;
    }
    return query.value(0).toLongLong();
}

// The summary is reset first, so a failure leaves zeros. The single result row is read by
// position: 0 is the total and 1 the NG count. Each angle then takes five columns, 20° at 2–6, 60°
// at 7–11 and 85° at 12–16, and the advice figures follow at 17–20. The statement and the reads
// below must keep this order.
bool HistoryQuery::summary(const HistoryFilter& filter, HistorySummary* summary) {
    *summary = {};
    const Condition condition = conditionOf(filter, dialect_);
    QString columns = QStringLiteral("count(*), coalesce(sum(CASE WHEN result = 'NG' THEN 1"
                                     " ELSE 0 END), 0)");
    for (const char* value : {"value_20", "value_60", "value_85"})
        columns += QStringLiteral(", count(%1), coalesce(sum(%1), 0), coalesce(sum(%1 * %1), 0),"
                                  " min(%1), max(%1)")
                       .arg(QLatin1String(value));
    // A CASE without ELSE yields NULL, which sum skips, so only rows that meet the condition add
    // their 60° value, and rows with no 60° value add nothing.
    columns += QStringLiteral(
        ", coalesce(sum(CASE WHEN value_20 IS NOT NULL AND value_60 IS NOT NULL"
        " AND value_85 IS NOT NULL THEN 1 ELSE 0 END), 0),"
        " coalesce(sum(CASE WHEN value_20 IS NOT NULL AND value_85 IS NOT NULL"
        " THEN value_60 END), 0),"
        " coalesce(sum(CASE WHEN value_60 IS NOT NULL AND value_20 IS NULL AND value_85 IS NULL"
        " THEN 1 ELSE 0 END), 0),"
        " coalesce(sum(CASE WHEN value_20 IS NULL AND value_85 IS NULL THEN value_60 END), 0)");
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT %1 FROM readings%2").arg(columns, condition.where()));
    condition.bindTo(query);
    if (!query.exec() || !query.next()) {
        error_ = query.lastError().text();
        return false;
    }
    summary->readings = query.value(0).toLongLong();
    summary->ng = query.value(1).toLongLong();
    int column = 2;
    // The angles array is read in the same 20, 60, 85 order that the loop above builds. min and
    // max are NULL when no row has a value, which reads as 0.0, so n shows whether they mean
    // anything.
    for (HistorySummary::Angle& angle : summary->angles) {
        angle.n = query.value(column++).toLongLong();
        angle.sum = query.value(column++).toDouble();
        angle.sumOfSquares = query.value(column++).toDouble();
        angle.min = query.value(column++).toDouble();
        angle.max = query.value(column++).toDouble();
    }
    summary->threeAngleReadings = query.value(column++).toLongLong();
    summary->threeAngleSum60 = query.value(column++).toDouble();
    summary->sixtyOnlyReadings = query.value(column++).toLongLong();
    summary->sixtyOnlySum60 = query.value(column++).toDouble();
    return true;
}

// Ties on renamed_at_ms fall back to the insertion column (id on PostgreSQL, seq on SQLite), so
// renames made in the same millisecond come back in the order they were stored.
bool HistoryQuery::renamesOf(const QString& documentId, QList<RowRenameEvent>* renames) {
    renames->clear();
    const QString order =
        dialect_ == SqlDialect::Postgres ? QStringLiteral("id") : QStringLiteral("seq");
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM row_renames WHERE document_id = ?"
                                 " ORDER BY renamed_at_ms, %2")
                      .arg(ReadingColumns::renameList(), order));
    query.addBindValue(documentId);
    if (!query.exec()) {
        error_ = query.lastError().text();
        return false;
    }
    while (query.next())
        renames->append(ReadingColumns::renameAt(query, 0));
    return true;
}
