#pragma once

class MeasureTable;

// The bookkeeping around a header-click sort. The blank rows below the data
// would otherwise be sorted in among the data rows, so they are taken out
// before the sort and put back, at the end, after it; the data rows are then
// renumbered in their new order. Their names stay as they were.
class HeaderSortGuard {
public:
    // Before the sort by `column`: false cancels it (the " SEL" column, or a
    // table without data). Otherwise removes the blank rows.
    bool prepare(MeasureTable& table, int column);
    // After the sort: renumbers the rows and puts the blank rows back.
    void finish(MeasureTable& table);

private:
    int removedBlankRows_ = 0;
};
