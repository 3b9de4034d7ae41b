/*
 * Builds a LimitsLibrary whose two callbacks write and read saved control-chart limits in a
 * SharedArchive. save maps a NamedLimits onto a SavedLimits record with a fresh id, the current
 * time, the station and the operator at that moment. saved reads the current records back and maps
 * them the other way. Both callbacks open the archive on each call and close it after a failed
 * store operation, so the next call reconnects. Chart kinds are stored as fixed words, and records
 * whose word is unknown here are skipped on reading.
 */
#include "history/SavedLimitsLibrary.h"

#include "archive/ArchivedReading.h"
#include "archive/SavedLimits.h"
#include "archive/SharedArchive.h"

namespace {

// The stored words of the chart kinds: fixed, other stations read them.
QString kindWord(ChartKind kind) {
    // IndividualsMovingRange, and any value outside the enum, fall through to "individuals".
    switch (kind) {
    case ChartKind::MeanRange:
        return QStringLiteral("mean-range");
    case ChartKind::MeanDeviation:
        return QStringLiteral("mean-deviation");
    case ChartKind::IndividualsMovingRange:
        break;
    }
    return QStringLiteral("individuals");
}

// The inverse of kindWord. A word it does not know gives no kind.
std::optional<ChartKind> kindOf(const QString& word) {
    if (word == QLatin1String("individuals"))
        return ChartKind::IndividualsMovingRange;
    if (word == QLatin1String("mean-range"))
        return ChartKind::MeanRange;
    if (word == QLatin1String("mean-deviation"))
        return ChartKind::MeanDeviation;
    return std::nullopt;
}

} // namespace

LimitsLibrary SavedLimitsLibrary(std::shared_ptr<SharedArchive> archive, QString station,
                                 std::function<QString()> operatorName) {
    LimitsLibrary library;
    // The archive pointer is shared, while station and operatorName are copied into each callback.
    library.save = [archive, station, operatorName](const NamedLimits& named) -> QString {
        QSqlDatabase* db = archive->open();
        if (!db)
            return archive->error();
        SavedLimits saved;
        // Each save gets a new id, even under a name already saved.
        saved.uuid = newArchiveUuid();
        saved.name = named.name;
        saved.savedAtUtc = QDateTime::currentDateTimeUtc();
        saved.station = station;
        // Asked at save time, so a change of operator shows in later saves. An empty function
        // saves no name.
        saved.operatorName = operatorName ? operatorName() : QString();
        saved.angle = named.angleDegrees;
        saved.chartKind = kindWord(named.limits.kind);
        saved.subgroupSize = named.limits.subgroupSize;
        saved.centre = named.limits.centre;
        saved.spreadCentre = named.limits.spreadCentre;
        saved.readings = named.readings;
        saved.baseline = named.baseline;
        QString problem;
        if (SavedLimitsStore::save(*db, archive->dialect(), saved, &problem))
            return {};
        // A connection that failed is not trusted again.
        archive->close();
        return problem;
    };
    library.saved = [archive](QString* problem) -> std::optional<QList<NamedLimits>> {
        QSqlDatabase* db = archive->open();
        if (!db) {
            *problem = archive->error();
            return std::nullopt;
        }
        const auto stored = SavedLimitsStore::current(*db, archive->dialect(), problem);
        // No list means the store failed. The connection is closed so the next call opens it
        // afresh.
        if (!stored) {
            archive->close();
            return std::nullopt;
        }
        QList<NamedLimits> list;
        for (const SavedLimits& s : *stored) {
            const std::optional<ChartKind> kind = kindOf(s.chartKind);
            if (!kind)
                continue; // written by a later program: not ours to chart against
            NamedLimits n;
            n.name = s.name;
            n.angleDegrees = s.angle;
            n.limits.kind = *kind;
            n.limits.subgroupSize = s.subgroupSize;
            n.limits.centre = s.centre;
            n.limits.spreadCentre = s.spreadCentre;
            n.readings = s.readings;
            n.baseline = s.baseline;
            n.savedAt = s.savedAtUtc;
            n.savedBy = s.operatorName;
            n.station = s.station;
            list.append(n);
        }
        return list;
    };
    return library;
}
