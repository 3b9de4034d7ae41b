#include "archive/ReadingCapture.h"

#include "archive/StationIdentity.h"
#include "documents/PrintInfo.h"

#include <cmath>

namespace {

QDateTime utcToTheMillisecond(const QDateTime& moment) {
    return QDateTime::fromMSecsSinceEpoch(moment.toMSecsSinceEpoch(), Qt::UTC);
}

} // namespace

ReadingContext ReadingContext::ofThisPc() {
    ReadingContext context;
    context.station = stationName();
    context.operatorName = operatorLoginName();
    context.startDocument(QString());
    return context;
}

void ReadingContext::startDocument(const QString& path) {
    documentPath = path;
    documentId = newArchiveUuid();
}

std::optional<double> valueOfCell(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ArchivedReading captureReading(const ReadingContext& context, const PrintInfo& printInfo,
                               const TakenRow& row, ReadingOrigin origin,
                               const QDateTime& arrived) {
    ArchivedReading reading;
    reading.uuid = newArchiveUuid();
    reading.takenAtUtc = utcToTheMillisecond(arrived);
    reading.station = context.station;
    reading.operatorName = context.operatorName;
    reading.instrumentModel = context.instrumentModel;
    reading.port = context.port;
    reading.documentPath = context.documentPath.isEmpty() ? UntitledDocument : context.documentPath;
    reading.documentId = context.documentId;
    const auto field = [&](PrintInfoField f) { return printInfo.texts[int(f)]; };
    reading.documentNo = field(PrintInfoField::DocumentNo);
    reading.company = field(PrintInfoField::CompanyName);
    reading.department = field(PrintInfoField::Department);
    reading.user = field(PrintInfoField::User);
    reading.productNo = field(PrintInfoField::ProduceNo);
    reading.productName = field(PrintInfoField::ProduceName);
    reading.rowName = row.name;
    reading.value20 = valueOfCell(row.valueTexts[0]);
    reading.value60 = valueOfCell(row.valueTexts[1]);
    reading.value85 = valueOfCell(row.valueTexts[2]);
    reading.result = row.result.trimmed();
    reading.origin = origin;
    return reading;
}

RowRenameEvent captureRename(const ReadingContext& context, const QString& oldName,
                             const QString& newName, const QDateTime& when) {
    return {newArchiveUuid(), utcToTheMillisecond(when),
            context.station,  context.documentId,
            oldName,          newName};
}
