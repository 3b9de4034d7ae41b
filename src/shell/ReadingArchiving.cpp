#include "shell/ReadingArchiving.h"

#include "archive/ArchiveWriter.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

using namespace MeasureColumns;

ReadingArchiving::ReadingArchiving(ArchiveWriter& writer, const MeasureTable& table,
                                   const PrintInfo& printInfo, const LinkSupervision& link,
                                   ReadingContext context, QObject* parent)
    : QObject(parent), writer_(writer), table_(table), printInfo_(printInfo), link_(link),
      context_(std::move(context)) {}

void ReadingArchiving::followLink() {
    context_.instrumentModel = link_.InstrumentModel();
    context_.port = link_.portName();
}

void ReadingArchiving::rowTaken(int row, const TakenReading& reading) {
    followLink();
    // An uploaded row is not evaluated as it is taken: no result yet.
    const QString resultCell = table_.text(row, Result);
    const QString result = reading.isFresh() && (resultCell == QLatin1String("OK") ||
                                                 resultCell == QLatin1String("NG"))
                               ? resultCell
                               : QString();
    writer_.archive(captureReading(context_, printInfo_, table_.text(row, Name), reading, result));
}

void ReadingArchiving::rowRenamed(const QString& oldName, const QString& newName) {
    writer_.archive(captureRename(context_, oldName, newName, QDateTime::currentDateTimeUtc()));
}

void ReadingArchiving::documentStarted(const QString& path) {
    context_.startDocument(path);
}

void ReadingArchiving::documentPathChanged(const QString& path) {
    context_.documentPath = path;
}
