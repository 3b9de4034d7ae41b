#include "archive/FilterStatistics.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <algorithm>

namespace {

// A column with more values than this picks few readings whichever value
// is asked for; counting on would only cost time.
constexpr qint64 DistinctCap = 20000;

struct IndexFigures {
    QString index;
    QString leadingColumn;
    int columns = 0;
    bool unique = false;
};

QList<IndexFigures> indexesOf(QSqlDatabase& db, const QString& table) {
    QList<IndexFigures> indexes;
    QSqlQuery list(db);
    list.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"));
    list.addBindValue(table);
    if (!list.exec())
        return {};
    while (list.next())
        indexes.append({list.value(0).toString(), {}, 0, list.value(1).toBool()});
    for (IndexFigures& index : indexes) {
        QSqlQuery info(db);
        info.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        info.addBindValue(index.index);
        if (!info.exec())
            return {};
        while (info.next()) {
            if (index.columns++ == 0)
                index.leadingColumn = info.value(0).toString();
        }
    }
    return indexes;
}

// Names come from SQLite's own catalogue, never from outside; quoted all
// the same.
QString quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The distinct values of an indexed column, by stepping from each value to
// the next through the index (NULLs, which no filter matches, left out).
qint64 distinctValues(QSqlDatabase& db, const QString& table, const QString& column) {
    const QString c = quoted(column);
    const QString t = quoted(table);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("WITH RECURSIVE v(x) AS (SELECT min(%1) FROM %2"
                                 " UNION ALL SELECT (SELECT min(%1) FROM %2 WHERE %1 > v.x)"
                                 " FROM v WHERE v.x IS NOT NULL LIMIT ?)"
                                 " SELECT count(x) FROM v")
                      .arg(c, t));
    query.addBindValue(DistinctCap + 1);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// sqlite_stat1's form: the rows, then the rows an equal value of the first
// k columns picks on average. The indexes lead with the filtered column
// and go on with the time, nearly unique.
QString statOf(qint64 rows, qint64 distinct, const IndexFigures& index) {
    QStringList figures{QString::number(rows)};
    const qint64 first = index.unique || distinct > DistinctCap
                             ? 1
                             : std::max<qint64>(1, rows / std::max<qint64>(1, distinct));
    figures << QString::number(first);
    for (int column = 1; column < index.columns; ++column)
        figures << QStringLiteral("1");
    return figures.join(QLatin1Char(' '));
}

bool exec(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    return query.exec(statement);
}

} // namespace

namespace FilterStatistics {

bool refresh(QSqlDatabase& db) {
    const QString table = QStringLiteral("readings");
    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM readings")) || !count.next())
        return false;
    const qint64 rows = count.value(0).toLongLong();
    const QList<IndexFigures> indexes = indexesOf(db, table);
    QList<std::pair<QString, QString>> stats;
    for (const IndexFigures& index : indexes) {
        const qint64 distinct =
            index.unique ? rows : distinctValues(db, table, index.leadingColumn);
        if (distinct < 0)
            return false;
        stats.append({index.index, statOf(rows, distinct, index)});
    }

    // The sampled ANALYZE makes sqlite_stat1 and covers the small tables.
    if (!exec(db, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool ok = exec(db, QStringLiteral("PRAGMA analysis_limit = 400")) &&
              exec(db, QStringLiteral("ANALYZE main"));
    if (ok && rows > 0) {
        QSqlQuery drop(db);
        drop.prepare(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = ?"));
        drop.addBindValue(table);
        ok = drop.exec();
        for (const auto& [index, stat] : stats) {
            QSqlQuery insert(db);
            insert.prepare(
                QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"));
            insert.addBindValue(table);
            insert.addBindValue(index);
            insert.addBindValue(stat);
            ok = ok && insert.exec();
        }
    }
    if (!ok) {
        exec(db, QStringLiteral("ROLLBACK"));
        return false;
    }
    // The planner reads sqlite_stat1 again when asked to analyse the schema.
    return exec(db, QStringLiteral("COMMIT")) && exec(db, QStringLiteral("ANALYZE sqlite_schema"));
}

} // namespace FilterStatistics
