#pragma once

#include "reports/CsvFormat.h"

#include <QCoreApplication>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>

// Writes a CSV file of records read a page at a time: the header, then the
// fields of every record `pages` gives, `pageSize` at a time, until a page
// comes back short. The file at `path` is replaced only once it is
// completely written. Returns why it was not written (empty: written) and
// sets `written` to the records written.
namespace PagedCsvFile {

template <typename Record>
using Pages = std::function<bool(qint64 offset, int limit, QList<Record>* page)>;

template <typename Record, typename FieldsOf>
QString write(const QString& path, const QStringList& header, FieldsOf fieldsOf,
              const Pages<Record>& pages, qint64* written, int pageSize) {
    *written = 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto put = [&file](const QStringList& fields) {
        const QByteArray bytes = CsvFormat::Record(fields).toUtf8();
        return file.write(bytes) == bytes.size();
    };
    if (!put(header))
        return file.errorString();
    QList<Record> page;
    for (;;) {
        if (!pages(*written, pageSize, &page))
            return QCoreApplication::translate("Tavrin", "the archive could not be read");
        for (const Record& record : page)
            if (!put(fieldsOf(record)))
                return file.errorString();
        *written += page.size();
        if (page.size() < pageSize)
            break;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace PagedCsvFile
