#pragma once

#include "archive/ArchivedReading.h"
#include "archive/HistoryFilter.h"
#include "archive/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

// The figures of the readings a filter picks, per angle, summed up by the
// database without fetching the readings (a large history shows its first
// page and these).
struct HistorySummary {
    struct Angle {
        qint64 n = 0; // readings with a value at this angle
        double sum = 0.0;
        double sumOfSquares = 0.0;
        double min = 0.0;
        double max = 0.0;
    };
    qint64 readings = 0;
    qint64 ng = 0;               // readings archived with the result "NG"
    std::array<Angle, 3> angles; // 20°, 60°, 85°
    // Behind the angle advice: the readings with all three values and the
    // sum of their 60° values, and those with a 60° value only.
    qint64 threeAngleReadings = 0;
    double threeAngleSum60 = 0.0;
    qint64 sixtyOnlyReadings = 0;
    double sixtyOnlySum60 = 0.0;
};

// The readings of an archive that a filter picks, oldest first; the same
// statement on the PC's archive and on the server, with every value of the
// filter bound, never written into the statement.
class HistoryQuery {
public:
    HistoryQuery(QSqlDatabase db, SqlDialect dialect) : db_(std::move(db)), dialect_(dialect) {}

    // At most `limit` readings, after skipping the first `offset` (a page
    // of a long history); false (and error()) when the query failed.
    bool select(const HistoryFilter& filter, int limit, QList<ArchivedReading>* readings,
                qint64 offset = 0);
    // How many readings the filter picks; -1 when the query failed.
    qint64 count(const HistoryFilter& filter);
    bool summary(const HistoryFilter& filter, HistorySummary* summary);
    // The renames recorded for a document, oldest first.
    bool renamesOf(const QString& documentId, QList<RowRenameEvent>* renames);

    const QString& error() const { return error_; }

private:
    QSqlDatabase db_;
    SqlDialect dialect_;
    QString error_;
};
