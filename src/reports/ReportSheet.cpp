/*
 * Turns the table into what the printed report writes: the header cells from the print
 * information, the tolerance and the date, then one sheet row per printed table row from row 12,
 * with table columns 2 to 10 in B to J. An angle of "-" is first written as a small number so that
 * the chart is drawn over numbers, and its cell is listed, with runs merged into ranges;
 * anglesAfterChart brings the dashes back later. The row heights, the top of a row from them and
 * the chart's place and series are worked out here too.
 */
#include "reports/ReportSheet.h"

#include "documents/PrintInfo.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

namespace {

const QString NoValue = QStringLiteral("-");
constexpr int FirstTextColumn = MeasureColumns::Name;  // table column 2 -> B
constexpr int LastTextColumn = MeasureColumns::Result; // table column 10 -> J

// The print information is made of identifiers ("00123", "1-2"): written
// as the texts they are, not read as numbers or dates.
QStringList text(const QString& t) {
    return {WorkbookRequests::textEntry(t)};
}

bool isAngleColumn(int c) {
    return c >= MeasureColumns::Value20 && c <= MeasureColumns::Value85;
}

} // namespace

ReportMode ReportModeOf(const QString& token) {
    return token == QLatin1String("VbAll") ? ReportMode::AllRows : ReportMode::SelectedRows;
}

QList<int> ReportTableRows(const MeasureTable& table, ReportMode mode) {
    QList<int> rows;
    // Row 0 is never printed. All rows takes each row with a text in the No column; selected takes
    // each row whose Sel box is ticked.
    for (int r = 1; r < table.rows(); ++r) {
        const bool printed = mode == ReportMode::AllRows
                                 ? !table.text(r, MeasureColumns::No).isEmpty()
                                 : table.check(r, MeasureColumns::Sel) == CellCheck::Ticked;
        if (printed)
            rows.append(r);
    }
    return rows;
}

QString ReportSheet::borderRange() const {
    if (rows.isEmpty())
        return QString();
    return WorkbookRequests::range(0, FirstDataRow, 10, lastRow());
}

ReportSheet ReportSheet::fill(const MeasureTable& table, ReportMode mode, const PrintInfo& info,
                              const QString& toleranceText, const QDate& today) {
    ReportSheet sheet;
    const auto& t = info.texts;
    // info.texts must hold at least six entries: 0, 4 and 5 go to J4..J6, and 1 to 3 go to C4..C6.
    sheet.columnJ = {
        text(t[0]), text(t[4]), text(t[5]), {WorkbookRequests::typedEntry(toleranceText)}};
    // An ISO date is taken as a date value in any locale.
    sheet.columnC = {text(t[1]), text(t[2]), text(t[3]), {today.toString(Qt::ISODate)}};

    sheet.tableRows = ReportTableRows(table, mode);
    // Sheet rows of the placeholders, by angle.
    std::array<QList<int>, 3> missing;
    int m = 1;
    for (const int r : std::as_const(sheet.tableRows)) {
        // The first printed row lands in sheet row 12 with number 1, the fifth in row 16 with
        // number 5, whatever its table row.
        const int sheetRow = FirstDataRow + m - 1;
        QStringList row{QString::number(m)};
        QStringList angles;
        for (int c = FirstTextColumn; c <= LastTextColumn; ++c) {
            const QString& text = table.text(r, c);
            // Only the exact text "-" in an angle column becomes a placeholder; an empty angle is
            // written as an ordinary typed entry.
            if (isAngleColumn(c) && text == NoValue) {
                missing[size_t(c - MeasureColumns::Value20)].append(sheetRow);
                row.append(PlaceholderValue);
                angles.append(NoValue);
            } else {
                row.append(WorkbookRequests::typedEntry(text));
                if (isAngleColumn(c))
                    angles.append(row.back());
            }
        }
        sheet.rows.append(row);
        sheet.anglesAfterChart.append(angles);
        ++m;
    }
    // Runs of rows in one column become one range ("E12:E40"): a table from
    // a 60° instrument has two placeholders in every row.
    for (size_t angle = 0; angle < missing.size(); ++angle) {
        // Table column c lands in sheet column c - 1 (table column 2 in B).
        const int column = MeasureColumns::Value20 + int(angle) - 1;
        const QList<int>& rows = missing[angle];
        // Each list is ascending, since rows are added in sheet order. A run 12, 13, 14 and a lone
        // 17 give one range over rows 12 to 14 and one cell at row 17.
        for (qsizetype i = 0; i < rows.size();) {
            qsizetype j = i;
            while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
                ++j;
            sheet.placeholders.append(
                i == j ? WorkbookRequests::cell(column, rows[i])
                       : WorkbookRequests::range(column, rows[i], column, rows[j]));
            i = j + 1;
        }
    }
    return sheet;
}

QList<ReportRowHeight> ReportRowHeights() {
    return {{QStringLiteral("all"), 14}, {QStringLiteral("1"), 35},  {QStringLiteral("2"), 2},
            {QStringLiteral("4-7"), 20}, {QStringLiteral("9"), 250}, {QStringLiteral("11"), 30}};
}

double ReportRowTop(int row) {
    double top = 0;
    // Each row above `row` adds its height; for row 9 this is 35 + 2 + 14 + 4 × 20 + 14 = 145 pt.
    for (int r = 1; r < row; ++r) {
        double height = 0;
        for (const ReportRowHeight& h : ReportRowHeights()) {
            const QStringList span = h.rows.split(QLatin1Char('-'));
            // "all" needs its own test, because split gives ["all"], whose toInt() is 0, so no row
            // would fall in it; "9" gives the bounds 9 to 9.
            if (h.rows == QLatin1String("all") ||
                (r >= span.front().toInt() && r <= span.back().toInt()))
                height = h.points; // later settings win
        }
        top += height;
    }
    return top;
}

ReportChartPlacement ReportChartPlace(double leftMarginPoints, double rightMarginPoints) {
    // About 597.5 pt.
    const double pageWidthPoints = 210.0 / 0.35146;
    return {1.0, ReportRowTop(9), pageWidthPoints - leftMarginPoints - rightMarginPoints - 14.0,
            240.0};
}

WorkbookChart ReportChart(const ReportSheet& sheet, const ReportChartPlacement& place) {
    WorkbookChart chart;
    chart.objectName = QStringLiteral("GlossChart");
    chart.left = place.left;
    chart.top = place.top;
    chart.width = place.width;
    chart.height = place.height;
    chart.title = QStringLiteral("Gloss analysis diagram");
    const int first = ReportSheet::FirstDataRow, last = sheet.lastRow();
    // The categories are the names in column B; the series read C, D and E over the same rows.
    chart.categories = WorkbookRequests::range(1, first, 1, last);
    const QRgb black = qRgb(0, 0, 0);
    const QList<QPair<QString, QRgb>> series = {{QStringLiteral("20°"), qRgb(255, 0, 0)},
                                                {QStringLiteral("60°"), qRgb(0, 0, 255)},
                                                {QStringLiteral("85°"), black}};
    for (int i = 0; i < series.size(); ++i) {
        const int column = 2 + i; // C, D, E
        // Markers are on only when the sheet has at most ReportChartMarkerLimit rows.
        chart.series.append({WorkbookRequests::range(column, first, column, last), series[i].first,
                             series[i].second, sheet.count() <= ReportChartMarkerLimit,
                             series[i].second, black});
    }
    return chart;
}
