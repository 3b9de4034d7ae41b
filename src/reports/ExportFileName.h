#pragma once

#include <QString>

namespace ExportFileName {
// The file the spreadsheet export writes for the name chosen in its dialog:
// a name without an extension gets ".xls"; a name that has one is used as
// entered, and the workbook's format follows that extension. Only the last
// part of the path counts: "my.lab/selected" has no extension. A name whose
// only dot leads it (".selected") has none either.
QString withXlsExtension(const QString& chosen);
} // namespace ExportFileName
