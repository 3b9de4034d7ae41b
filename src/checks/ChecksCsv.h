#pragma once

#include "checks/InstrumentCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

// The CSV file of recorded checks, in the format of the History's CSV
// (RFC 4180, UTF-8, CR LF, "." in numbers, an empty field for no value).
namespace ChecksCsv {

QStringList HeaderFields();
QStringList CheckFields(const InstrumentCheck& check);
// Why it was not written; empty: written.
QString Write(const QString& path, const QList<InstrumentCheck>& checks);

} // namespace ChecksCsv
