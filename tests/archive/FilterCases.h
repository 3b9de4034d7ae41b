/*
 * Holds one fixed set of six readings and the QTest data rows that pair a HistoryFilter with the
 * row names it must return, so the PC's archive and the server run the same cases. readings()
 * builds the rows to store. addRows() and addSummaryRows() fill a data table and must run inside a
 * _data slot. namesOf() and figuresOf() turn query results into the shapes the expected columns
 * hold, so they can be compared directly.
 */
#pragma once

// The same small archive and the same filters for the PC's archive and the
// server: each filter with the rows (by name, oldest first) it must find.
#include "archive/ArchivedReading.h"
#include "archive/HistoryFilter.h"
#include "archive/HistoryQuery.h"

#include <QList>
#include <QStringList>
#include <QTest>

// QTest columns travel in QVariant, so HistoryFilter must be registered before
// addColumn<HistoryFilter> can be used.
Q_DECLARE_METATYPE(HistoryFilter)

namespace FilterCases {

// Every test time is UTC in one fixed year, so the only offset in play is the one a case sets on
// purpose.
inline QDateTime utc(int month, int day, int h, int m, int s = 0, int ms = 0) {
    return QDateTime(QDate(2026, month, day), QTime(h, m, s, ms), Qt::UTC);
}

// Only the fields the filter cases look at; readings() gives every other field a fixed value or
// leaves it unset.
struct Row {
    const char* name;
    QDateTime at;
    const char* station;
    const char* operatorName;
    const char* model;
    const char* productNo;
    const char* productName;
    const char* documentId;
    const char* documentPath;
    const char* result;
};

inline QList<ArchivedReading> readings() {
    // The rows are out of time order (r5 is the oldest), so the expected lists also test the
    // sorting. r3 sits one millisecond before r4, which falls exactly on the month boundary, and
    // r4's product name holds % and _ for the literal-character cases.
    const Row rows[] = {
        {"r1", utc(3, 1, 8, 0), "qc-1", "alice", "VK300", "PX-2231", "Gloss panel", "doc-A",
         "/data/march.vk", "OK"},
        {"r2", utc(3, 15, 12, 0), "qc-1", "bob", "VK100", "PX-2231", "Gloss panel", "doc-A",
         "/data/march.vk", "NG"},
        {"r3", utc(3, 31, 23, 59, 59, 999), "qc-2", "alice", "VK300", "PX-9000", "Matte panel",
         "doc-B", "/data/other.vk", "OK"},
        {"r4", utc(4, 1, 0, 0), "qc-2", "bob", "VK300", "px-2231b", "Panel 50%_off", "doc-B",
         "/data/other.vk", "NG"},
        {"r5", utc(2, 28, 10, 0), "qc-3", "carol", "VK100S", "", "Frame", "doc-C", "Untitled", ""},
        {"r6", utc(3, 10, 9, 30), "qc-1", "alice", "VK300", "PX-2231", "Gloss panel", "doc-C",
         "Untitled", ""},
    };
    QList<ArchivedReading> result;
    int index = 0;
    for (const Row& row : rows) {
        ArchivedReading r;
        r.uuid = newArchiveUuid();
        r.takenAtUtc = row.at;
        r.station = QString::fromUtf8(row.station);
        r.operatorName = QString::fromUtf8(row.operatorName);
        r.instrumentModel = QString::fromUtf8(row.model);
        r.port = QStringLiteral("/dev/ttyUSB0");
        r.documentPath = QString::fromUtf8(row.documentPath);
        r.documentId = QString::fromUtf8(row.documentId);
        r.productNo = QString::fromUtf8(row.productNo);
        r.productName = QString::fromUtf8(row.productName);
        r.rowName = QString::fromUtf8(row.name);
        // Only even indexes (r1, r3, r5) get a 20° value: 10, 12 and 14. Every row gets a 60°
        // value of 80 + index (r1 80 up to r6 85), which are the figures addSummaryRows expects.
        if (index % 2 == 0)
            r.value20 = 10.0 + index;
        r.value60 = 80.0 + index;
        r.result = QString::fromUtf8(row.result);
        // r1 and r3 were taken while a passing check vouched for the instrument.
        if (index == 0 || index == 2)
            r.checkUuid = newArchiveUuid();
        result.append(r);
        ++index;
    }
    return result;
}

// The columns "filter" and "expected" and one row per case.
inline void addRows() {
    QTest::addColumn<HistoryFilter>("filter");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char* name, HistoryFilter filter, QStringList expected) {
        QTest::newRow(name) << filter << expected;
    };
    HistoryFilter f;
    row("no filter: everything, oldest first", f, {"r5", "r1", "r6", "r2", "r3", "r4"});

    // Resetting f before each case keeps fields from the previous case out of this one.
    f = {};
    f.from = utc(3, 1, 0, 0);
    f.to = utc(4, 1, 0, 0);
    // r3, at the last millisecond before `to`, is found; r4, exactly at `to`, is not.
    row("March: from inclusive, to exclusive", f, {"r1", "r6", "r2", "r3"});

    f = {};
    // This is r3's instant written with a one-hour offset. It must be compared as an instant, so
    // r3 (equal to from, which is inclusive) and r4 match.
    f.from = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999), Qt::UTC).toOffsetFromUtc(3600);
    row("from given in another time zone", f, {"r3", "r4"});

    f = {};
    f.product = QStringLiteral("px-2231");
    // Matches part of the product number or the product name in any letter case, so r4's px-2231b
    // is found too.
    row("product no. part, letter case ignored", f, {"r1", "r6", "r2", "r4"});

    f = {};
    f.product = QStringLiteral("MATTE");
    row("product name part", f, {"r3"});

    f = {};
    f.product = QStringLiteral("50%_");
    // % and _ must match only themselves, so only r4's name, which holds both, is found.
    row("wildcard characters are literal", f, {"r4"});

    f = {};
    f.product = QStringLiteral("%");
    row("a lone percent sign finds only itself", f, {"r4"});

    f = {};
    f.documentId = QStringLiteral("doc-B");
    row("document id", f, {"r3", "r4"});

    f = {};
    f.documentPath = QStringLiteral("/data/march.vk");
    row("document path", f, {"r1", "r2"});

    f = {};
    f.documentPath = QStringLiteral("march");
    // The document path is compared whole, so a fragment of it finds nothing.
    row("document path is exact, not a part", f, {});

    f = {};
    f.documentId = QStringLiteral("doc-C");
    f.documentPath = QStringLiteral("Untitled");
    f.operatorName = QStringLiteral("alice");
    row("document id, path and operator", f, {"r6"});

    f = {};
    f.station = QStringLiteral("qc-1");
    row("station", f, {"r1", "r6", "r2"});

    f = {};
    f.station = QStringLiteral("qc");
    row("station is exact, not a prefix", f, {});

    f = {};
    f.operatorName = QStringLiteral("bob");
    row("operator", f, {"r2", "r4"});

    f = {};
    f.instrumentModel = QStringLiteral("VK100");
    // The model is compared exactly, so r5's VK100S stays out.
    row("instrument exact: VK100 is not VK100S", f, {"r2"});

    f = {};
    f.result = QStringLiteral("NG");
    row("result NG", f, {"r2", "r4"});

    f = {};
    f.result = QStringLiteral("OK");
    f.station = QStringLiteral("qc-2");
    row("result and station", f, {"r3"});

    f = {};
    f.product = QStringLiteral("PX-2231");
    f.from = utc(3, 1, 0, 0);
    f.to = utc(4, 1, 0, 0);
    row("product and month", f, {"r1", "r6", "r2"});

    f = {};
    // Only r1 and r3 carry a check uuid, so the other four are returned, oldest first.
    f.withoutValidCheck = true;
    row("taken without a valid check", f, {"r5", "r6", "r2", "r4"});

    f = {};
    f.withoutValidCheck = true;
    f.station = QStringLiteral("qc-2");
    row("without a valid check at a station", f, {"r4"});

    f = {};
    f.station = QStringLiteral("qc-9");
    row("nothing matches", f, {});
}

// The sums of a filter's readings: the columns "filter", "readings", "ng",
// and for 20° and 60° the count, sum, sum of squares, minimum and maximum.
inline void addSummaryRows() {
    // Each angle's list is n, sum, sum of squares, min and max; an angle with no values is
    // expected as five zeros.
    QTest::addColumn<HistoryFilter>("filter");
    QTest::addColumn<qint64>("readings");
    QTest::addColumn<qint64>("ng");
    QTest::addColumn<QList<double>>("angle20"); // n, sum, squares, min, max
    QTest::addColumn<QList<double>>("angle60");
    HistoryFilter f;
    f.result = QStringLiteral("NG"); // r2 and r4: no 20° value
    // r2 and r4 have the 60° values 81 and 83: sum 164, squares 6561 + 6889 = 13450.
    QTest::newRow("NG") << f << qint64(2) << qint64(2) << QList<double>{0, 0, 0, 0, 0}
                        << QList<double>{2, 81 + 83, 81 * 81 + 83 * 83, 81, 83};
    f = {};
    f.from = utc(3, 1, 0, 0);
    f.to = utc(4, 1, 0, 0); // r1, r2, r3, r6
    // r1, r2, r3 and r6 match, and only r2 is NG. 20°: r1 10 and r3 12 give 22 and 244. 60°: 80,
    // 81, 82 and 85 sum to 328.
    QTest::newRow("March") << f << qint64(4) << qint64(1)
                           << QList<double>{2, 10 + 12, 100 + 144, 10, 12}
                           << QList<double>{4, 80 + 81 + 82 + 85,
                                            80 * 80 + 81 * 81 + 82 * 82 + 85 * 85, 80, 85};
    f = {};
    f.station = QStringLiteral("qc-9");
    QTest::newRow("nothing") << f << qint64(0) << qint64(0) << QList<double>{0, 0, 0, 0, 0}
                             << QList<double>{0, 0, 0, 0, 0};
}

// Same order as the expected lists, with the count converted to double so all five figures fit one
// list.
inline QList<double> figuresOf(const HistorySummary::Angle& angle) {
    return {double(angle.n), angle.sum, angle.sumOfSquares, angle.min, angle.max};
}

// Keeps the query's order, so comparing with an expected list also checks the oldest-first
// sorting.
inline QStringList namesOf(const QList<ArchivedReading>& readings) {
    QStringList names;
    for (const ArchivedReading& r : readings)
        names.append(r.rowName);
    return names;
}

} // namespace FilterCases
