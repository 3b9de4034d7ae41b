/*
 * Reads and writes the check register's tables (check standards, instrument checks and instrument
 * events) through one QSqlDatabase in either SQL dialect. Each public method clears error_ first.
 * A failed statement stores the driver's message through fail(), and the method returns false or
 * nothing. Values are bound by position, so every bind order must follow the column lists below.
 * Readings are stored as text in readingsText's format and parsed back by readingsFromText.
 * checkAt rebuilds a check from a row selected with CheckColumns.
 */
#include "checks/CheckRegister.h"

#include "archive/ArchivedReading.h"

#include <QMetaType>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace {

// standards() reads these by position: serial_no is 1, gu_20 to gu_85 are 3 to 5, and
// allowed_deviation is 9.
const QString StandardColumns =
    QStringLiteral("uuid, serial_no, description, gu_20, gu_60, gu_85, uncertainty, issued_on,"
                   " expires_on, allowed_deviation");
// checkAt reads these by position: certified angles at 7 to 9, readings at 12, means at 13 to 15
// and passed at 16. That makes 17 columns, matching marks(17).
const QString CheckColumns = QStringLiteral(
    "uuid, checked_at_ms, station, operator_name, instrument_model, standard_uuid,"
    " standard_serial, certified_20, certified_60, certified_85, allowed_deviation, expires_on,"
    " readings, mean_20, mean_60, mean_85, passed");
// Eight columns, bound in this order by record(InstrumentEvent) and read by position in events().
const QString EventColumns = QStringLiteral("uuid, happened_at_ms, station, operator_name,"
                                            " instrument_model, kind, succeeded, detail");

QVariant optionalValue(const std::optional<double>& value) {
    // A missing value is bound as a null typed as double, so the column receives NULL.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> optionalAt(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    // NULL comes back as nullopt and anything else as a double, so a missing certified angle or
    // mean survives the round trip.
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QVariant textValue(const QString& text) {
    // A null QString is bound as an empty string, so text columns get an empty string rather than
    // NULL.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

QString uuidAt(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    // A value typed as QUuid is written without braces; any other value is taken as text.
    if (value.typeId() == QMetaType::QUuid)
        return value.toUuid().toString(QUuid::WithoutBraces);
    return value.toString();
}

QString dayText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

// One placeholder per column; marks(3) gives "?, ?, ?".
QString marks(int count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

InstrumentCheck checkAt(const QSqlQuery& q) {
    InstrumentCheck c;
    c.uuid = uuidAt(q, 0);
    // Times are stored as milliseconds since the epoch and read back as UTC.
    c.checkedAtUtc = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
    c.station = q.value(2).toString();
    c.operatorName = q.value(3).toString();
    c.instrumentModel = q.value(4).toString();
    c.standard.uuid = uuidAt(q, 5);
    c.standard.serialNo = q.value(6).toString();
    for (int angle = 0; angle < 3; ++angle)
        c.standard.certified[angle] = optionalAt(q, 7 + angle);
    c.standard.allowedDeviation = q.value(10).toDouble();
    c.standard.expiresOn = QDate::fromString(q.value(11).toString(), Qt::ISODate);
    c.readings = readingsFromText(q.value(12).toString());
    for (int angle = 0; angle < 3; ++angle)
        c.means[angle] = optionalAt(q, 13 + angle);
    // passed is stored as 1 or 0, and anything other than 1 reads as failed.
    c.passed = q.value(16).toInt() == 1;
    return c;
}

} // namespace

// One line per reading with its values in angle order, separated by spaces, and a dash for a
// missing angle: {45.2, none, 88.0} becomes "45.2 - 88.0".
QString readingsText(const QList<CheckReading>& readings) {
    QStringList lines;
    for (const CheckReading& reading : readings) {
        QStringList values;
        for (const auto& value : reading)
            values << (value ? QString::number(*value, 'f', 1) : QStringLiteral("-"));
        lines << values.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QList<CheckReading> readingsFromText(const QString& text) {
    QList<CheckReading> readings;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList values = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        CheckReading reading;
        for (int angle = 0; angle < 3 && angle < values.size(); ++angle) {
            bool ok = false;
            const double value = values[angle].toDouble(&ok);
            if (ok)
                reading[angle] = value;
        }
        readings << reading;
    }
    return readings;
}

CheckRegister::CheckRegister(QSqlDatabase& db, SqlDialect dialect) : db_(db), dialect_(dialect) {}

bool CheckRegister::fail(const QString& why) {
    error_ = why;
    return false;
}

std::optional<QList<CheckStandard>> CheckRegister::standards() {
    error_.clear();
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("SELECT %1 FROM check_standards ORDER BY serial_no")
                    .arg(StandardColumns))) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    QList<CheckStandard> list;
    while (q.next()) {
        CheckStandard s;
        s.uuid = uuidAt(q, 0);
        s.serialNo = q.value(1).toString();
        s.description = q.value(2).toString();
        for (int angle = 0; angle < 3; ++angle)
            s.certified[angle] = optionalAt(q, 3 + angle);
        s.uncertainty = q.value(6).toDouble();
        s.issuedOn = QDate::fromString(q.value(7).toString(), Qt::ISODate);
        s.expiresOn = QDate::fromString(q.value(8).toString(), Qt::ISODate);
        s.allowedDeviation = q.value(9).toDouble();
        list << s;
    }
    return list;
}

bool CheckRegister::save(CheckStandard& standard, const QString& changedBy,
                         const QDateTime& nowUtc) {
    error_.clear();
    // An empty uuid means a new standard, which gets a fresh uuid and an INSERT; otherwise the row
    // with that uuid is updated.
    const bool adding = standard.uuid.isEmpty();
    const QString uuid = adding ? newArchiveUuid() : standard.uuid;
    QSqlQuery q(db_);
    // The INSERT takes the ten standard columns plus changed_at_ms and changed_by, twelve in all.
    // The UPDATE sets the same columns except uuid, which ends up in its WHERE.
    if (adding)
        q.prepare(QStringLiteral("INSERT INTO check_standards (%1, changed_at_ms, changed_by)"
                                 " VALUES (%2)")
                      .arg(StandardColumns, marks(12)));
    else
        q.prepare(QStringLiteral(
            "UPDATE check_standards SET serial_no = ?, description = ?, gu_20 = ?, gu_60 = ?,"
            " gu_85 = ?, uncertainty = ?, issued_on = ?, expires_on = ?, allowed_deviation = ?,"
            " changed_at_ms = ?, changed_by = ? WHERE uuid = ?"));
    // The uuid is bound first for the INSERT and last for the UPDATE, with the shared values in
    // between.
    if (adding)
        q.addBindValue(uuid);
    q.addBindValue(textValue(standard.serialNo));
    q.addBindValue(textValue(standard.description));
    for (const auto& value : standard.certified)
        q.addBindValue(optionalValue(value));
    q.addBindValue(standard.uncertainty);
    q.addBindValue(dayText(standard.issuedOn));
    q.addBindValue(dayText(standard.expiresOn));
    q.addBindValue(standard.allowedDeviation);
    q.addBindValue(nowUtc.toMSecsSinceEpoch());
    q.addBindValue(textValue(changedBy));
    if (!adding)
        q.addBindValue(uuid);
    if (!q.exec())
        return fail(q.lastError().text());
    // An UPDATE that matches no row still succeeds, so only the row count reveals an unknown uuid.
    if (!adding && q.numRowsAffected() != 1)
        return fail(QStringLiteral("no standard %1").arg(uuid));
    // The uuid is written back only after success, so a failed add leaves the caller's standard
    // still new.
    standard.uuid = uuid;
    return true;
}

bool CheckRegister::record(const InstrumentCheck& c) {
    error_.clear();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO instrument_checks (%1) VALUES (%2)")
                  .arg(CheckColumns, marks(17)));
    // The binds follow CheckColumns position by position. The certificate's values are copied into
    // the check's row, so the row keeps the standard as it was when the check was made.
    q.addBindValue(c.uuid);
    q.addBindValue(c.checkedAtUtc.toMSecsSinceEpoch());
    q.addBindValue(textValue(c.station));
    q.addBindValue(textValue(c.operatorName));
    q.addBindValue(textValue(c.instrumentModel));
    q.addBindValue(c.standard.uuid);
    q.addBindValue(textValue(c.standard.serialNo));
    for (const auto& value : c.standard.certified)
        q.addBindValue(optionalValue(value));
    q.addBindValue(c.standard.allowedDeviation);
    q.addBindValue(dayText(c.standard.expiresOn));
    q.addBindValue(textValue(readingsText(c.readings)));
    for (const auto& value : c.means)
        q.addBindValue(optionalValue(value));
    q.addBindValue(c.passed ? 1 : 0);
    // fail() returns false, so this is true only when the insert ran.
    return q.exec() || fail(q.lastError().text());
}

bool CheckRegister::record(const InstrumentEvent& e) {
    error_.clear();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO instrument_events (%1) VALUES (%2)")
                  .arg(EventColumns, marks(8)));
    q.addBindValue(e.uuid);
    q.addBindValue(e.happenedAtUtc.toMSecsSinceEpoch());
    q.addBindValue(textValue(e.station));
    q.addBindValue(textValue(e.operatorName));
    q.addBindValue(textValue(e.instrumentModel));
    q.addBindValue(textValue(e.kind));
    q.addBindValue(e.succeeded ? 1 : 0);
    q.addBindValue(textValue(e.detail));
    return q.exec() || fail(q.lastError().text());
}

std::optional<QList<InstrumentCheck>> CheckRegister::checks(const CheckFilter& filter) {
    error_.clear();
    QStringList where;
    QVariantList values;
    // Each filter that is set adds one condition and one value, in matching order. Unset filters
    // add nothing, and with none set every check is returned.
    if (filter.fromUtc.isValid()) {
        where << QStringLiteral("checked_at_ms >= ?");
        values << filter.fromUtc.toMSecsSinceEpoch();
    }
    // The range is half-open, from inclusive and to exclusive, so back-to-back ranges never count
    // a check twice.
    if (filter.toUtc.isValid()) {
        where << QStringLiteral("checked_at_ms < ?");
        values << filter.toUtc.toMSecsSinceEpoch();
    }
    if (!filter.station.isEmpty()) {
        where << QStringLiteral("station = ?");
        values << filter.station;
    }
    if (!filter.standardSerial.isEmpty()) {
        where << QStringLiteral("standard_serial = ?");
        values << filter.standardSerial;
    }
    if (filter.outcome != CheckFilter::Outcome::Any) {
        where << QStringLiteral("passed = ?");
        values << (filter.outcome == CheckFilter::Outcome::Passed ? 1 : 0);
    }
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT %1 FROM instrument_checks%2 ORDER BY checked_at_ms DESC")
                  .arg(CheckColumns, where.isEmpty() ? QString()
                                                     : QStringLiteral(" WHERE ") +
                                                           where.join(QStringLiteral(" AND "))));
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    QList<InstrumentCheck> list;
    while (q.next())
        list << checkAt(q);
    return list;
}

std::optional<InstrumentCheck> CheckRegister::lastPassingCheck(const QString& station,
                                                               const QDateTime& atUtc) {
    error_.clear();
    QSqlQuery q(db_);
    // Only passing checks at or before atUtc qualify; the newest is taken and LIMIT 1 keeps just
    // that one.
    q.prepare(QStringLiteral("SELECT %1 FROM instrument_checks WHERE station = ? AND passed = 1"
                             " AND checked_at_ms <= ? ORDER BY checked_at_ms DESC LIMIT 1")
                  .arg(CheckColumns));
    q.addBindValue(station);
    q.addBindValue(atUtc.toMSecsSinceEpoch());
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    // No matching check also gives nullopt, but with error_ empty, which tells it apart from a
    // failed query.
    if (!q.next())
        return std::nullopt;
    return checkAt(q);
}

std::optional<QList<InstrumentEvent>> CheckRegister::events(const QString& station) {
    error_.clear();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT %1 FROM instrument_events WHERE station = ?"
                             " ORDER BY happened_at_ms DESC")
                  .arg(EventColumns));
    q.addBindValue(station);
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    QList<InstrumentEvent> list;
    while (q.next()) {
        InstrumentEvent e;
        e.uuid = uuidAt(q, 0);
        e.happenedAtUtc = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
        e.station = q.value(2).toString();
        e.operatorName = q.value(3).toString();
        e.instrumentModel = q.value(4).toString();
        e.kind = q.value(5).toString();
        // succeeded is true only for 1, as record(InstrumentEvent) writes it.
        e.succeeded = q.value(6).toInt() == 1;
        e.detail = q.value(7).toString();
        list << e;
    }
    return list;
}
