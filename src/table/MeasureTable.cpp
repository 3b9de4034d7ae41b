/*
 * Keeps the measurement grid as a vector of rows whose element 0 is the header row, and serves it
 * to Qt views, where Qt row q is grid row q + 1. Cell setters clip their range, change the cells,
 * and pass the rectangle to touched(), which grows one dirty rectangle and sends dataChanged at
 * once, or when the last open ChangeBatch ends. Alongside the texts the table keeps three cached
 * facts: the value readings parsed from the value cells, a lazily found first blank "NO." row (-1
 * meaning unknown), and valuesVersion_, bumped by every change that can alter an evaluation.
 */
#include "table/MeasureTable.h"
#include "link/GlossValue.h"
#include "platform/Translated.h"
#include "table/CellNumbers.h"
#include "table/ReadingText.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace MeasureColumns;

// Only the height is set; cells, readings and arrival time keep their defaults.
MeasureRow MeasureRow::blank(int heightTwips) {
    MeasureRow row;
    row.heightTwips = heightTwips;
    return row;
}

// Copies every column's text, then parses the value readings once, so that rows entering from
// outside carry numbers as well as texts.
MeasureRow MeasureRow::fromTexts(const MeasureRowTexts& texts, int heightTwips) {
    MeasureRow row = blank(heightTwips);
    for (int c = 0; c < Count; ++c)
        row.cells[size_t(c)].text = texts[size_t(c)];
    row.readingsFromTexts();
    return row;
}

// Angle k reads column Value20 + k, so k = 2 reads Value20 + 2; this relies on the three value
// columns lying next to each other.
void MeasureRow::readingsFromTexts() {
    for (int k = 0; k < 3; ++k)
        readings[size_t(k)] = CellNumbers::reading(cells[size_t(Value20 + k)].text);
}

// The header row is created here and never removed, so rows() is at least 1 and a new table has no
// Qt rows. Every column starts 1400 twips wide, and decimals -1 means no number format.
MeasureTable::MeasureTable(QObject* parent) : QAbstractTableModel(parent) {
    rows_.push_back(MeasureRow::blank(HeaderRowHeightTwips));
    columnWidths_.fill(1400);
    columnAlignments_.fill(Qt::AlignLeft);
    columnDecimals_.fill(-1);
}

MeasureTable::~MeasureTable() = default;

// Row 0 is never a data row, whatever its "NO." cell holds.
bool MeasureTable::isDataRow(int r) const {
    return r >= 1 && r < rows() && !text(r, No).isEmpty();
}

// On an unknown cache, scans from row 1 to the first empty "NO." cell and stores it. Example: rows
// 1 and 2 numbered, row 3 empty gives 3; with rows() = 5 and all four body rows numbered it gives
// 5.
int MeasureTable::firstBlankRow() const {
    if (firstBlank_ < 0) {
        int r = 1;
        while (r < rows() && !text(r, No).isEmpty())
            ++r;
        firstBlank_ = r;
    }
    return firstBlank_;
}

// Keeps the first-blank cache right after text was written to "NO." cells of rows r1 .. r2. An
// unknown cache stays unknown, and a multi-row write drops it. Filling the first blank moves it
// past the filled rows that follow; clearing an earlier row moves it back. Example: cache 4, row 4
// filled, row 5 filled, row 6 empty gives 6; clearing row 2 then gives 2.
void MeasureTable::noteNumberTexts(int r1, int r2, const QString& text) {
    if (firstBlank_ < 0)
        return;
    if (r1 != r2) {
        firstBlank_ = -1;
        return;
    }
    if (!text.isEmpty() && r1 == firstBlank_) {
        int r = r1 + 1;
        while (r < rows() && !this->text(r, No).isEmpty())
            ++r;
        firstBlank_ = r;
    } else if (text.isEmpty() && r1 >= 1 && r1 < firstBlank_) {
        firstBlank_ = r1;
    }
}

// ---- rows -------------------------------------------------------------------

int MeasureTable::appendRow(int heightTwips) {
    // The new row is always the last one.
    appendRows(1, heightTwips);
    return rows() - 1;
}

// The first new grid row is the old rows(), which is Qt row rows() - 1. Example: rows() = 5 and
// count 2 announce Qt rows 4..5, grid rows 5..6. A cache equal to the old rows() still names the
// first new blank row, so it is kept.
void MeasureTable::appendRows(int count, int heightTwips) {
    if (count <= 0)
        return;
    const int firstViewRow = rows() - 1;
    beginInsertRows(QModelIndex(), firstViewRow, firstViewRow + count - 1);
    rows_.resize(rows_.size() + size_t(count), MeasureRow::blank(heightTwips));
    endInsertRows();
}

// Row r is Qt row r - 1. A row removed before the first blank moves it up by one (cache 5, remove
// 3, gives 4); removing the first blank itself makes it unknown, since the row moving into its
// place may be numbered.
void MeasureTable::removeRow(int r) {
    if (r < 1 || r >= rows())
        return;
    beginRemoveRows(QModelIndex(), r - 1, r - 1);
    rows_.erase(rows_.begin() + r);
    endRemoveRows();
    ++valuesVersion_;
    if (r < firstBlank_)
        --firstBlank_;
    else if (r == firstBlank_)
        firstBlank_ = -1;
    keepCursorInTable();
}

// The predicate sees every row under its original number, because no row moves until all have been
// asked.
int MeasureTable::removeBodyRowsIf(const std::function<bool(int r)>& remove) {
    std::vector<char> doomed(rows_.size(), 0);
    int count = 0;
    for (int r = 1; r < rows(); ++r) {
        if (remove(r)) {
            doomed[size_t(r)] = 1;
            ++count;
        }
    }
    if (count == 0)
        return 0;
    // One reset instead of a removal per row: removals in the middle of a
    // large table would each move every later row.
    beginResetModel();
    // Starts at 1 so the header row stays in place; kept rows are moved forward in their original
    // order.
    size_t kept = 1;
    for (size_t r = 1; r < rows_.size(); ++r) {
        if (!doomed[r]) {
            if (kept != r)
                rows_[kept] = std::move(rows_[r]);
            ++kept;
        }
    }
    rows_.resize(kept);
    endResetModel();
    ++valuesVersion_;
    firstBlank_ = -1;
    keepCursorInTable();
    return count;
}

// n is raised to 1 so the header row survives. Example: rows() = 10 and n = 4 remove Qt rows 3..8,
// grid rows 4..9. A first blank beyond n means rows 1..n-1 were all numbered, so it becomes n, the
// new rows().
void MeasureTable::truncateRows(int n) {
    n = std::max(n, 1);
    if (n >= rows())
        return;
    beginRemoveRows(QModelIndex(), n - 1, rows() - 2);
    rows_.resize(size_t(n));
    endRemoveRows();
    ++valuesVersion_;
    if (firstBlank_ > n)
        firstBlank_ = n;
    keepCursorInTable();
}

void MeasureTable::replaceBody(std::vector<MeasureRow> body) {
    beginResetModel();
    // The header row goes in front of the new body, so that the body's
    // storage becomes the table's: a large table is not held twice. A body
    // with room reserved for the header is not even reallocated.
    body.insert(body.begin(), std::move(rows_.front()));
    rows_ = std::move(body);
    endResetModel();
    ++valuesVersion_;
    // The new body's numbering is unknown, so the first blank is found again on the next request.
    firstBlank_ = -1;
    keepCursorInTable();
}

// An empty list gets a placeholder so that front() exists; the swap puts the table's header row
// into the adopted vector and the placeholder or old rows leave with `rows` when it is destroyed.
void MeasureTable::adoptRows(std::vector<MeasureRow> rows) {
    if (rows.empty())
        rows.push_back(MeasureRow::blank());
    beginResetModel();
    std::swap(rows.front(), rows_.front());
    rows_.swap(rows);
    endResetModel();
    ++valuesVersion_;
    firstBlank_ = -1;
    keepCursorInTable();
}

void MeasureTable::editBodyColumns(int c1, int c2,
                                   const std::function<void(std::vector<MeasureRow>& rows)>& edit) {
    // The "NO." column is excluded, so the first-blank cache stays valid. Readings are recomputed
    // only if the range overlaps the value columns, and the version bumps only if it overlaps
    // Value20 .. Sort.
    Q_ASSERT(c1 > No && c1 <= c2 && c2 < Count);
    edit(rows_);
    if (c1 <= Value85 && c2 >= Value20)
        for (size_t r = 1; r < rows_.size(); ++r)
            rows_[r].readingsFromTexts();
    if (c1 <= Sort && c2 >= Value20)
        ++valuesVersion_;
    touched(1, c1, rows() - 1, c2);
}

void MeasureTable::editRow(int r, int c1, int c2,
                           const std::function<void(MeasureRow& row)>& edit) {
    // Only columns after "Sort" may change here, so no reading, version or first-blank bookkeeping
    // is needed.
    Q_ASSERT(c1 > Sort && c1 <= c2 && c2 < Count);
    if (r < 1 || r >= rows())
        return;
    edit(rows_[size_t(r)]);
    touched(r, c1, r, c2);
}

// Readings are parsed as each row is built, then the moving overload installs the rows.
void MeasureTable::replaceBody(const std::vector<MeasureRowTexts>& body, int heightTwips) {
    std::vector<MeasureRow> rows;
    rows.reserve(body.size());
    for (const MeasureRowTexts& texts : body)
        rows.push_back(MeasureRow::fromTexts(texts, heightTwips));
    replaceBody(std::move(rows));
}

namespace {
// `text` points into a cell of rows_; the keys are read only while sorting indices, before any row
// is moved.
struct SortKey {
    bool isNumber = false;
    double number = 0;
    const QString* text = nullptr;
};

SortKey sortKeyOf(const QString& text) {
    SortKey key;
    key.text = &text;
    if (const std::optional<double> v = CellNumbers::wholeNumber(text)) {
        key.isNumber = true;
        key.number = *v;
    }
    return key;
}

// Negative, zero or positive as a sorts before, with or after b.
int compareKeys(const SortKey& a, const SortKey& b) {
    // Any number sorts before any text; two numbers compare by value, two texts case-sensitively.
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    if (a.isNumber)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return QString::compare(*a.text, *b.text, Qt::CaseSensitive);
}
} // namespace

// The header row is not sorted, and with fewer than two body rows there is nothing to do.
void MeasureTable::sortBody(int column, Qt::SortOrder order) {
    if (column < 0 || column >= Count || rows() <= 2)
        return;
    const int bodyCount = rows() - 1;
    std::vector<SortKey> keys;
    keys.reserve(size_t(bodyCount));
    for (int r = 1; r < rows(); ++r)
        keys.push_back(sortKeyOf(text(r, column)));

    // newOrder[i] = old body index of the row that ends up at body index i
    std::vector<int> newOrder(static_cast<size_t>(bodyCount));
    for (int i = 0; i < bodyCount; ++i)
        newOrder[size_t(i)] = i;
    const bool ascending = order == Qt::AscendingOrder;
    // Indices are sorted instead of rows so that comparing never moves a row. Descending tests c >
    // 0 instead of reversing, so rows with equal keys keep their order in both directions.
    std::stable_sort(newOrder.begin(), newOrder.end(), [&](int a, int b) {
        const int c = compareKeys(keys[size_t(a)], keys[size_t(b)]);
        return ascending ? c < 0 : c > 0;
    });

    // Sent before any row moves, so views can record their persistent indexes.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<MeasureRow> sorted;
    sorted.reserve(rows_.size());
    sorted.push_back(std::move(rows_[0]));
    for (int oldIndex : newOrder)
        sorted.push_back(std::move(rows_[size_t(oldIndex) + 1]));
    rows_ = std::move(sorted);
    firstBlank_ = -1;
    ++valuesVersion_;

    // Inverts newOrder: newOrder [2, 0, 1] gives newPositionOf[2] = 0, [0] = 1, [1] = 2.
    // Persistent index rows are Qt rows, which are body indices.
    std::vector<int> newPositionOf(static_cast<size_t>(bodyCount));
    for (int i = 0; i < bodyCount; ++i)
        newPositionOf[size_t(newOrder[size_t(i)])] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.isValid() && index.row() < bodyCount
                         ? createIndex(newPositionOf[size_t(index.row())], index.column())
                         : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- cells ------------------------------------------------------------------

bool MeasureTable::clip(int& r1, int& c1, int& r2, int& c2) const {
    // Swaps reversed corners, then clamps to the table. Example: rows() = 4 and (5, 3, 2, -1)
    // become rows 2..3, columns 0..3. False when the range lies wholly outside, such as r1 beyond
    // rows() - 1.
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, rows() - 1);
    c2 = std::min(c2, Count - 1);
    return r1 <= r2 && c1 <= c2;
}

template <typename Change>
void MeasureTable::changeRange(int r1, int c1, int r2, int c2, Change change) {
    if (!clip(r1, c1, r2, c2))
        return;
    // Every cell changes first; the whole rectangle is then announced by one touched() call.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            change(cellRef(r, c));
    touched(r1, c1, r2, c2);
}

void MeasureTable::setText(int r, int c, const QString& text) {
    setText(r, c, r, c, text);
}

void MeasureTable::setCheck(int r, int c, CellCheck check) {
    setCheck(r, c, r, c, check);
}

void MeasureTable::setText(int r1, int c1, int r2, int c2, const QString& text) {
    // Clipping here gives the reading loop and the "NO." bookkeeping the same bounds as the cells
    // written.
    if (!clip(r1, c1, r2, c2))
        return;
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.text = text; });
    if (c1 == No)
        noteNumberTexts(r1, r2, text);
    if (c1 <= Value85 && c2 >= Value20) {
        // A text typed or pasted into a value cell: read once, here.
        const std::optional<double> reading = CellNumbers::reading(text);
        for (int r = r1; r <= r2; ++r)
            for (int c = std::max(c1, int(Value20)); c <= std::min(c2, int(Value85)); ++c)
                rows_[size_t(r)].readings[size_t(c - Value20)] = reading;
    }
    // Bumps when the range touches No .. Sort, except a range lying wholly between "NO." and the
    // first value column.
    if (c1 <= Sort && c2 >= No && !(c1 > No && c2 < Value20))
        ++valuesVersion_;
}

void MeasureTable::setReadingTenths(int r, int angle, quint16 tenths) {
    // Angle must be 0..2. NoValue leaves no reading; otherwise 853 tenths give 85.3.
    if (r < 1 || r >= rows() || angle < 0 || angle > 2)
        return;
    MeasureRow& row = rows_[size_t(r)];
    row.cells[size_t(Value20 + angle)].text = ReadingText(tenths);
    row.readings[size_t(angle)] =
        tenths == GlossValue::NoValue ? std::nullopt : std::optional<double>(tenths / 10.0);
    ++valuesVersion_;
    touched(r, Value20 + angle, r, Value20 + angle);
}

void MeasureTable::setCheck(int r1, int c1, int r2, int c2, CellCheck check) {
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.check = check; });
}

void MeasureTable::setTextColor(int r1, int c1, int r2, int c2, QRgb color) {
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.textColor = color; });
}

void MeasureTable::setBackground(int r1, int c1, int r2, int c2, QRgb color) {
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.background = color; });
}

void MeasureTable::setBold(int r1, int c1, int r2, int c2, bool bold) {
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.bold = bold; });
}

void MeasureTable::setFontSize(int r1, int c1, int r2, int c2, int points) {
    // Clamped to 0 .. LargestFontSize, so a negative size becomes 0, the grid's default.
    const auto size = quint8(std::clamp(points, 0, TableCell::LargestFontSize));
    changeRange(r1, c1, r2, c2, [&](TableCell& cell) { cell.fontSize = size; });
}

void MeasureTable::setArrivalTime(int r, const QDateTime& when) {
    // Sends no notification, since the grid does not show arrival times.
    if (r >= 1 && r < rows())
        rows_[size_t(r)].arrival = when;
}

// ---- layout -----------------------------------------------------------------

void MeasureTable::setRowHeightTwips(int r, int twips) {
    // The header row is allowed; the signal is sent only when the height really changes.
    if (r < 0 || r >= rows() || rows_[size_t(r)].heightTwips == twips)
        return;
    rows_[size_t(r)].heightTwips = twips;
    Q_EMIT rowHeightChanged(r, twips);
}

void MeasureTable::setColumnWidthTwips(int c, int twips) {
    if (c < 0 || c >= Count || columnWidths_[size_t(c)] == twips)
        return;
    columnWidths_[size_t(c)] = twips;
    Q_EMIT columnWidthChanged(c, twips);
}

void MeasureTable::setColumnAlignment(int c, Qt::Alignment alignment) {
    if (c < 0 || c >= Count)
        return;
    columnAlignments_[size_t(c)] = alignment;
    // Announces the column's body cells so views redraw them with the new alignment.
    touched(1, c, rows() - 1, c);
}

void MeasureTable::setColumnFormat(int c, const QString& format) {
    if (c < 0 || c >= Count)
        return;
    columnFormats_[size_t(c)] = format;
    // Only fixed-point patterns ("0", "0.0", "0.00", ...) are used.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    // Decimals are the characters after the point: "0.00" has the point at 1 in size 4, giving 2;
    // "0" gives 0; empty gives -1, no format.
    columnDecimals_[size_t(c)] =
        format.isEmpty() ? -1 : (point < 0 ? 0 : int(format.size() - point - 1));
    touched(1, c, rows() - 1, c);
}

QString MeasureTable::displayText(int r, int c) const {
    const QString& stored = text(r, c);
    const int decimals = columnDecimals_[size_t(c)];
    // The header row, unformatted columns and empty cells show the stored text; other texts are
    // reformatted only when CellNumbers::wholeNumber reads them, so a text read as 7 shows as
    // "7.00" with 2 decimals.
    if (r == 0 || decimals < 0 || stored.isEmpty())
        return stored;
    const std::optional<double> v = CellNumbers::wholeNumber(stored);
    return v ? QString::number(*v, 'f', decimals) : stored;
}

// ---- cursor -----------------------------------------------------------------

void MeasureTable::setCurrentCell(int r, int c) {
    // Out-of-range positions are clamped, and the signal is sent only when the cell really
    // changes.
    r = std::clamp(r, 0, rows() - 1);
    c = std::clamp(c, 0, Count - 1);
    if (r == currentRow_ && c == currentColumn_)
        return;
    currentRow_ = r;
    currentColumn_ = c;
    Q_EMIT currentCellChanged(r, c);
}

void MeasureTable::showCell(int r, int c) {
    if (isValidCell(r, c))
        Q_EMIT showCellRequested(r, c);
}

// Called after rows shrink; only the row is pulled back, the column stays.
void MeasureTable::keepCursorInTable() {
    if (currentRow_ >= rows()) {
        currentRow_ = rows() - 1;
        Q_EMIT currentCellChanged(currentRow_, currentColumn_);
    }
}

// ---- batching ---------------------------------------------------------------

MeasureTable::ChangeBatch::ChangeBatch(MeasureTable& table) : table_(table) {
    // Batches nest by counting; only the outermost one's end flushes.
    ++table_.batchDepth_;
}

MeasureTable::ChangeBatch::~ChangeBatch() {
    if (--table_.batchDepth_ == 0)
        table_.flushChanges();
}

// A header cell sets its own flag and the range then starts at row 1, so a range covering only row
// 0 adds no body rectangle. Rectangles join by their bounds: (2,3)-(2,3) and (5,1)-(6,1) give rows
// 2..6, columns 1..3.
void MeasureTable::touched(int r1, int c1, int r2, int c2) {
    if (r1 == 0) {
        headerTouched_ = true;
        r1 = 1;
    }
    if (r1 <= r2) {
        if (dirtyTop_ < 0) {
            dirtyTop_ = r1;
            dirtyBottom_ = r2;
            dirtyLeft_ = c1;
            dirtyRight_ = c2;
        } else {
            dirtyTop_ = std::min(dirtyTop_, r1);
            dirtyBottom_ = std::max(dirtyBottom_, r2);
            dirtyLeft_ = std::min(dirtyLeft_, c1);
            dirtyRight_ = std::max(dirtyRight_, c2);
        }
    }
    if (batchDepth_ == 0)
        flushChanges();
}

void MeasureTable::flushChanges() {
    if (headerTouched_) {
        headerTouched_ = false;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, Count - 1);
    }
    if (dirtyTop_ >= 0) {
        // Rows may have been removed during a batch, so the bottom is clipped. Only dirtyTop_ = -1
        // marks the rectangle empty; the column bounds are overwritten by the next touch.
        const int bottom = std::min(dirtyBottom_, rows() - 1);
        const int top = dirtyTop_;
        dirtyTop_ = dirtyBottom_ = -1;
        if (top <= bottom)
            Q_EMIT dataChanged(modelIndex(top, dirtyLeft_), modelIndex(bottom, dirtyRight_));
    }
}

// ---- Qt's view of the table -------------------------------------------------

QModelIndex MeasureTable::modelIndex(int r, int c) const {
    // The header row has no Qt item, so row 0 yields an invalid index.
    if (r < 1 || !isValidCell(r, c))
        return {};
    return index(r - 1, c);
}

int MeasureTable::rowCount(const QModelIndex& parent) const {
    // The header row is not a Qt row.
    return parent.isValid() ? 0 : rows() - 1;
}

int MeasureTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count;
}

namespace {
QVariant cellFont(const TableCell& cell) {
    // With neither bold nor a size set, no font is returned and the view uses its own.
    if (!cell.bold && cell.fontSize == 0)
        return {};
    QFont font;
    font.setBold(cell.bold);
    if (cell.fontSize > 0)
        font.setPointSize(cell.fontSize);
    return font;
}

QVariant cellRole(const TableCell& cell, int role) {
    switch (role) {
    case Qt::EditRole:
        return cell.text;
    case Qt::CheckStateRole:
        // CellCheck::None shows no check box at all, rather than an unticked one.
        if (cell.check == CellCheck::None)
            return {};
        return cell.check == CellCheck::Ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        return QColor(cell.textColor);
    case Qt::BackgroundRole:
        return QColor(cell.background);
    case Qt::FontRole:
        return cellFont(cell);
    default:
        return {};
    }
}
} // namespace

QVariant MeasureTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid())
        return {};
    const int r = gridRow(index);
    const int c = index.column();
    if (!isValidCell(r, c))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The program's own words in these columns are shown and read out in
        // the chosen language; the cell keeps them as files and reports need them.
        if (c == Sort || c == Result)
            return Translated(displayText(r, c));
        return displayText(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(c) | Qt::AlignVCenter);
    default:
        return cellRole(cell(r, c), role);
    }
}

QVariant MeasureTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Count)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Translated(text(0, section));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(section) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return cellRole(cell(0, section), role);
    default:
        return {};
    }
}

Qt::ItemFlags MeasureTable::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No in-place editing and no check toggling by the view: the table's
    // own mouse handling decides what a click does.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Qt's entry point, used for example when a view sorts by a column, goes to the same stable sort.
void MeasureTable::sort(int column, Qt::SortOrder order) {
    sortBody(column, order);
}
