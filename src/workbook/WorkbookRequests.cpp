/*
 * Builds the helper's requests as field lists with the command word first, and holds the helpers
 * that turn cell texts and cell positions into the fields those requests carry. values() runs each
 * entry through valueOf, which uses EntryKinds to mark numbers and certain texts.
 */
#include "workbook/WorkbookRequests.h"

#include "workbook/EntryKinds.h"

namespace {
QString number(double value) {
    // Two decimals, so 72 becomes "72.00".
    return QString::number(value, 'f', 2);
}
QString hex(QRgb colour) {
    // The top byte (alpha) is dropped, giving six upper-case hex digits: 0xFF00A0FF gives
    // "00A0FF".
    return QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}
} // namespace

namespace WorkbookRequests {

WorkbookRequest start() {
    return {{QStringLiteral("start")}, {}};
}

WorkbookRequest openTemplate(const QString& path) {
    return {{QStringLiteral("template"), path}, {}};
}

WorkbookRequest write(int workbook, const QString& at, const QList<QStringList>& rows) {
    // The row count in the header tells the helper how many block lines follow.
    return {{QStringLiteral("write"), QString::number(workbook), at, QString::number(rows.size())},
            rows};
}

WorkbookRequest values(int workbook, const QString& at, const QList<QStringList>& entries) {
    QList<QStringList> lines;
    lines.reserve(entries.size());
    for (const QStringList& row : entries) {
        QStringList& line = lines.emplace_back();
        line.reserve(row.size());
        for (const QString& entry : row)
            line.append(valueOf(entry));
    }
    return {
        {QStringLiteral("values"), QString::number(workbook), at, QString::number(entries.size())},
        lines};
}

WorkbookRequest numberFormat(int workbook, const QString& format, const QStringList& ranges) {
    // The ranges come as extra fields after the format.
    return {QStringList{QStringLiteral("numberformat"), QString::number(workbook), format} + ranges,
            {}};
}

WorkbookRequest borders(int workbook, const QString& range) {
    return {{QStringLiteral("borders"), QString::number(workbook), range}, {}};
}

WorkbookRequest rowHeight(int workbook, const QString& rows, double points) {
    return {{QStringLiteral("rowheight"), QString::number(workbook), rows, number(points)}, {}};
}

WorkbookRequest margins(int workbook) {
    return {{QStringLiteral("margins"), QString::number(workbook)}, {}};
}

WorkbookRequest printArea(int workbook, const QString& range) {
    return {{QStringLiteral("printarea"), QString::number(workbook), range}, {}};
}

WorkbookRequest titleRows(int workbook, const QString& rows) {
    return {{QStringLiteral("titlerows"), QString::number(workbook), rows}, {}};
}

WorkbookRequest shrinkToFit(int workbook, const QString& range) {
    return {{QStringLiteral("style"), QString::number(workbook), range, QStringLiteral("shrink=1")},
            {}};
}

WorkbookRequest chart(int workbook, const WorkbookChart& chart) {
    WorkbookRequest r;
    r.fields = {QStringLiteral("chart"), QString::number(workbook),
                chart.objectName,        number(chart.left),
                number(chart.top),       number(chart.width),
                number(chart.height),    chart.title,
                chart.categories,        QString::number(chart.series.size())};
    for (const WorkbookChart::Series& s : chart.series) {
        // "-" stands in for the marker colours of a series without markers.
        const QString none = QStringLiteral("-");
        r.lines.append({s.values, s.name, hex(s.line), s.markers ? hex(s.markerFill) : none,
                        s.markers ? hex(s.markerOutline) : none});
    }
    return r;
}

WorkbookRequest saveAs(int workbook, const QString& path, const QString& verify) {
    return {{QStringLiteral("saveas"), QString::number(workbook), path, verify}, {}};
}

WorkbookRequest convert(const QString& source, const QString& target) {
    return {{QStringLiteral("convert"), source, target}, {}};
}

WorkbookRequest exportPdf(int workbook, const QString& path) {
    return {{QStringLiteral("pdf"), QString::number(workbook), path}, {}};
}

WorkbookRequest print(int workbook, const QString& printer) {
    return {{QStringLiteral("print"), QString::number(workbook), printer}, {}};
}

WorkbookRequest close(int workbook) {
    return {{QStringLiteral("close"), QString::number(workbook)}, {}};
}

QString typedEntry(const QString& text) {
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    // A leading "+" or "-" makes a formula only when the rest is not a number: "-12" stays, "-B2"
    // becomes "'-B2", and a lone "-" stays.
    const bool formulaLike =
        first == QLatin1Char('=') || first == QLatin1Char('\'') ||
        ((first == QLatin1Char('+') || first == QLatin1Char('-')) && text.size() > 1 && [&] {
            bool isNumber = false;
            text.toDouble(&isNumber);
            return !isNumber;
        }());
    return formulaLike ? QLatin1Char('\'') + text : text;
}

QString valueOf(const QString& entry) {
    if (entry.isEmpty())
        return entry;
    // "'00123" becomes "t00123"; a lone apostrophe goes through the checks below instead.
    if (entry.size() > 1 && entry.front() == QLatin1Char('\''))
        return QLatin1Char('t') + entry.mid(1);
    // The number check comes first, so "00123" is tagged "n" and never "t".
    if (EntryKinds::isPlainNumber(entry))
        return QLatin1Char('n') + entry;
    if (EntryKinds::isCertainText(entry))
        return QLatin1Char('t') + entry;
    // "e" leaves the reading to the office.
    return QLatin1Char('e') + entry;
}

QString textEntry(const QString& text) {
    // An empty text stays empty, so the cell stays empty.
    return text.isEmpty() ? text : QLatin1Char('\'') + text;
}

QString columnName(int c) {
    QString name;
    // This counts in base 26 with no zero digit. For c = 27, n = 28 gives 'B' (27 % 26 = 1) and
    // then n = 1 gives 'A', so the result is "AB".
    for (int n = c + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return name;
}

// For example, cell(0, 1) is "A1".
QString cell(int column, int row) {
    return columnName(column) + QString::number(row);
}

QString range(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    return cell(firstColumn, firstRow) + QLatin1Char(':') + cell(lastColumn, lastRow);
}

} // namespace WorkbookRequests
