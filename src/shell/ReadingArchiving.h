#pragma once

#include "archive/ArchiveEvent.h"
#include "archive/ReadingCapture.h"

#include <QObject>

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
    // The instrument's valid passing check from now on; empty: none.
    void setCheckUuid(const QString& uuid) { context_.checkUuid = uuid; }

    const ReadingContext& context() const { return context_; }

private:
    QString printUser() const;
    void followLink();

    ArchiveWriter& writer_;
    const MeasureTable& table_;
    const PrintInfo& printInfo_;
    const LinkSupervision& link_;
    ReadingContext context_;
};
