/*
 * Turns recorded checks into CSV text: a header row with fixed names, then one record per check in
 * the header's column order, each passed through CsvFormat::Record. The whole text is handed to
 * WriteFileAtomically, and its returned text is the failure reason.
 */
#include "checks/ChecksCsv.h"

#include "checks/CheckRegister.h"
#include "platform/AtomicFileWrite.h"
#include "reports/CsvFormat.h"

#include <QLocale>

namespace {

// Shortest text that reads back to the same double, so 0.1 gives "0.1"; an empty optional gives an
// empty field.
QString number(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

} // namespace

namespace ChecksCsv {

QStringList HeaderFields() {
    // Fixed names in every language: scripts read these files.
    return {QStringLiteral("Checked at"),    QStringLiteral("Station"),
            QStringLiteral("Operator"),      QStringLiteral("Instrument"),
            QStringLiteral("Standard"),      QStringLiteral("Certified 20°"),
            QStringLiteral("Certified 60°"), QStringLiteral("Certified 85°"),
            QStringLiteral("Allowed ±"),     QStringLiteral("Certificate expires"),
            QStringLiteral("Mean 20°"),      QStringLiteral("Mean 60°"),
            QStringLiteral("Mean 85°"),      QStringLiteral("Readings"),
            QStringLiteral("Result"),        QStringLiteral("UUID")};
}

QStringList CheckFields(const InstrumentCheck& c) {
    QString readings = readingsText(c.readings);
    // Joining the readings' lines with "; " keeps each check on one line of the file.
    readings.replace(QLatin1Char('\n'), QStringLiteral("; "));
    return {CsvFormat::ArrivalTimeText(c.checkedAtUtc.toLocalTime()),
            c.station,
            c.operatorName,
            c.instrumentModel,
            c.standard.serialNo,
            number(c.standard.certified[0]),
            number(c.standard.certified[1]),
            number(c.standard.certified[2]),
            number(c.standard.allowedDeviation),
            c.standard.expiresOn.toString(Qt::ISODate),
            number(c.means[0]),
            number(c.means[1]),
            number(c.means[2]),
            readings,
            c.passed ? QStringLiteral("pass") : QStringLiteral("fail"),
            c.uuid};
}

// The header row is written even when checks is empty.
QString Write(const QString& path, const QList<InstrumentCheck>& checks) {
    QString text = CsvFormat::Record(HeaderFields());
    for (const InstrumentCheck& check : checks)
        text += CsvFormat::Record(CheckFields(check));
    return WriteFileAtomically(path, text.toUtf8());
}

} // namespace ChecksCsv
