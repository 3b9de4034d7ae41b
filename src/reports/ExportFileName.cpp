/*
 * Adds ".xls" to a chosen name that has no extension of its own.
 */
#include "reports/ExportFileName.h"

#include <QFileInfo>

namespace ExportFileName {

QString withXlsExtension(const QString& chosen) {
    const QString name = QFileInfo(chosen).fileName();
    if (name.isEmpty())
        return chosen;
    // "report." becomes "report.xls", not "report..xls".
    if (name.endsWith(QLatin1Char('.')))
        return chosen + QStringLiteral("xls");
    if (name.lastIndexOf(QLatin1Char('.')) > 0)
        return chosen;
    return chosen + QStringLiteral(".xls");
}

} // namespace ExportFileName
