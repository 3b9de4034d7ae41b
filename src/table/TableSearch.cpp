#include "table/TableSearch.h"

#include "table/MeasureTable.h"
#include "table/RowSelection.h"

#include <QCoreApplication>

using namespace MeasureColumns;

void TableSearch::start() {
    table_.setCurrentCell(0, 0);
    found_ = 0;
    lastText_.clear();
}

TableSearch::Outcome TableSearch::next(const QString& text) {
    if (text.isEmpty())
        return Outcome::EmptyText;
    if (text != lastText_) {
        table_.setCurrentCell(0, 0);
        found_ = 0;
        lastText_ = text;
    }
    // After a hit the scan goes on with the next row, so further hits in the
    // same row are not visited.
    for (int r = table_.currentRow() + 1; r < table_.rows(); ++r) {
        for (int c = Name; c <= Result; ++c) {
            if (table_.text(r, c) == text) {
                table_.setCurrentCell(r, c);
                // The hit's row carries the current-row band, as after a click.
                HighlightRow(table_, r);
                table_.showCell(r, c);
                ++found_;
                return Outcome::Found;
            }
        }
    }
    lastText_.clear();
    return found_ > 0 ? Outcome::Complete : Outcome::NotFound;
}

QString TableSearch::message(Outcome outcome) {
    switch (outcome) {
    case Outcome::EmptyText:
        return QCoreApplication::translate("Tavrin", "The content of find cannot be empty!");
    case Outcome::Complete:
        return QCoreApplication::translate("Tavrin",
                                           "Searching everything of specified area is Complete!");
    case Outcome::NotFound:
        return QCoreApplication::translate("Tavrin", "Search Content not found!");
    case Outcome::Found:
        break;
    }
    return {};
}
