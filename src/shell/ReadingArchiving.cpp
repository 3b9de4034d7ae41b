/*
 * Turns table and program events into archive entries and event records for the ArchiveWriter. A
 * ReadingContext carries the document id and path, the link's model and port, and the check id.
 * documentStarted, documentPathChanged and setCheckUuid update it, and followLink refreshes the
 * link fields before each reading. Most event methods build a JSON details object, often tagged
 * with the current document id, and go through recordNow, which adds the print user and the
 * current UTC time.
 */
#include "shell/ReadingArchiving.h"

#include "archive/ArchiveWriter.h"
#include "archive/EventCapture.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cmath>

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
    // The model and port are read again at each reading, so the archived reading carries the link
    // as it is at that moment.
    followLink();
    // An uploaded row is not evaluated as it is taken: no result yet.
    const QString resultCell = table_.text(row, Result);
    // Only a fresh reading keeps an OK or NG cell. Any other cell text, or a reading that is not
    // fresh, archives an empty result.
    const QString result = reading.isFresh() && (resultCell == QLatin1String("OK") ||
                                                 resultCell == QLatin1String("NG"))
                               ? resultCell
                               : QString();
    const ArchivedReading archived =
        captureReading(context_, printInfo_, table_.text(row, Name), reading, result);
    // The reading is archived first, and then its event is recorded from the same archived value.
    writer_.archive(archived);
    writer_.record(EventCapture::readingTaken(archived));
}

QString ReadingArchiving::printUser() const {
    // printInfo_ is held by reference, so this is the User field as it stands at the call.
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
    // An untitled document (empty path) still passes through startDocument but records no
    // FileOpened event.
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

void ReadingArchiving::recordNow(EventKind kind, QJsonObject details, const QString& reason,
                                 const QString& fileToHash) {
    ArchiveEvent event =
        EventCapture::happened(kind, details, printUser(), QDateTime::currentDateTimeUtc());
    event.reason = reason;
    event.fileToHash = fileToHash;
    writer_.record(event);
}

void ReadingArchiving::rowsDeleted(const QStringList& names, const QString& reason) {
    recordNow(EventKind::RowsDeleted,
              {{QStringLiteral("document"), context_.documentId},
               {QStringLiteral("rows"), QJsonArray::fromStringList(names)}},
              reason);
}

void ReadingArchiving::standardSampleChanged(const std::optional<QString>& rowName,
                                             const std::array<std::optional<double>, 3>& readings) {
    // Clearing records only the document id.
    if (!rowName) {
        recordNow(EventKind::StandardSampleCleared,
                  {{QStringLiteral("document"), context_.documentId}});
        return;
    }
    QJsonArray tenths;
    for (const std::optional<double>& value : readings)
        tenths.append(value ? QJsonValue(qint64(std::llround(*value * 10.0)))
                            : QJsonValue(QJsonValue::Null));
    recordNow(EventKind::StandardSampleSet, {{QStringLiteral("document"), context_.documentId},
                                             {QStringLiteral("row"), *rowName},
                                             {QStringLiteral("tenths"), tenths}});
}

void ReadingArchiving::toleranceChanged(const QString& text) {
    recordNow(EventKind::ToleranceChanged, {{QStringLiteral("document"), context_.documentId},
                                            {QStringLiteral("tolerance"), text}});
}

void ReadingArchiving::fileProduced(EventKind kind, const QString& what, const QString& path) {
    QJsonObject details{{QStringLiteral("what"), what},
                        {QStringLiteral("document"), context_.documentId}};
    // A report sent to a printer has no path, so the key is left out and an empty fileToHash is
    // passed.
    if (!path.isEmpty())
        details.insert(QStringLiteral("path"), path);
    recordNow(kind, details, QString(), path);
}

// Settings events carry no document id.
void ReadingArchiving::settingChanged(const QString& name, const QString& value) {
    recordNow(EventKind::SettingsChanged,
              {{QStringLiteral("setting"), name}, {QStringLiteral("value"), value}});
}

void ReadingArchiving::instrumentOperation(const QString& operation, bool succeeded,
                                           const QString& model, const QString& detail) {
    recordNow(EventKind::InstrumentOperation, {{QStringLiteral("operation"), operation},
                                               {QStringLiteral("succeeded"), succeeded},
                                               {QStringLiteral("model"), model},
                                               {QStringLiteral("detail"), detail}});
}
