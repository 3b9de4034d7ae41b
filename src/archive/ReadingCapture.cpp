/*
 * Builds the records the archive stores from what the table knows when a reading arrives or a row
 * is renamed. A ReadingContext carries the station, operator, port, model and current document id;
 * captureReading and captureRename combine it with the row's own data and a fresh uuid.
 * startDocument must run whenever the table is cleared or a file opened, because every record
 * captured afterwards takes the document id it draws.
 */
#include "archive/ReadingCapture.h"

#include "archive/StationIdentity.h"
#include "documents/PrintInfo.h"

namespace {

// Going through milliseconds since the epoch gives the same instant with a UTC time spec, whatever
// spec the given moment had, matching the millisecond column the archive stores.
QDateTime utcToTheMillisecond(const QDateTime& moment) {
    return QDateTime::fromMSecsSinceEpoch(moment.toMSecsSinceEpoch(), Qt::UTC);
}

} // namespace

ReadingContext ReadingContext::ofThisPc() {
    ReadingContext context;
    context.station = stationName();
    context.operatorName = operatorLoginName();
    // The empty path means untitled, and the call also draws the first document id, so a context
    // from ofThisPc starts with a non-empty documentId.
    context.startDocument(QString());
    return context;
}

void ReadingContext::startDocument(const QString& path) {
    documentPath = path;
    documentId = newArchiveUuid();
}

ArchivedReading captureReading(const ReadingContext& context, const PrintInfo& printInfo,
                               const QString& rowName, const TakenReading& taken,
                               const QString& result) {
    ArchivedReading reading;
    reading.uuid = newArchiveUuid();
    reading.takenAtUtc = utcToTheMillisecond(taken.arrived);
    reading.station = context.station;
    reading.operatorName = context.operatorName;
    // The model the reading itself names wins; the context's model is used only when the reading
    // names none.
    reading.instrumentModel =
        taken.instrumentModel.isEmpty() ? context.instrumentModel : taken.instrumentModel;
    reading.port = context.port;
    // An empty path is stored as UntitledDocument rather than as empty text.
    reading.documentPath = context.documentPath.isEmpty() ? UntitledDocument : context.documentPath;
    reading.documentId = context.documentId;
    const auto field = [&](PrintInfoField f) { return printInfo.texts[int(f)]; };
    reading.documentNo = field(PrintInfoField::DocumentNo);
    reading.company = field(PrintInfoField::CompanyName);
    reading.department = field(PrintInfoField::Department);
    reading.user = field(PrintInfoField::User);
    reading.productNo = field(PrintInfoField::ProduceNo);
    reading.productName = field(PrintInfoField::ProduceName);
    reading.rowName = rowName;
    // Slots 0, 1 and 2 of the taken reading fill the 20, 60 and 85 columns in that order.
    reading.value20 = taken.value(0);
    reading.value60 = taken.value(1);
    reading.value85 = taken.value(2);
    // Trimming turns an all-blank result into an empty one, which bind() then stores as NULL.
    reading.result = result.trimmed();
    reading.origin = taken.origin;
    reading.checkUuid = context.checkUuid;
    return reading;
}

RowRenameEvent captureRename(const ReadingContext& context, const QString& oldName,
                             const QString& newName, const QDateTime& when) {
    // Braced initialisation fills RowRenameEvent's fields in declaration order, so this order must
    // follow the struct's.
    return {newArchiveUuid(), utcToTheMillisecond(when),
            context.station,  context.documentId,
            oldName,          newName};
}
