#include "history/HistoryReadingsModel.h"

#include <QCoreApplication>

namespace {
const char* const Headers[HistoryReadingsModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("Tavrin", "Taken at"),
    QT_TRANSLATE_NOOP("Tavrin", "Station"),
    QT_TRANSLATE_NOOP("Tavrin", "Operator"),
    QT_TRANSLATE_NOOP("Tavrin", "Instrument"),
    QT_TRANSLATE_NOOP("Tavrin", "Document"),
    QT_TRANSLATE_NOOP("Tavrin", "Product no."),
    QT_TRANSLATE_NOOP("Tavrin", "Product name"),
    QT_TRANSLATE_NOOP("Tavrin", "Name"),
    "20°",
    "60°",
    "85°",
    QT_TRANSLATE_NOOP("Tavrin", "Result"),
};

QString valueText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}
} // namespace

HistoryReadingsModel::HistoryReadingsModel(QObject* parent) : QAbstractTableModel(parent) {}

bool HistoryReadingsModel::reset(HistoryPageSource pages, qint64 total) {
    QList<ArchivedReading> first;
    const int limit = int(std::min<qint64>(PageSize, std::min<qint64>(total, MaxLoaded)));
    const bool ok = limit == 0 || pages(0, limit, &first);
    beginResetModel();
    pages_ = ok ? std::move(pages) : HistoryPageSource();
    total_ = ok ? total : 0;
    readings_ = ok ? std::move(first) : QList<ArchivedReading>();
    endResetModel();
    Q_EMIT loadedChanged();
    return ok;
}

void HistoryReadingsModel::clear() {
    beginResetModel();
    pages_ = {};
    total_ = 0;
    readings_.clear();
    endResetModel();
    Q_EMIT loadedChanged();
}

int HistoryReadingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(readings_.size());
}

int HistoryReadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryReadingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= readings_.size())
        return {};
    const ArchivedReading& r = readings_[index.row()];
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Value20 ? QVariant(Qt::AlignCenter)
                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Document)
        return r.documentId;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TakenAt:
        return r.takenAtUtc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Station:
        return r.station;
    case Operator:
        return r.operatorName;
    case Instrument:
        return r.instrumentModel;
    case Document:
        return r.documentPath;
    case ProductNo:
        return r.productNo;
    case ProductName:
        return r.productName;
    case Name:
        return r.rowName;
    case Value20:
        return valueText(r.value20);
    case Value60:
        return valueText(r.value60);
    case Value85:
        return valueText(r.value85);
    case Result:
        return r.result;
    }
    return {};
}

QVariant HistoryReadingsModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= ColumnCount)
        return {};
    return QCoreApplication::translate("Tavrin", Headers[section]);
}

bool HistoryReadingsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && pages_ && readings_.size() < std::min<qint64>(total_, MaxLoaded);
}

void HistoryReadingsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const qint64 offset = readings_.size();
    const int limit = int(std::min<qint64>(PageSize, std::min<qint64>(total_, MaxLoaded) - offset));
    QList<ArchivedReading> page;
    if (!pages_(offset, limit, &page)) {
        // No endless retries from the view's scrolling: the rest stays out.
        pages_ = {};
        Q_EMIT readFailed();
        return;
    }
    if (page.isEmpty()) {
        // Fewer readings than counted (none are ever deleted, but a count
        // and a page are two statements): nothing more to fetch.
        total_ = offset;
        pages_ = {};
        Q_EMIT loadedChanged();
        return;
    }
    beginInsertRows(QModelIndex(), int(offset), int(offset + page.size() - 1));
    readings_.append(page);
    endInsertRows();
    Q_EMIT loadedChanged();
}
