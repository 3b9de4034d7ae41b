#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

// What happened, as the event log names it. The stored word never changes
// once written: the chain's hashes cover it.
enum class EventKind {
    ReadingTaken,
    VerdictChanged,
    LinkedToDocument,
    RowsDeleted,
    RowRenamed,
    StandardSampleSet,
    StandardSampleCleared,
    ToleranceChanged,
    FileOpened,
    FileSaved,
    ExportProduced,
    ReportProduced,
    SettingsChanged,
    InstrumentOperation,
    ProgramStarted,
    ProgramEnded,
};

QString eventKindText(EventKind kind);
std::optional<EventKind> eventKindFromText(const QString& text);

// An event as the program reports it; the log adds who, where and its
// place in the station's chain.
struct ArchiveEvent {
    EventKind kind = EventKind::ProgramStarted;
    QDateTime atUtc;
    QString printUser; // the print information's User at that moment
    QString reason;    // asked of the user where install.ini requires one
    QJsonObject details;
    // A file whose SHA-256 goes into the details as "sha256", read by the
    // log on its own thread (a data file saved, an export).
    QString fileToHash;
};

// An event as the log keeps it: one link of its station's chain.
struct StoredEvent {
    qint64 seq = 0; // the archive's own order of arrival
    QString uuid;
    QString station;
    qint64 stationSeq = 0; // 1, 2, 3... within the station's chain
    qint64 atMs = 0;
    QString kind;
    QString loginName;
    QString printUser;
    QString reason;
    QString details; // compact JSON, kept as written: the hash covers these bytes
    QString previousHash;
    QString hash;
};

Q_DECLARE_METATYPE(StoredEvent)

// The hash before a station's first event.
inline const QString GenesisHash = QString(64, QLatin1Char('0'));

// The bytes the hash covers: every field but seq and the hashes, each as
// its length and its UTF-8 bytes, so no two events read alike.
QByteArray canonicalContent(const StoredEvent& event);
// SHA-256, lower-case hex, of the previous hash and the canonical content.
QString chainHash(const QString& previousHash, const QByteArray& canonical);
inline QString chainHashOf(const StoredEvent& event) {
    return chainHash(event.previousHash, canonicalContent(event));
}

// The next link after (`headSeq`, `headHash`) of `station`.
StoredEvent chainedEvent(const ArchiveEvent& event, const QString& uuid, const QString& station,
                         const QString& loginName, qint64 headSeq, const QString& headHash);
