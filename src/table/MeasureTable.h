#pragma once

#include "table/EvaluationBasis.h"
#include "table/MeasureColumns.h"
#include "table/TableCell.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The texts of one table row, columns 0 ("NO.") to 10 ("Result").
using MeasureRowTexts = std::array<QString, MeasureColumns::Count>;

// One row of the measurement table as the table stores it.
struct MeasureRow {
    std::array<TableCell, MeasureColumns::Count> cells;
    int heightTwips = MeasureColumns::AppendedRowHeightTwips;
    // When the row's reading reached the PC. Kept only in memory (the data
    // file has no place for it), so rows loaded from a file have none. It
    // lives in the row so that sorting and deleting carry it along.
    QDateTime arrival;
    // The readings of the value cells (20°, 60°, 85°) as numbers; none for
    // the no-value mark or a text holding no number. Set with the cell's
    // text, so nobody reads a reading back from what the grid shows.
    std::array<std::optional<double>, 3> readings;

    // Reads the value cells' texts into `readings`, once, where texts enter
    // the table from outside (a data file, a history search).
    void readingsFromTexts();

    static MeasureRow blank(int heightTwips = MeasureColumns::AppendedRowHeightTwips);
    // Texts in default style (black on white, not bold, no check box).
    static MeasureRow fromTexts(const MeasureRowTexts& texts,
                                int heightTwips = MeasureColumns::AppendedRowHeightTwips);
};

// The measurement table: the program's document and the grid's only store.
//
// The table's own API counts rows as the grid does: row 0 is the header row,
// rows 1 .. rows() - 1 are body rows. Qt's item rows are the body rows only
// (Qt row q = grid row q + 1) and the header row is Qt's horizontal header;
// gridRow() and modelIndex() are the one place where the two numberings meet.
//
// Every setter notifies the view. Work on many cells belongs inside a
// ChangeBatch, which sends one dataChanged for the rectangle it touched.
class MeasureTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MeasureTable(QObject* parent = nullptr);
    ~MeasureTable() override;

    // ---- size and rows --------------------------------------------------
    int rows() const { return static_cast<int>(rows_.size()); }
    static constexpr int columns() { return MeasureColumns::Count; }
    bool isValidCell(int r, int c) const { return r >= 0 && r < rows() && c >= 0 && c < columns(); }
    // A body row whose "NO." cell is not empty.
    bool isDataRow(int r) const;
    // The first body row whose "NO." cell is empty; rows() when every body
    // row is a data row. Kept up to date cheaply, since every intake asks.
    int firstBlankRow() const;

    // Appends one blank row at the end; returns its row number.
    int appendRow(int heightTwips = MeasureColumns::AppendedRowHeightTwips);
    // Appends `count` blank rows in one notification.
    void appendRows(int count, int heightTwips = MeasureColumns::AppendedRowHeightTwips);
    // Removes body row r; later rows move up. Row 0 cannot be removed.
    void removeRow(int r);
    // Removes every body row for which `remove(r)` is true, in one pass.
    // Returns the number of rows removed.
    int removeBodyRowsIf(const std::function<bool(int r)>& remove);
    // Keeps rows 0 .. n - 1 (n >= 1) and drops the rest.
    void truncateRows(int n);
    // Replaces every body row (the header row stays), e.g. when a file loads.
    void replaceBody(std::vector<MeasureRow> body);
    void replaceBody(const std::vector<MeasureRowTexts>& body,
                     int heightTwips = MeasureColumns::AppendedRowHeightTwips);
    // Takes `rows` as the table's rows without copying or moving them: rows
    // prepared elsewhere (e.g. on the thread that read a file) numbered as
    // the table numbers them. rows[0] only holds the header row's place; the
    // table keeps its own header row.
    void adoptRows(std::vector<MeasureRow> rows);
    // Lets `edit` change the cells of columns c1 .. c2 of the body rows in
    // place, and announces that range as changed. The rows come numbered as
    // the table numbers them, the header row at 0 (which `edit` leaves
    // alone). For changes over the whole table; never the "NO." column,
    // which the table keeps track of.
    void editBodyColumns(int c1, int c2,
                         const std::function<void(std::vector<MeasureRow>& rows)>& edit);
    // Lets `edit` change the cells of columns c1 .. c2 of body row r, and
    // announces them as changed; the one-row form of editBodyColumns.
    void editRow(int r, int c1, int c2, const std::function<void(MeasureRow& row)>& edit);
    const MeasureRow& row(int r) const { return rows_[static_cast<size_t>(r)]; }

    // Stable sort of the body rows by the texts of `column`: two numbers
    // compare as numbers, two other texts as texts, and numbers come before
    // other texts. Descending reverses that order; equal rows keep theirs.
    void sortBody(int column, Qt::SortOrder order);

    // ---- cells ----------------------------------------------------------
    const TableCell& cell(int r, int c) const { return rows_[size_t(r)].cells[size_t(c)]; }
    const QString& text(int r, int c) const { return cell(r, c).text; }
    void setText(int r, int c, const QString& text);
    // The reading of row r at angle 0 (20°), 1 (60°) or 2 (85°): the number
    // its value cell was given; none for "-" or a cell that holds no number.
    const std::optional<double>& reading(int r, int angle) const {
        return row(r).readings[size_t(angle)];
    }
    // Sets a value cell from a reading in tenths (GlossValue::NoValue for
    // none): the number, and the text the grid shows for it.
    void setReadingTenths(int r, int angle, quint16 tenths);

    // Counts every change that can change what an evaluation of the
    // tolerance writes: the rows' numbers, readings and "Sort" cells, and
    // any move, removal or replacement of rows.
    quint64 valuesVersion() const { return valuesVersion_; }
    // The last whole evaluation of the tolerance; none before the first.
    const std::optional<EvaluationBasis>& evaluationBasis() const { return evaluationBasis_; }
    void setEvaluationBasis(EvaluationBasis basis) { evaluationBasis_ = std::move(basis); }
    CellCheck check(int r, int c) const { return cell(r, c).check; }
    void setCheck(int r, int c, CellCheck check);
    void setTextColor(int r, int c, QRgb color) { setTextColor(r, c, r, c, color); }
    void setBold(int r, int c, bool bold) { setBold(r, c, r, c, bold); }

    // Ranges are inclusive at both ends; out-of-table parts are ignored.
    void setText(int r1, int c1, int r2, int c2, const QString& text);
    void setCheck(int r1, int c1, int r2, int c2, CellCheck check);
    void setTextColor(int r1, int c1, int r2, int c2, QRgb color);
    void setBackground(int r1, int c1, int r2, int c2, QRgb color);
    void setBold(int r1, int c1, int r2, int c2, bool bold);
    // 0 = the grid's default size.
    void setFontSize(int r1, int c1, int r2, int c2, int points);

    // When the reading of row r reached the PC; invalid when unknown (a row
    // from a data file, a blank row). Not shown by the grid.
    const QDateTime& arrivalTime(int r) const { return row(r).arrival; }
    void setArrivalTime(int r, const QDateTime& when);

    // ---- layout ---------------------------------------------------------
    int rowHeightTwips(int r) const { return row(r).heightTwips; }
    void setRowHeightTwips(int r, int twips);
    int columnWidthTwips(int c) const { return columnWidths_[size_t(c)]; }
    void setColumnWidthTwips(int c, int twips);
    Qt::Alignment columnAlignment(int c) const { return columnAlignments_[size_t(c)]; }
    void setColumnAlignment(int c, Qt::Alignment alignment);
    // A number format such as "0.0" applied to the display of number texts;
    // empty shows texts as stored.
    const QString& columnFormat(int c) const { return columnFormats_[size_t(c)]; }
    void setColumnFormat(int c, const QString& format);
    // The text the grid shows for cell (r, c) after its column's format.
    QString displayText(int r, int c) const;

    // ---- cursor ---------------------------------------------------------
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrentCell(int r, int c);
    // Asks the view to scroll cell (r, c) into view.
    void showCell(int r, int c);

    // ---- batching -------------------------------------------------------
    // While a batch is alive, cell changes are collected and announced as
    // one dataChanged (and one headerDataChanged) when the last batch ends.
    class ChangeBatch {
    public:
        explicit ChangeBatch(MeasureTable& table);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        MeasureTable& table_;
    };

    // ---- Qt's view of the table -----------------------------------------
    // Grid row of a Qt index, and the Qt index of a body cell.
    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex modelIndex(int r, int c) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void currentCellChanged(int row, int column);
    void showCellRequested(int row, int column);
    void rowHeightChanged(int row, int twips);
    void columnWidthChanged(int column, int twips);

private:
    TableCell& cellRef(int r, int c) { return rows_[size_t(r)].cells[size_t(c)]; }
    // Clips a range to the table; false when nothing is left.
    bool clip(int& r1, int& c1, int& r2, int& c2) const;
    template <typename Change> void changeRange(int r1, int c1, int r2, int c2, Change change);
    void touched(int r1, int c1, int r2, int c2);
    void flushChanges();
    void keepCursorInTable();
    void noteNumberTexts(int r1, int r2, const QString& text);

    std::vector<MeasureRow> rows_;
    std::array<int, MeasureColumns::Count> columnWidths_{};
    std::array<Qt::Alignment, MeasureColumns::Count> columnAlignments_{};
    std::array<QString, MeasureColumns::Count> columnFormats_{};
    std::array<int, MeasureColumns::Count> columnDecimals_{};
    int currentRow_ = 0;
    int currentColumn_ = 0;
    mutable int firstBlank_ = -1; // -1: not known

    quint64 valuesVersion_ = 0;
    std::optional<EvaluationBasis> evaluationBasis_;

    int batchDepth_ = 0;
    bool headerTouched_ = false;
    int dirtyTop_ = -1, dirtyLeft_ = 0, dirtyBottom_ = -1, dirtyRight_ = 0;
};
