/*
 * Keeps the loaded readings of one search in a list and shows them as a table that grows on
 * demand. Near the end of the view, Qt calls canFetchMore and fetchMore. fetchMore marks a page as
 * awaited and emits pageWanted, and the caller answers with appendPage or pageFailed. waiting_
 * keeps only one page outstanding and makes stray pages be ignored, while exhausted_ stops further
 * requests after a short or failed page. reachable() bounds how far loading goes, and reset()
 * starts a new search with both flags cleared.
 */
#include "history/HistoryReadingsModel.h"

#include "platform/Translated.h"

#include <QCoreApplication>

namespace {
// The order must match the Column enum. The three angle headings are not marked for translation.
const char* const Headers[HistoryReadingsModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("Tavrin", "Taken at"),
    QT_TRANSLATE_NOOP("Tavrin", "Name"),
    "20°",
    "60°",
    "85°",
    QT_TRANSLATE_NOOP("Tavrin", "Result"),
    QT_TRANSLATE_NOOP("Tavrin", "Check"),
    QT_TRANSLATE_NOOP("Tavrin", "Document"),
    QT_TRANSLATE_NOOP("Tavrin", "Product no."),
    QT_TRANSLATE_NOOP("Tavrin", "Product name"),
    QT_TRANSLATE_NOOP("Tavrin", "Station"),
    QT_TRANSLATE_NOOP("Tavrin", "Operator"),
    QT_TRANSLATE_NOOP("Tavrin", "Instrument"),
};

// Only marked for extraction here. Translated() turns it into the chosen language when the cell is
// shown.
const QString NoValidCheck = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "none valid"));

QString valueText(const std::optional<double>& value) {
    // Always one decimal, so a value of 100 shows as "100.0".
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}
} // namespace

HistoryReadingsModel::HistoryReadingsModel(QObject* parent) : QAbstractTableModel(parent) {}

qint64 HistoryReadingsModel::reachable() const {
    // Example: a total of 350000 gives 200000 until a short or failed page sets exhausted_. From
    // then on, only what is loaded counts.
    return exhausted_ ? readings_.size() : std::min<qint64>(total_, MaxLoaded);
}

void HistoryReadingsModel::reset(qint64 total, QList<ArchivedReading> firstPage) {
    beginResetModel();
    total_ = total;
    readings_ = std::move(firstPage);
    // Cuts a first page that is too large. Clearing waiting_ makes appendPage drop any page still
    // in flight for the previous search.
    if (readings_.size() > MaxLoaded)
        readings_.resize(MaxLoaded);
    waiting_ = false;
    exhausted_ = false;
    endResetModel();
    Q_EMIT loadedChanged();
}

void HistoryReadingsModel::clear() {
    reset(0, {});
}

void HistoryReadingsModel::appendPage(const QList<ArchivedReading>& page) {
    // A page that nobody waits for, such as one answering a search since reset, is ignored.
    if (!waiting_)
        return;
    waiting_ = false;
    // Example: total 1203 with 1000 loaded gives room 203, so a page of 203 is appended whole, and
    // a larger page is cut to 203. A short but non-empty page is kept, and the next fetch asks
    // again.
    const qint64 room = reachable() - readings_.size();
    const int count = int(std::min<qint64>(page.size(), room));
    if (count <= 0) {
        // Fewer readings than counted (a count and a page are two
        // statements): nothing more to fetch.
        exhausted_ = true;
        Q_EMIT loadedChanged();
        return;
    }
    const int first = int(readings_.size());
    beginInsertRows(QModelIndex(), first, first + count - 1);
    readings_.append(page.mid(0, count));
    endInsertRows();
    Q_EMIT loadedChanged();
}

void HistoryReadingsModel::pageFailed() {
    // No endless retries from the view's scrolling: the rest stays out.
    waiting_ = false;
    exhausted_ = true;
    Q_EMIT loadedChanged();
}

int HistoryReadingsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(readings_.size());
}

int HistoryReadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryReadingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= readings_.size())
        return {};
    const ArchivedReading& r = readings_[index.row()];
    // Centres the columns Value20 through Result in enum order: the three values and the result.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Value20 && index.column() <= Result
                   ? QVariant(Qt::AlignCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The document's tooltip is always its id. The check's tooltip appears only when the reading
    // has a check id.
    if (role == Qt::ToolTipRole && index.column() == Document)
        return r.documentId;
    if (role == Qt::ToolTipRole && index.column() == Check && !r.checkUuid.isEmpty())
        return r.checkUuid;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TakenAt:
        // Stored in UTC and shown in this PC's local time.
        return r.takenAtUtc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Station:
        return r.station;
    case Operator:
        return r.operatorName;
    case Instrument:
        return r.instrumentModel;
    case Document:
        // The archive's word for a table never saved, in the chosen language.
        return r.documentPath == UntitledDocument ? Translated(UntitledDocument) : r.documentPath;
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
        return Translated(r.result);
    case Check:
        // The check's id as the Checks window's CSV has it, shortened; the
        // tool tip holds all of it.
        return r.checkUuid.isEmpty() ? Translated(NoValidCheck) : r.checkUuid.left(8);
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
    // False while a page is awaited, so scrolling never asks twice for the same page.
    return !parent.isValid() && !waiting_ && readings_.size() < reachable();
}

void HistoryReadingsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    waiting_ = true;
    const qint64 offset = readings_.size();
    // Example: with 1000 loaded of a reachable 1203, this emits pageWanted(1000, 203).
    Q_EMIT pageWanted(offset, int(std::min<qint64>(PageSize, reachable() - offset)));
}
