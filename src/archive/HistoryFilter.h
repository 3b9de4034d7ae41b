#pragma once

#include <QDateTime>
#include <QString>

// What the history window asks for. Every part left empty (or invalid)
// matches everything; the parts given must all match.
struct HistoryFilter {
    QDateTime from; // taken at or after (any time zone)
    QDateTime to;   // taken before
    // A part of the product no. or of the product name, letter case ignored.
    QString product;
    // Exactly as stored: one document (from the clearing of the table or the
    // opening of a file to the next), or every document kept under a path.
    QString documentId;
    QString documentPath;
    QString station;
    QString operatorName;
    QString instrumentModel;
    QString result; // "OK", "NG": only readings archived with their result
    // Only readings no passing instrument check vouched for when they were taken.
    bool withoutValidCheck = false;
};
