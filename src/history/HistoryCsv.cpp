/*
 * Builds the CSV records of archived readings by pairing HeaderFields with ReadingFields position
 * by position (21 fields each). Write hands both, together with the page source, to the shared
 * paged CSV writer, which produces the file and reports the count.
 */
#include "history/HistoryCsv.h"

#include "reports/CsvFormat.h"
#include "reports/PagedCsvFile.h"

namespace HistoryCsv {

QStringList HeaderFields() {
    // Fixed names in every language: scripts read these files.
    return {QStringLiteral("Taken at"),     QStringLiteral("Station"),
            QStringLiteral("Operator"),     QStringLiteral("Instrument"),
            QStringLiteral("Port"),         QStringLiteral("Document"),
            QStringLiteral("Document id"),  QStringLiteral("Document no."),
            QStringLiteral("Company"),      QStringLiteral("Department"),
            QStringLiteral("User"),         QStringLiteral("Product no."),
            QStringLiteral("Product name"), QStringLiteral("Name"),
            QStringLiteral("20°"),          QStringLiteral("60°"),
            QStringLiteral("85°"),          QStringLiteral("Result"),
            QStringLiteral("Origin"),       QStringLiteral("UUID"),
            QStringLiteral("Check")};
}

QString NumberText(std::optional<double> value) {
    if (!value)
        return {};
    // QString::number never uses the user's locale; the shortest text that
    // reads back as the same number.
    return QString::number(*value, 'g', QLocale::FloatingPointShortest);
}

QStringList ReadingFields(const ArchivedReading& r) {
    // The arrival time is converted to local time, unlike the event log's UTC times. Any field
    // added here needs a header name at the same position.
    return {CsvFormat::ArrivalTimeText(r.takenAtUtc.toLocalTime()),
            r.station,
            r.operatorName,
            r.instrumentModel,
            r.port,
            r.documentPath,
            r.documentId,
            r.documentNo,
            r.company,
            r.department,
            r.user,
            r.productNo,
            r.productName,
            r.rowName,
            NumberText(r.value20),
            NumberText(r.value60),
            NumberText(r.value85),
            r.result,
            originText(r.origin),
            r.uuid,
            r.checkUuid};
}

QString Write(const QString& path, const HistoryPageSource& pages, qint64* written, int pageSize) {
    return PagedCsvFile::write<ArchivedReading>(path, HeaderFields(), ReadingFields, pages, written,
                                                pageSize);
}

} // namespace HistoryCsv
