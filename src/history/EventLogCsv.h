#pragma once

#include "archive/ArchiveEvent.h"
#include "reports/PagedCsvFile.h"

#include <QString>
#include <QStringList>

// The event log as a CSV file, one record per event in the archive's order,
// with its place in its station's chain and both hashes, so that the file
// can be checked on its own. Same format as the History's CSV.
namespace EventLogCsv {

QStringList HeaderFields();
QStringList EventFields(const StoredEvent& event);
QString Write(const QString& path, const PagedCsvFile::Pages<StoredEvent>& pages, qint64* written,
              int pageSize = 5000);

} // namespace EventLogCsv
