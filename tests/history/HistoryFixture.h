/*
 * Builds five archived readings and writes them into an archive file inside a temporary folder,
 * for the history tests. readings() turns a table of Row values into ArchivedReading records,
 * archiveWith() stores a list through LocalArchive and returns the file path, and namesOf()
 * reduces results to their row names so tests can compare short lists. Times go through local(),
 * so the process time zone must be set before the first call. DocumentOne is shared by three rows,
 * so a filter by that id or its path finds more than one reading.
 */
#pragma once

// A few archived readings, written through the PC's archive into a
// temporary folder, at moments given in local time.
#include "archive/ArchivedReading.h"
#include "archive/LocalArchive.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace HistoryFixture {

inline const QString DocumentOne = QStringLiteral("3f6b1c2a-8d4e-4f0a-9b7c-1a2b3c4d5e6f");
inline const QString DocumentTwo = QStringLiteral("9e8d7c6b-5a49-4382-a1b0-c9d8e7f6a5b4");

// Reads the arguments as wall-clock time in the process's local zone, in a fixed year, and returns
// the same moment in UTC; under UTC+8, 00:30 local is 16:30 UTC of the day before.
inline QDateTime local(int month, int day, int h, int m, int s = 0, int ms = 0) {
    return QDateTime(QDate(2026, month, day), QTime(h, m, s, ms), Qt::LocalTime).toUTC();
}

// One reading as plain literals; an empty optional means no value at that angle, and each text is
// read as UTF-8.
struct Row {
    const char* name;
    QDateTime at;
    const char* station;
    const char* operatorName;
    const char* model;
    const char* productNo;
    const char* productName;
    const char* documentPath;
    QString documentId;
    std::optional<double> v20, v60, v85;
    const char* result;
};

// Oldest first: d, a, b, c, e.
inline QList<ArchivedReading> readings() {
    // Row a sits just after a local midnight, b at the last millisecond of that day and c at the
    // next midnight, so a day filter must use local days to keep a and b together and c apart. Row
    // d has quotes, a comma and a percent sign in its name, and c has non-ASCII text.
    const Row rows[] = {
        {"a", local(3, 1, 0, 30), "qc-1", "alice", "VK300", "PX-2231", "Gloss panel",
         "/data/march.vk", DocumentOne, 10.0, 80.0, 95.0, "OK"},
        {"b", local(3, 1, 23, 59, 59, 999), "qc-1", "bob", "VK100", "PX-2231", "Gloss panel",
         "/data/march.vk", DocumentOne, std::nullopt, 81.5, std::nullopt, "NG"},
        {"c", local(3, 2, 0, 0), "qc-2", "alice", "VK300", "PX-9000", "Matte 哑光 panel",
         "Untitled", DocumentTwo, 11.0, 84.0, 96.0, "OK"},
        {"d", local(2, 28, 23, 59), "qc-2", "carol", "VK100S", "", "Panel \"A\", 50%", "Untitled",
         QStringLiteral("doc-three"), std::nullopt, 90.0, std::nullopt, ""},
        {"e", local(3, 5, 10, 0), "qc-1", "alice", "VK300", "PX-2231", "Gloss panel",
         "/data/march.vk", DocumentOne, 12.0, 83.0, 97.0, "NG"},
    };
    QList<ArchivedReading> list;
    for (const Row& row : rows) {
        ArchivedReading r;
        // Every reading gets a uuid from newArchiveUuid and the same port; fields not set here
        // keep their ArchivedReading defaults.
        r.uuid = newArchiveUuid();
        r.takenAtUtc = row.at;
        r.station = QString::fromUtf8(row.station);
        r.operatorName = QString::fromUtf8(row.operatorName);
        r.instrumentModel = QString::fromUtf8(row.model);
        r.port = QStringLiteral("/dev/ttyUSB0");
        r.documentPath = QString::fromUtf8(row.documentPath);
        r.documentId = row.documentId;
        r.productNo = QString::fromUtf8(row.productNo);
        r.productName = QString::fromUtf8(row.productName);
        r.rowName = QString::fromUtf8(row.name);
        r.value20 = row.v20;
        r.value60 = row.v60;
        r.value85 = row.v85;
        r.result = QString::fromUtf8(row.result);
        list.append(r);
    }
    return list;
}

// An archive file in `dir` holding `readings`; empty when it could not be written.
inline QString archiveWith(const QTemporaryDir& dir, const QList<ArchivedReading>& readings) {
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    LocalArchive archive(file);
    // A failure either to open or to append gives the empty string, which the callers check with
    // isEmpty.
    if (!archive.isOpen() || !archive.appendAll(readings))
        return {};
    return file;
}

// Keeps the order of the list, so comparing names also checks the order of the results.
inline QStringList namesOf(const QList<ArchivedReading>& readings) {
    QStringList names;
    for (const ArchivedReading& r : readings)
        names << r.rowName;
    return names;
}

} // namespace HistoryFixture
