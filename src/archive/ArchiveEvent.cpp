/*
 * Names event kinds with fixed words and builds the hash chain of a station's event log. Each
 * stored event is turned into canonical bytes, one length-prefixed field after another. These
 * bytes are hashed with SHA-256 together with the previous event's hash, and chainedEvent fills in
 * the next link from the current head.
 */
#include "archive/ArchiveEvent.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <array>
#include <utility>

namespace {

// The word for each kind, used in both directions. A changed word would change the canonical
// bytes, and therefore the hash, of every event of that kind.
constexpr std::array<std::pair<EventKind, const char*>, 16> KindWords{{
    {EventKind::ReadingTaken, "reading-taken"},
    {EventKind::VerdictChanged, "verdict-changed"},
    {EventKind::LinkedToDocument, "linked-to-document"},
    {EventKind::RowsDeleted, "rows-deleted"},
    {EventKind::RowRenamed, "row-renamed"},
    {EventKind::StandardSampleSet, "standard-sample-set"},
    {EventKind::StandardSampleCleared, "standard-sample-cleared"},
    {EventKind::ToleranceChanged, "tolerance-changed"},
    {EventKind::FileOpened, "file-opened"},
    {EventKind::FileSaved, "file-saved"},
    {EventKind::ExportProduced, "export-produced"},
    {EventKind::ReportProduced, "report-produced"},
    {EventKind::SettingsChanged, "settings-changed"},
    {EventKind::InstrumentOperation, "instrument-operation"},
    {EventKind::ProgramStarted, "program-started"},
    {EventKind::ProgramEnded, "program-ended"},
}};

// Writes the length, a colon, the bytes and a semicolon, so "abc" becomes "3:abc;". A uuid "a"
// with station "bc" gives "1:a;2:bc;", while "ab" with "c" gives "2:ab;1:c;", so moving bytes
// across fields always changes the content.
void appendField(QByteArray& out, const QByteArray& bytes) {
    out += QByteArray::number(bytes.size());
    out += ':';
    out += bytes;
    out += ';';
}

} // namespace

QString eventKindText(EventKind kind) {
    for (const auto& [k, word] : KindWords) {
        if (k == kind)
            return QString::fromLatin1(word);
    }
    // An EventKind value missing from the table yields an empty word.
    return {};
}

std::optional<EventKind> eventKindFromText(const QString& text) {
    for (const auto& [k, word] : KindWords) {
        if (text == QLatin1String(word))
            return k;
    }
    return std::nullopt;
}

QByteArray canonicalContent(const StoredEvent& event) {
    // The field order below is part of the hash. Reordering or adding a field would stop every
    // stored hash from matching.
    QByteArray out;
    out.reserve(128 + event.details.size());
    appendField(out, event.uuid.toUtf8());
    appendField(out, event.station.toUtf8());
    appendField(out, QByteArray::number(event.stationSeq));
    appendField(out, QByteArray::number(event.atMs));
    appendField(out, event.kind.toUtf8());
    appendField(out, event.loginName.toUtf8());
    appendField(out, event.printUser.toUtf8());
    appendField(out, event.reason.toUtf8());
    appendField(out, event.details.toUtf8());
    return out;
}

QString chainHash(const QString& previousHash, const QByteArray& canonical) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The previous hash goes in first, so every link depends on all the links before it. A change
    // to any earlier event changes every later hash.
    hash.addData(previousHash.toLatin1());
    hash.addData(canonical);
    return QString::fromLatin1(hash.result().toHex());
}

StoredEvent chainedEvent(const ArchiveEvent& event, const QString& uuid, const QString& station,
                         const QString& loginName, qint64 headSeq, const QString& headHash) {
    StoredEvent stored;
    stored.uuid = uuid;
    stored.station = station;
    // The chain numbers events from 1. A head of 0 gives the station's first event the number 1.
    stored.stationSeq = headSeq + 1;
    stored.atMs = event.atUtc.toMSecsSinceEpoch();
    stored.kind = eventKindText(event.kind);
    stored.loginName = loginName;
    stored.printUser = event.printUser;
    stored.reason = event.reason;
    // Stored as compact JSON text, so that the exact bytes that were hashed are the ones kept.
    stored.details = QString::fromUtf8(QJsonDocument(event.details).toJson(QJsonDocument::Compact));
    // A station without a head starts from GenesisHash, 64 zeros.
    stored.previousHash = headHash.isEmpty() ? GenesisHash : headHash;
    // Computed last because chainHashOf reads every field set above. Setting a field after this
    // line would leave the hash stale.
    stored.hash = chainHashOf(stored);
    return stored;
}
