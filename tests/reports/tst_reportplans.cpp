// What the export and the report write, without the office: the cells,
// their typed-entry form, the placeholders, ranges, row heights and the
// chart's place.

#include "ReportTestSupport.h"

#include "documents/PrintInfo.h"
#include "reports/ExportBlock.h"
#include "reports/ReportSheet.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "workbook/WorkbookRequests.h"

#include <QTest>

using namespace ReportTest;

// Qt Test runs each private slot as one test function; a slot ending in _data fills the row table
// that the slot of the same name without the suffix reads with QFETCH. Nothing here starts an
// office: every check is on the plans, texts and request lines that the report classes build.
class TestReportPlans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedEntry_data();
    void typedEntry();
    void valueOfEntry_data();
    void valueOfEntry();
    void exportBlockTakesTickedRowsInOrder();
    void exportBlockWritesBackslashForMissingAngles();
    void exportBlockGuardsFormulaLikeNames();
    void reportModeToken_data();
    void reportModeToken();
    void reportSheetHeadingCells();
    void reportSheetRowsAndPlaceholders();
    void placeholderRunsBecomeRanges();
    void markersOnlyWhileTheyCanBeToldApart_data();
    void markersOnlyWhileTheyCanBeToldApart();
    void reportSheetWithoutRows();
    void rowHeightsAndChartTop();
    void chartWidthFollowsMargins_data();
    void chartWidthFollowsMargins();
    void chartSeries();
    void chartRequestLines();
    void lineCodecRoundTrip_data();
    void lineCodecRoundTrip();
};

// Each row pairs a table text with the entry that typedEntry writes for it. A text that begins
// with "=", "+" or "-" gets a leading apostrophe unless it is a plain signed number, and a leading
// apostrophe is doubled. Numbers, names, the lone "-", the empty text and the backslash pass
// unchanged.
void TestReportPlans::typedEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::newRow("number") << "95.3"
                            << "95.3";
    QTest::newRow("negative number") << "-0.5"
                                     << "-0.5";
    QTest::newRow("plus number") << "+1.5"
                                 << "+1.5";
    QTest::newRow("name") << "S001"
                          << "S001";
    QTest::newRow("no value") << "-"
                              << "-";
    QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                             << "'=HYPERLINK(\"x\")";
    // "+A1" is guarded while "+1.5" above is not, so the sign alone does not decide; what follows
    // it does.
    QTest::newRow("plus formula") << "+A1"
                                  << "'+A1";
    QTest::newRow("minus formula") << "-B2*3"
                                   << "'-B2*3";
    // The apostrophe is doubled because valueOf treats one leading apostrophe as a text marker and
    // drops it: "''12" becomes the text "'12" further down.
    QTest::newRow("apostrophe kept") << "'quoted"
                                     << "''quoted";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("backslash") << "\\"
                               << "\\";
}

void TestReportPlans::typedEntry() {
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QCOMPARE(WorkbookRequests::typedEntry(text), entry);
}

// The fast path of the export: only entries whose outcome is certain skip
// the office's reading as typed (tst_exportvalues checks the outcomes).
void TestReportPlans::valueOfEntry_data() {
    // The first character of the field gives the outcome: "n" for a number and "t" for text, both
    // followed by the entry as written, and "e" for an entry left to the office's typed reading.
    // The empty entry gives the empty field with no letter.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("field");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("reading") << "95.3"
                             << "n95.3";
    QTest::newRow("whole number") << "100"
                                  << "n100";
    QTest::newRow("negative") << "-0.5"
                              << "n-0.5";
    QTest::newRow("leading zeros") << "00123"
                                   << "n00123";
    // 15 and 16 significant digits are the boundary. "123456789012.345" has 15 and stays a number.
    // "1234567890123.456" has 16 and goes to the office.
    QTest::newRow("15 significant digits") << "123456789012.345"
                                           << "n123456789012.345";
    QTest::newRow("16 significant digits") << "1234567890123.456"
                                           << "e1234567890123.456";
    // Forms that could read as a number but not in the one plain form go to the office: negative
    // zero, a plus sign, an exponent, a point at either end, thousands, percent and dates.
    QTest::newRow("negative zero") << "-0.0"
                                   << "e-0.0";
    QTest::newRow("plus sign") << "+1.5"
                               << "e+1.5";
    QTest::newRow("exponent") << "1e3"
                              << "e1e3";
    QTest::newRow("point without digits after") << "1."
                                                << "e1.";
    QTest::newRow("point first") << ".5"
                                 << "e.5";
    QTest::newRow("thousands") << "1,000"
                               << "e1,000";
    QTest::newRow("percent") << "50%"
                             << "e50%";
    QTest::newRow("date") << "2024-05-01"
                          << "e2024-05-01";
    QTest::newRow("name") << "S001"
                          << "tS001";
    QTest::newRow("name with blank") << "Panel 7"
                                     << "tPanel 7";
    QTest::newRow("no digits") << "Sample"
                               << "tSample";
    QTest::newRow("no value") << "\\"
                              << "t\\";
    QTest::newRow("dash") << "-"
                          << "t-";
    QTest::newRow("chinese") << "样品"
                             << "t样品";
    // An apostrophe-guarded entry becomes text with one apostrophe removed. That is how
    // typedEntry's "'=1+1" and "''12" come back as "=1+1" and "'12". The lone apostrophe below is
    // the exception and goes to the office.
    QTest::newRow("guarded formula") << "'=1+1"
                                     << "t=1+1";
    QTest::newRow("guarded apostrophe") << "''12"
                                        << "t'12";
    QTest::newRow("lone apostrophe") << "'"
                                     << "e'";
    // Words the office may read as something other than text stay with it, and matching ignores
    // case ("TRUE", "false"). So do texts whose start looks like a month, a day name or a time
    // marker, even when the rest is not a date: "Marker 3", "Sunrise 1", "pm 5".
    QTest::newRow("truth value") << "TRUE"
                                 << "eTRUE";
    QTest::newRow("truth value, lower case") << "false"
                                             << "efalse";
    QTest::newRow("month and day") << "Jan 5"
                                   << "eJan 5";
    QTest::newRow("begins a month") << "Marker 3"
                                    << "eMarker 3";
    QTest::newRow("begins a day") << "Sunrise 1"
                                  << "eSunrise 1";
    QTest::newRow("time marker") << "pm 5"
                                 << "epm 5";
    // Leading and trailing blanks, line breaks and full-width digits also leave the outcome to the
    // office, while an inner blank such as "Panel 7" is certain text.
    QTest::newRow("leading blank") << " S1"
                                   << "e S1";
    QTest::newRow("trailing blank") << "S1 "
                                    << "eS1 ";
    QTest::newRow("line break") << "S\n1"
                                << "eS\n1";
    QTest::newRow("full-width digits") << "\uFF11\uFF12"
                                       << "e\uFF11\uFF12";
}

void TestReportPlans::valueOfEntry() {
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QCOMPARE(WorkbookRequests::valueOf(entry), field);
}

void TestReportPlans::exportBlockTakesTickedRowsInOrder() {
    MeasureTable table;
    // Twelve rows, with rows 9, 3 and 7 ticked out of order, to show that the block does not
    // follow the order of ticking.
    fillTable(table, 12, {9, 3, 7});
    const ExportBlock block = ExportBlock::ofSelectedRows(table);
    // tableRows is sorted ascending, and the first cell of each block row is its running number (1
    // for table row 3), not the table row.
    QCOMPARE(block.tableRows, (QList<int>{3, 7, 9}));
    QCOMPARE(block.rowCount(), 3);
    QCOMPARE(block.cells[0], (QStringList{"1", "S003", value20(3), value60(3), value85(3)}));
    QCOMPARE(block.cells[2].mid(0, 2), (QStringList{"3", "S009"}));
    // The block starts at row 2, below the heading row, and spans five columns: three rows give
    // A2:E4.
    QCOMPARE(block.blockRange(), QStringLiteral("A2:E4"));
}

void TestReportPlans::exportBlockWritesBackslashForMissingAngles() {
    MeasureTable table;
    // The third list names the rows whose 20° and 85° readings are missing. Only the 60° reading
    // of row 2 is kept, and each missing angle is written as a backslash.
    fillTable(table, 4, {2}, {2});
    const ExportBlock block = ExportBlock::ofSelectedRows(table);
    QCOMPARE(block.cells, (QList<QStringList>{{"1", "S002", "\\", value60(2), "\\"}}));
}

void TestReportPlans::exportBlockGuardsFormulaLikeNames() {
    MeasureTable table;
    fillTable(table, 2, {1});
    table.setText(1, MeasureColumns::Name, QStringLiteral("=1+1"));
    // Names go through the same guard as typedEntry, so "=1+1" reaches the export as text.
    QCOMPARE(ExportBlock::ofSelectedRows(table).cells[0][1], QStringLiteral("'=1+1"));
}

// Only the exact token "VbAll" selects all rows. "NULL" and the lower-case "vball" fall back to
// the ticked rows 2 and 5, so the match is case-sensitive.
void TestReportPlans::reportModeToken_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("VbAll") << "VbAll" << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("NULL") << "NULL" << QList<int>{2, 5};
    QTest::newRow("anything else") << "vball" << QList<int>{2, 5};
}

void TestReportPlans::reportModeToken() {
    QFETCH(QString, token);
    QFETCH(QList<int>, rows);
    MeasureTable table;
    fillTable(table, 6, {2, 5});
    QCOMPARE(ReportTableRows(table, ReportModeOf(token)), rows);
}

void TestReportPlans::reportSheetHeadingCells() {
    MeasureTable table;
    fillTable(table, 2);
    PrintInfo info;
    // The six texts land in J4, C4, C5, C6, J5 and J6 in that order. The empty third text stays
    // empty in C5, while every other text is apostrophe-guarded, even plain "Company". That guard
    // keeps "00123" with its zeros and "=P-4" from being read as a formula.
    info.texts = {"00123", "Company", "", "User", "=P-4", "1-2"};
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::AllRows, info, "1.5", QDate(2024, 5, 17));
    // J4 document no., J5 produce no., J6 produce name (texts as they are),
    // J7 the tolerance (a number).
    QCOMPARE(sheet.columnJ, (QList<QStringList>{{"'00123"}, {"'=P-4"}, {"'1-2"}, {"1.5"}}));
    // C4 company, C5 department, C6 user, C7 the date as an ISO date.
    QCOMPARE(sheet.columnC, (QList<QStringList>{{"'Company"}, {""}, {"'User"}, {"2024-05-17"}}));
}

void TestReportPlans::reportSheetRowsAndPlaceholders() {
    MeasureTable table;
    // Rows 2 and 5 are ticked and row 5 lacks its 20° and 85° readings. Report rows begin at sheet
    // row 12, so table row 5 lands on row 13.
    fillTable(table, 6, {2, 5}, {5});
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::SelectedRows, PrintInfo{}, "", QDate(2024, 1, 1));
    QCOMPARE(sheet.tableRows, (QList<int>{2, 5}));
    QCOMPARE(sheet.count(), 2);
    // Each report row has ten entries for columns A to K, except that the first entry is the
    // running number. The angles are followed by the remaining table texts up to the result.
    QCOMPARE(sheet.rows[0], (QStringList{"1", "S002", value20(2), value60(2), value85(2), "Sample",
                                         "-0.5", "1.2", "0", "NG"}));
    // Row 13 (table row 5): 20° and 85° missing become the tiny placeholder;
    // the other "-" texts stay "-".
    QCOMPARE(sheet.rows[1], (QStringList{"2", "S005", "00.0001", value60(5), "00.0001", "Sample",
                                         "-", "1.2", "-", "OK"}));
    // placeholders lists the cells that carry the tiny placeholder value, so that they can be
    // given their own format.
    QCOMPARE(sheet.placeholders, (QStringList{"C13", "E13"}));
    // anglesAfterChart keeps the angle texts as the table has them, "-" included, while rows carry
    // the placeholders the chart needs.
    QCOMPARE(sheet.anglesAfterChart,
             (QList<QStringList>{{value20(2), value60(2), value85(2)}, {"-", value60(5), "-"}}));
    // The border range covers columns A to K over exactly the filled rows, 12 to 13 here.
    QCOMPARE(sheet.borderRange(), QStringLiteral("A12:K13"));
}

void TestReportPlans::placeholderRunsBecomeRanges() {
    MeasureTable table;
    // All six rows are reported and rows 2, 3, 4 and 6 lack 20° and 85°. Sheet rows 13 to 15 form
    // one run and 17 stands alone, giving "C13:C15" and "C17". All of column C is listed before
    // column E.
    fillTable(table, 6, {}, {2, 3, 4, 6});
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::AllRows, PrintInfo{}, "", QDate(2024, 1, 1));
    QCOMPARE(sheet.placeholders, (QStringList{"C13:C15", "C17", "E13:E15", "E17"}));
}

void TestReportPlans::markersOnlyWhileTheyCanBeToldApart_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("markers");
    QTest::newRow("2") << 2 << true;
    // The limit itself still has markers; one row more turns them off for every series.
    QTest::newRow("at the limit") << ReportChartMarkerLimit << true;
    QTest::newRow("beyond") << ReportChartMarkerLimit + 1 << false;
}

void TestReportPlans::markersOnlyWhileTheyCanBeToldApart() {
    QFETCH(int, rows);
    QFETCH(bool, markers);
    MeasureTable table;
    fillTable(table, rows);
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::AllRows, PrintInfo{}, "", QDate(2024, 1, 1));
    const WorkbookChart chart = ReportChart(sheet, ReportChartPlace(40, 40));
    for (const WorkbookChart::Series& s : chart.series)
        QCOMPARE(s.markers, markers);
    const WorkbookRequest request = WorkbookRequests::chart(1, chart);
    // The fourth field of a series line is the marker fill (see chartRequestLines). It is written
    // as "-" exactly when markers are off.
    QCOMPARE(request.lines[0][3] == QLatin1String("-"), !markers);
}

void TestReportPlans::reportSheetWithoutRows() {
    MeasureTable table;
    fillTable(table, 0);
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::AllRows, PrintInfo{}, "", QDate(2024, 1, 1));
    // With no rows the sheet is still built; only the border range comes back empty.
    QCOMPARE(sheet.count(), 0);
    QVERIFY(sheet.borderRange().isEmpty()); // no borders around nothing
}

void TestReportPlans::rowHeightsAndChartTop() {
    // The first height entry applies 14 points to all rows; later entries override single rows.
    const QList<ReportRowHeight> heights = ReportRowHeights();
    QCOMPARE(heights.front().rows, QStringLiteral("all"));
    QCOMPARE(heights.front().points, 14.0);
    // ReportRowTop(n) is the sum of the heights of rows 1 to n-1, so row 1 starts at 0 and row 2
    // at the 35 points of row 1.
    QCOMPARE(ReportRowTop(1), 0.0);
    QCOMPARE(ReportRowTop(2), 35.0);
    QCOMPARE(ReportRowTop(9), 145.0); // 35 + 2 + 14 + 4 * 20 + 14
    // The top of row 12 adds rows 9, 10 and 11 to the top of row 9: 145 + 250 + 14 + 30 = 439.
    QCOMPARE(ReportRowTop(12), 145.0 + 250 + 14 + 30);
}

void TestReportPlans::chartWidthFollowsMargins_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("15 mm") << 42.52 << 42.52;
    QTest::newRow("uneven") << 54.0 << 36.0;
}

void TestReportPlans::chartWidthFollowsMargins() {
    QFETCH(double, left);
    QFETCH(double, right);
    // The left edge, the top and the height do not depend on the margins. The top of 145 is
    // ReportRowTop(9), so the chart sits on the 250-point row 9.
    const ReportChartPlacement place = ReportChartPlace(left, right);
    QCOMPARE(place.left, 1.0);
    QCOMPARE(place.top, 145.0);
    QCOMPARE(place.height, 240.0);
    // The width is 210.0 / 0.35146 minus both margins minus 14. For the uneven row that is about
    // 597.51 - 54 - 36 - 14 = 493.51.
    QVERIFY(qAbs(place.width - (210.0 / 0.35146 - left - right - 14)) < 1e-9);
}

void TestReportPlans::chartSeries() {
    MeasureTable table;
    fillTable(table, 6, {2, 5});
    const ReportSheet sheet =
        ReportSheet::fill(table, ReportMode::SelectedRows, PrintInfo{}, "", QDate(2024, 1, 1));
    const WorkbookChart chart = ReportChart(sheet, ReportChartPlace(40, 40));
    QCOMPARE(chart.title, QStringLiteral("Gloss analysis diagram"));
    // The categories are the name column B over the report rows, and each angle is one series over
    // its own column.
    QCOMPARE(chart.categories, QStringLiteral("B12:B13"));
    QCOMPARE(chart.series.size(), 3);
    const QStringList names{"20°", "60°", "85°"};
    const QList<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    const QStringList ranges{"C12:C13", "D12:D13", "E12:E13"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(chart.series[i].name, names[i]);
        QCOMPARE(chart.series[i].values, ranges[i]);
        QCOMPARE(chart.series[i].line, colours[i]);
        QCOMPARE(chart.series[i].markerFill, colours[i]);
        // Each series uses its colour for both line and marker fill, while the marker outline is
        // always black.
        QCOMPARE(chart.series[i].markerOutline, qRgb(0, 0, 0));
    }
}

void TestReportPlans::chartRequestLines() {
    WorkbookChart chart;
    chart.objectName = "C";
    chart.left = 1;
    chart.top = 145;
    chart.width = 496.5;
    chart.height = 240;
    chart.title = "T";
    chart.categories = "B12:B13";
    chart.series.append({"C12:C13", "20°", qRgb(255, 0, 0), true, qRgb(255, 0, 0), qRgb(0, 0, 0)});
    const WorkbookRequest r = WorkbookRequests::chart(3, chart);
    // The fields are the request kind, the sheet index and the object name, then the place with
    // two decimals each. The title, the category range and the series count follow.
    QCOMPARE(r.fields, (QStringList{"chart", "3", "C", "1.00", "145.00", "496.50", "240.00", "T",
                                    "B12:B13", "1"}));
    // One line per series: values, name, then line colour, marker fill and outline as six hex
    // digits of red, green and blue.
    QCOMPARE(r.lines, (QList<QStringList>{{"C12:C13", "20°", "FF0000", "FF0000", "000000"}}));
}

void TestReportPlans::lineCodecRoundTrip_data() {
    QTest::addColumn<QStringList>("fields");
    // Fields are joined by tabs, so a tab, line feed or carriage return inside a field must be
    // escaped. The checks below prove it by counting exactly fields - 1 tabs and no line ends.
    QTest::newRow("plain") << QStringList{"write", "1", "A2"};
    QTest::newRow("tab and line ends") << QStringList{"a\tb", "c\nd", "e\rf"};
    // The backslash rows, including "\\t", check that backslashes inside fields survive the round
    // trip as they are.
    QTest::newRow("backslashes") << QStringList{"\\", "\\t", "C:\\data\\x.xls"};
    QTest::newRow("empty fields") << QStringList{"", "", ""};
    QTest::newRow("unicode") << QStringList{"20°", "中文名", "Satin ▲"};
}

void TestReportPlans::lineCodecRoundTrip() {
    QFETCH(QStringList, fields);
    const QByteArray line = WorkbookClient::encodeLine(fields);
    QVERIFY(!line.contains('\n'));
    QVERIFY(!line.contains('\r'));
    QCOMPARE(line.count('\t'), fields.size() - 1);
    QCOMPARE(WorkbookClient::decodeLine(line), fields);
}

// A Qt Test main without a GUI application; nothing in this file needs widgets.
QTEST_GUILESS_MAIN(TestReportPlans)
#include "tst_reportplans.moc"
