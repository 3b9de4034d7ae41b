#pragma once

#include "link/TakenReading.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The stored word for an origin ("measured", "unasked", "uploaded"; the
// automatic measurement's readings are "measured"), and back;
// an unknown word gives nothing.
QString originText(ReadingOrigin origin);
std::optional<ReadingOrigin> originFromText(const QString& text);

// The document of the readings of a table never saved, as the archive keeps
// it whatever the language; a window shows it translated.
inline const QString UntitledDocument = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Untitled"));

// One reading as the history keeps it: what was taken into the table, where,
// when and into which document. Never changed once archived.
struct ArchivedReading {
    QString uuid;         // without braces; one per reading, so a resend is recognised
    QDateTime takenAtUtc; // when it reached the PC, UTC, milliseconds kept
    QString station;      // host name of the PC
    QString operatorName; // login name
    QString instrumentModel;
    QString port;
    QString documentPath; // the data file, or UntitledDocument
    QString documentId;   // stays until the table is cleared or another file is opened
    // The print information at that moment.
    QString documentNo;
    QString company;
    QString department;
    QString user;
    QString productNo;
    QString productName;
    QString rowName;
    // 20°, 60°, 85°; nothing where the table shows "-".
    std::optional<double> value20;
    std::optional<double> value60;
    std::optional<double> value85;
    QString result; // the row's OK/NG text when the caller knew it; empty: not stored
    ReadingOrigin origin = ReadingOrigin::Measured;
    // The last passing instrument check at the time it was taken; empty when
    // there was none (or the check interval had passed).
    QString checkUuid;

    friend bool operator==(const ArchivedReading&, const ArchivedReading&) = default;
};

// A row renamed in the table after it was archived. The reading stays as it
// was taken; the new name is kept beside it as an event.
struct RowRenameEvent {
    QString uuid; // of the event itself
    QDateTime renamedAtUtc;
    QString station;
    QString documentId;
    QString oldName;
    QString newName;

    friend bool operator==(const RowRenameEvent&, const RowRenameEvent&) = default;
};

// A fresh identifier for a reading, an event or a document.
QString newArchiveUuid();
