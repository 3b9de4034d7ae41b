#include "shell/ReadingArchiving.h"

#include "archive/ArchiveWriter.h"
#include "archive/EventCapture.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

#include <QCoreApplication>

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
    const ArchivedReading archived =
        captureReading(context_, printInfo_, table_.text(row, Name), reading, result);
    writer_.archive(archived);
    writer_.record(EventCapture::readingTaken(archived));
}

QString ReadingArchiving::printUser() const {
    return printInfo_.texts[int(PrintInfoField::User)];
}

void ReadingArchiving::rowRenamed(const QString& oldName, const QString& newName) {
    const RowRenameEvent rename =
        captureRename(context_, oldName, newName, QDateTime::currentDateTimeUtc());
    writer_.archive(rename);
    writer_.record(EventCapture::rowRenamed(rename, printUser()));
}

void ReadingArchiving::documentStarted(const QString& path) {
    context_.startDocument(path);
    if (!path.isEmpty())
        writer_.record(EventCapture::dataFile(EventKind::FileOpened, path, context_.documentId,
                                              printUser(), QDateTime::currentDateTimeUtc()));
}

void ReadingArchiving::documentSaved(const QString& path) {
    writer_.record(EventCapture::dataFile(EventKind::FileSaved, path, context_.documentId,
                                          printUser(), QDateTime::currentDateTimeUtc()));
}

void ReadingArchiving::programEvent(EventKind kind) {
    writer_.record(EventCapture::program(kind, QCoreApplication::applicationVersion(), printUser(),
                                         QDateTime::currentDateTimeUtc()));
}

void ReadingArchiving::documentPathChanged(const QString& path) {
    context_.documentPath = path;
}
