/*
 * Runs the CSV export. It checks that the table has readings, asks for the rows and a file name,
 * builds the whole file through CsvFormat and writes it atomically, reporting every outcome
 * through the prompter. The table, document, prompter and dialogs are held as references, so the
 * caller must keep them alive for as long as the exporter exists. lastPath_ remembers the file
 * last written, so the next export can suggest its name. The messages are static, so they can be
 * produced without an exporter.
 */
#include "reports/CsvExport.h"

#include "documents/DocumentState.h"
#include "platform/AppTitle.h"
#include "platform/AtomicFileWrite.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "reports/CsvFormat.h"
#include "table/MeasureTable.h"
#include "table/RowSelection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

CsvExport::CsvExport(const MeasureTable& table, const DocumentState& document, Prompter& prompter,
                     FileDialogs& dialogs, ScopeChooser chooseScope)
    : table_(table), document_(document), prompter_(prompter), dialogs_(dialogs),
      chooseScope_(std::move(chooseScope)) {}

QString CsvExport::withCsvExtension(const QString& name) {
    // "run.CSV" stays as it is, "run" becomes "run.csv", and "run.txt" becomes "run.txt.csv".
    return name.endsWith(Extension, Qt::CaseInsensitive) ? name : name + Extension;
}

QString CsvExport::noRowsMessage() {
    return QCoreApplication::translate("Tavrin", "The table has no readings to export.");
}

QString CsvExport::noTickedRowsMessage() {
    return QCoreApplication::translate(
        "Tavrin", "No row is ticked. Tick the rows to export, or export all data rows.");
}

QString CsvExport::exportedMessage(int rows, const QString& path) {
    // Singular and plural are separate source texts, so each can be translated on its own.
    return rows == 1 ? QCoreApplication::translate("Tavrin", "1 row was exported to %1.")
                           .arg(QDir::toNativeSeparators(path))
                     : QCoreApplication::translate("Tavrin", "%1 rows were exported to %2.")
                           .arg(rows)
                           .arg(QDir::toNativeSeparators(path));
}

QString CsvExport::failedMessage(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Tavrin", "The CSV file %1 was not saved: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString CsvExport::suggestedName() const {
    // The last CSV file's name, or the data file's with ".csv"; the dialog
    // proposes it where CSV files were last chosen.
    if (!lastPath_.isEmpty())
        return QFileInfo(lastPath_).fileName();
    const QString data = document_.path();
    if (data.isEmpty())
        return {};
    // completeBaseName drops only the last suffix: "/data/run.a.dat" gives "run.a.csv".
    return QFileInfo(data).completeBaseName() + Extension;
}

bool CsvExport::exportCsv() {
    // Row 0 holds the column headers, which CsvFormat reads from there, so a table whose row 1 is
    // not a data row has no readings at all.
    if (!table_.isDataRow(1)) {
        prompter_.tell(PromptTitle(), noRowsMessage(), PromptIcon::Information);
        return false;
    }
    const RowScope preselected =
        HasTickedRow(table_) ? RowScope::TickedRows : RowScope::AllDataRows;
    // Without a chooser, the preselected scope is used and no dialog is shown.
    const std::optional<RowScope> scope = chooseScope_ ? chooseScope_(preselected) : preselected;
    if (!scope)
        return false;
    const std::vector<int> rows = RowsInScope(table_, *scope);
    // The message given here assumes that an empty list came from choosing ticked rows while none
    // is ticked.
    if (rows.empty()) {
        prompter_.tell(PromptTitle(), noTickedRowsMessage(), PromptIcon::Information);
        return false;
    }

    FileDialogRequest request;
    request.title = QCoreApplication::translate("Tavrin", "Export CSV");
    request.initialPath = suggestedName();
    request.filter = QCoreApplication::translate("Tavrin", "CSV file (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.kind = FileKind::Csv;
    const std::optional<QString> chosen = dialogs_.saveFileName(request);
    // An empty name is treated as a cancel.
    if (!chosen || chosen->isEmpty())
        return false;
    // A name that already ends in .csv, for example from the dialog's default suffix, is left as
    // it is. The path is made absolute so that lastPath_ and the message name the full location.
    const QString path = QFileInfo(withCsvExtension(*chosen)).absoluteFilePath();

    // The whole file is made before anything is written: the table cannot
    // change between the first and the last row.
    if (!write(path, CsvFormat::TableCsv(table_, rows)))
        return false;
    // lastPath_ changes only after a successful write, so a failed export keeps the previous
    // suggestion.
    lastPath_ = path;
    prompter_.tell(PromptTitle(), exportedMessage(int(rows.size()), path), PromptIcon::Information);
    return true;
}

bool CsvExport::write(const QString& path, const QByteArray& bytes) {
    // An empty reason means success; otherwise it is the text that failedMessage quotes.
    const QString reason = WriteFileAtomically(path, bytes);
    if (reason.isEmpty())
        return true;
    prompter_.tell(PromptTitle(), failedMessage(path, reason), PromptIcon::Warning);
    return false;
}
