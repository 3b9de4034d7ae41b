#pragma once

#include "history/HistoryPages.h"

#include <QAbstractTableModel>
#include <QList>

// The readings a history filter picks, for a list view: the first page at
// once, the next ones as the view scrolls to the end (Qt's fetchMore), up
// to every reading the filter picks or MaxLoaded, whichever is fewer. A
// long history never sits in memory whole.
class HistoryReadingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        TakenAt,
        Station,
        Operator,
        Instrument,
        Document,
        ProductNo,
        ProductName,
        Name,
        Value20,
        Value60,
        Value85,
        Result,
        ColumnCount
    };
    static constexpr int PageSize = 500;
    static constexpr int MaxLoaded = 200000;

    explicit HistoryReadingsModel(QObject* parent = nullptr);

    // A new filter's readings: `total` of them, read through `pages`. False
    // when the first page could not be read (the list is then empty).
    bool reset(HistoryPageSource pages, qint64 total);
    void clear();

    qint64 total() const { return total_; }
    qint64 loaded() const { return readings_.size(); }
    const QList<ArchivedReading>& readings() const { return readings_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // More readings were loaded, or the list was reset.
    void loadedChanged();
    // A page could not be read.
    void readFailed();

private:
    HistoryPageSource pages_;
    qint64 total_ = 0;
    QList<ArchivedReading> readings_;
};
