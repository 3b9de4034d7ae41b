#pragma once

#include <QString>

class MeasureTable;

// The find window's search: whole-cell, case-sensitive matches of the stored
// texts in the columns "Name" to "Result", row by row from the table's
// current row down. A hit becomes the current cell, and its row the
// highlighted one.
class TableSearch {
public:
    enum class Outcome {
        Found,
        EmptyText, // nothing to look for
        Complete,  // no further hit after at least one
        NotFound,  // no hit at all
    };

    explicit TableSearch(MeasureTable& table) : table_(table) {}

    // A fresh search from the top: the cursor goes to the header row.
    void start();
    // Looks for the next cell holding exactly `text`. A text other than the
    // last one starts again from the top; after the last hit the next search
    // starts from the top too.
    Outcome next(const QString& text);
    int foundCount() const { return found_; }

    // The message that tells the user an outcome; empty for Found.
    static QString message(Outcome outcome);

private:
    MeasureTable& table_;
    QString lastText_;
    int found_ = 0;
};
