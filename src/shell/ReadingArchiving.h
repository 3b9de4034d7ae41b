#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ReadingCapture.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <optional>

class ArchiveWriter;
class DocumentState;
class LinkSupervision;
class MeasureTable;
struct PrintInfo;

// Hands each reading the table takes to the history archive, with what the
// program knows around it: which document it went into, the instrument and
// port of the link, the print information at that moment. The table's owner
// calls in at each intake, rename and new document.
class ReadingArchiving : public QObject {
    Q_OBJECT
public:
    ReadingArchiving(ArchiveWriter& writer, const MeasureTable& table, const PrintInfo& printInfo,
                     const LinkSupervision& link, ReadingContext context,
                     QObject* parent = nullptr);

    // Row `row` was just filled by the intake with `reading`.
    void rowTaken(int row, const TakenReading& reading);
    void rowRenamed(const QString& oldName, const QString& newName);
    // The table was cleared, or a file opened (`path` empty: untitled): the
    // readings after it belong to a new document.
    void documentStarted(const QString& path);
    // The document now has this path (Save As): the same document.
    void documentPathChanged(const QString& path);
    // The table was written to `path`.
    void documentSaved(const QString& path);
    // The program started or ends (`kind`).
    void programEvent(EventKind kind);
    // Rows of the current document were deleted, for `reason` (empty when
    // none is asked).
    void rowsDeleted(const QStringList& names, const QString& reason);
    // The standard sample is now row `rowName` with these readings, or none.
    void standardSampleChanged(const std::optional<QString>& rowName,
                               const std::array<std::optional<double>, 3>& readings);
    void toleranceChanged(const QString& text);
    // A spreadsheet, CSV file or report was produced; `path` empty for a
    // report that went to a printer.
    void fileProduced(EventKind kind, const QString& what, const QString& path);
    // A setting the user changed: which, and its new value.
    void settingChanged(const QString& name, const QString& value);
    // Something done to the instrument (or its use without a check).
    void instrumentOperation(const QString& operation, bool succeeded, const QString& model,
                             const QString& detail);
    // The instrument's valid passing check from now on; empty: none.
    void setCheckUuid(const QString& uuid) { context_.checkUuid = uuid; }

    const ReadingContext& context() const { return context_; }

private:
    QString printUser() const;
    void recordNow(EventKind kind, QJsonObject details, const QString& reason = QString(),
                   const QString& fileToHash = QString());
    void followLink();

    ArchiveWriter& writer_;
    const MeasureTable& table_;
    const PrintInfo& printInfo_;
    const LinkSupervision& link_;
    ReadingContext context_;
};
