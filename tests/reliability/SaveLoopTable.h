#pragma once

#include "documents/DataFileFormat.h"

// The two versions of a large table that the save-kill test saves over each
// other. Every record differs between them, so a file made of parts of both
// cannot pass for either.
namespace SaveLoopTable {

constexpr int Rows = 100000;

inline DataFileContents contents(int version) {
    DataFileContents c;
    const QString v = QString::number(version);
    c.info.texts = {"D-" + v, "Plant " + v, "Quality", "Operator " + v, "P-7", "Panel " + v};
    c.tolerance = version == 0 ? QStringLiteral("1.5") : QStringLiteral("2");
    c.rows.reserve(Rows);
    for (int r = 1; r <= Rows; ++r) {
        const int a = (r * 7 + version * 3) % 1000;
        c.rows.push_back({QStringLiteral("S%1-%2").arg(r, 6, 10, QLatin1Char('0')).arg(version),
                          QString::number(a / 10.0), QString::number((a + 250) % 1000 / 10.0),
                          r % 13 == 0 ? QStringLiteral("-") : QString::number((a + 500) / 10.0),
                          r == 1 ? QStringLiteral("TYPE") : QStringLiteral("Sample"), "0", "0", "0",
                          version == 0 ? QStringLiteral("OK") : QStringLiteral("NG")});
    }
    return c;
}

} // namespace SaveLoopTable
