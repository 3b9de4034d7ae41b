#pragma once

#include "table/RowScope.h"

#include <QString>

#include <functional>
#include <optional>

class DocumentState;
class FileDialogs;
class MeasureTable;
class Prompter;

// "Export CSV...": all data rows or the ticked rows, with the moment each
// reading reached the PC, into a CSV file that any spreadsheet or script
// reads; no office program is needed.
//
// The file is replaced only once it is completely written, as the data
// file is; a failure leaves an existing file as it was and says why.
class CsvExport {
public:
    // Asks which rows to export, with the ticked rows preselected when there
    // are any; empty when the user cancels.
    using ScopeChooser = std::function<std::optional<RowScope>(RowScope preselected)>;

    static inline const QString Extension = QStringLiteral(".csv");

    CsvExport(const MeasureTable& table, const DocumentState& document, Prompter& prompter,
              FileDialogs& dialogs, ScopeChooser chooseScope);

    // The menu entry's handler. True when a file was written.
    bool exportCsv();
    // The file the last export wrote.
    const QString& lastPath() const { return lastPath_; }

    // The name with ".csv" appended unless it ends in ".csv" already (in
    // any letter case).
    static QString withCsvExtension(const QString& name);

    // Messages, exactly as shown.
    static QString noRowsMessage();
    static QString noTickedRowsMessage();
    static QString exportedMessage(int rows, const QString& path);
    static QString failedMessage(const QString& path, const QString& reason);

private:
    QString suggestedName() const;
    bool write(const QString& path, const QByteArray& bytes);

    const MeasureTable& table_;
    const DocumentState& document_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    ScopeChooser chooseScope_;
    QString lastPath_;
};
