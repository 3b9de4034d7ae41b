#pragma once

#include "archive/SqlDialect.h"
#include "checks/InstrumentCheck.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Which recorded checks the Checks window lists.
struct CheckFilter {
    QDateTime fromUtc; // invalid: from the first
    QDateTime toUtc;   // invalid: to the last; exclusive
    QString station;   // empty: every station
    QString standardSerial;
    enum class Outcome { Any, Passed, Failed } outcome = Outcome::Any;
};

// The register of check standards and the record of checks and instrument
// events, in an archive database (the PC's, or the plant server's, which all
// stations share). Standards are added and their certificates renewed;
// checks and events are only ever added. Every value is a bound parameter.
class CheckRegister {
public:
    CheckRegister(QSqlDatabase& db, SqlDialect dialect);

    // Serial number order. Nothing (and error()) when it could not be read.
    std::optional<QList<CheckStandard>> standards();
    // Adds a standard without a uuid (giving it one), or replaces the
    // certificate of the one with its uuid. False (and error()) when the
    // serial number is taken or it could not be written.
    bool save(CheckStandard& standard, const QString& changedBy, const QDateTime& nowUtc);

    bool record(const InstrumentCheck& check);
    bool record(const InstrumentEvent& event);

    // Newest first.
    std::optional<QList<InstrumentCheck>> checks(const CheckFilter& filter);
    // The newest passing check of `station` at or before `atUtc`.
    std::optional<InstrumentCheck> lastPassingCheck(const QString& station, const QDateTime& atUtc);
    std::optional<QList<InstrumentEvent>> events(const QString& station);

    // Why the last call failed; empty after one that did not.
    const QString& error() const { return error_; }

private:
    bool fail(const QString& why);

    QSqlDatabase& db_;
    SqlDialect dialect_;
    QString error_;
};

// The readings of a check as the record keeps them: one line per reading,
// the three values separated by blanks, "-" where none; and back.
QString readingsText(const QList<CheckReading>& readings);
QList<CheckReading> readingsFromText(const QString& text);
