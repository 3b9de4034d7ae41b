#include "shell/ReadingArchiving.h"

#include "archive/ArchiveWriter.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

using namespace MeasureColumns;

ReadingArchiving::ReadingArchiving(ArchiveWriter& writer, const MeasureTable& table,
                                   const PrintInfo& printInfo, const LinkSupervision& link,
                                   const ToolsForm& tools, ReadingContext context, QObject* parent)
    : QObject(parent), writer_(writer), table_(table), printInfo_(printInfo), link_(link),
      tools_(tools), context_(std::move(context)) {}

ReadingOrigin ReadingArchiving::originOfFresh() const {
    // A measurement the PC asked for arrives while its request still waits
    // (the intake runs before the wait ends) or while the automatic
    // measurement runs; any other is the instrument's own key.
    return tools_.isWaitingForReply() || tools_.isAutoMeasuring()
               ? ReadingOrigin::Measured
               : ReadingOrigin::Unasked;
}

void ReadingArchiving::followLink() {
    context_.instrumentModel = link_.InstrumentModel();
    context_.port = link_.portName();
}

void ReadingArchiving::rowTaken(int row, bool fresh) {
    followLink();
    // An uploaded row is evaluated only at the upload's end: no result yet.
    const QString resultCell = table_.text(row, Result);
    const QString result =
        fresh && (resultCell == QLatin1String("OK") || resultCell == QLatin1String("NG"))
            ? resultCell
            : QString();
    const TakenRow taken{
        table_.text(row, Name),
        {table_.text(row, Value20), table_.text(row, Value60), table_.text(row, Value85)},
        result};
    writer_.archive(captureReading(context_, printInfo_, taken,
                                   fresh ? originOfFresh() : ReadingOrigin::Uploaded,
                                   table_.arrivalTime(row)));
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
