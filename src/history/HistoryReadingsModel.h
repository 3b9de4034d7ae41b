#pragma once

#include "archive/ArchivedReading.h"

#include <QAbstractTableModel>
#include <QList>

// The readings a history filter picks, for a list view: the first page
// with the search, the next ones as the view scrolls to the end (Qt's
// fetchMore asks for one with pageWanted(), the page comes back through
// appendPage()), up to every reading the filter picks or MaxLoaded,
// whichever is fewer. A long history never sits in memory whole.
class HistoryReadingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a reading is comes first, where it was taken after: on a
    // laptop's screen the readings and the result are seen without scrolling.
    enum Column {
        TakenAt,
        Name,
        Value20,
        Value60,
        Value85,
        Result,
        Check,
        Document,
        ProductNo,
        ProductName,
        Station,
        Operator,
        Instrument,
        ColumnCount
    };
    static constexpr int PageSize = 500;
    static constexpr int MaxLoaded = 200000;

    explicit HistoryReadingsModel(QObject* parent = nullptr);

    // A new search's readings: `total` of them, the first page given.
    void reset(qint64 total, QList<ArchivedReading> firstPage);
    void clear();
    // The page asked for last; an empty page: there are no more.
    void appendPage(const QList<ArchivedReading>& page);
    // The page asked for last could not be read: no more are asked for.
    void pageFailed();

    qint64 total() const { return total_; }
    qint64 loaded() const { return readings_.size(); }
    bool isWaitingForPage() const { return waiting_; }
    const QList<ArchivedReading>& readings() const { return readings_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // The next page is wanted: at most `limit` readings after `offset`.
    void pageWanted(qint64 offset, int limit);
    // More readings were loaded, or the list was reset.
    void loadedChanged();

private:
    qint64 reachable() const;

    qint64 total_ = 0;
    bool waiting_ = false;
    bool exhausted_ = false;
    QList<ArchivedReading> readings_;
};
