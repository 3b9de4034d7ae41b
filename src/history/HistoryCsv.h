#pragma once

#include "history/HistoryPages.h"

#include <QString>
#include <QStringList>

#include <optional>

// The CSV file of archived readings: a header record, then one record per
// reading with everything the archive keeps of it, in the format of the
// table's CSV export (RFC 4180, UTF-8, CR LF). Numbers are written with a
// "." whatever the user's language; a missing value is an empty field.
namespace HistoryCsv {

QStringList HeaderFields();
QStringList ReadingFields(const ArchivedReading& reading);
// "95.3", "100", "0.5"; empty for no value.
QString NumberText(std::optional<double> value);

// Writes every reading `pages` gives, `pageSize` at a time, to `path`; the
// file is replaced only once it is completely written. Returns why it was
// not written (empty: written) and sets `written` to the readings written.
QString Write(const QString& path, const HistoryPageSource& pages, qint64* written,
              int pageSize = 5000);

} // namespace HistoryCsv
