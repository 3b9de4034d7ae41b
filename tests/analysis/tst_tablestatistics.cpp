// The Statistics window's figures from a table, against figures worked out
// by hand (each row's comment shows the working).
#include "analysis/StatisticsFigures.h"
#include "analysis/TableStatistics.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/ToleranceEvaluation.h"

#include <QTest>

using namespace MeasureColumns;

namespace {
// Data rows from texts "20°;60°;85°" with an optional ";x" for a ticked box.
void fill(MeasureTable& table, const QStringList& rows) {
    InitTable(table);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = rows[i].split(QLatin1Char(';'));
        const int r = i + 1;
        if (r >= table.rows())
            table.appendRow();
        table.setText(r, No, QString::number(r));
        table.setText(r, Name, SampleName(r));
        for (int k = 0; k < 3; ++k)
            table.setText(r, Value20 + k, f[k]);
        table.setText(r, Sort, QStringLiteral("Sample"));
        table.setCheck(r, Sel,
                       f.size() > 3 && f[3] == QLatin1String("x") ? CellCheck::Ticked
                                                                  : CellCheck::Unticked);
    }
}

QStringList angleColumn(const StatisticsFigures& f, int angle) {
    QStringList texts;
    for (const auto& line : f.angleLines)
        texts << line.cells[size_t(angle)];
    return texts;
}

QString summary(const StatisticsFigures& f, const QString& caption) {
    for (const auto& line : f.summaryLines)
        if (line.caption == caption)
            return line.text;
    return QStringLiteral("<no line %1>").arg(caption);
}
} // namespace

class TestTableStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void figureTexts_data();
    void figureTexts();
    void copiedTextIsTabSeparated();
    void adviceQuotesTheMeanShown_data();
    void adviceQuotesTheMeanShown();
};

void TestTableStatistics::figures_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("standardRow"); // 0: none
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<bool>("tickedOnly");
    QTest::addColumn<int>("angle");
    // n, Mean, SD, Min, Max, Range, Pp, Ppk, σ within, Cp, Cpk
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("ngRows");
    QTest::addColumn<QString>("ngShare");

    // Pp and Ppk use s; σ within is MR̄/1.128 over the moving ranges of the
    // counted rows in table order, and Cp and Cpk use it.
    // The standard sample's own row is never counted.
    const QStringList fiftyTwo = {"50;60;70", "52;60;70", "54;60;70"};
    // Standard 52 ± 3 left out: 50 and 54, mean 52; s = sqrt((4 + 4) / 1)
    // = 2.828; Pp = 6 / 16.97 = 0.35, Ppk = min(55 - 52, 52 - 49) / 8.49 = 0.35;
    // MR 4: σ̂ = 3.546, Cp = 6 / 21.28 = 0.28, Cpk = 3 / 10.64 = 0.28.
    QTest::newRow("n - 1, centred") << fiftyTwo << 2 << "3" << false << 0
                                    << QStringList{"2",    "52.0", "2.83", "50.0", "54.0", "4.0",
                                                   "0.35", "0.35", "3.55", "0.28", "0.28"}
                                    << "0"
                                    << "0.0 %";
    // Standard 50 ± 3 left out: 52 and 54, mean 53, s = 1.414; Pp = 6 /
    // 8.49 = 0.71, Ppk = min(53 - 53, 53 - 47) / 4.24 = 0; MR 2: σ̂ = 1.773,
    // Cp = 6 / 10.64 = 0.56, Cpk = 0; row 3 differs by 4 and is NG: 1 of 2.
    QTest::newRow("off centre") << fiftyTwo << 1 << "3" << false << 0
                                << QStringList{"2",    "53.0", "1.41", "52.0", "54.0", "2.0",
                                               "0.71", "0.00", "1.77", "0.56", "0.00"}
                                << "1"
                                << "50.0 %";
    // Ticked rows 50 and 58 around the unticked standard 52 ± 5: mean 54,
    // s = sqrt(16 + 16) = 5.657; Pp = 10 / 33.941 = 0.295,
    // Ppk = min(57 - 54, 54 - 47) / 16.971 = 0.177; MR 8 between the two
    // ticked rows: σ̂ = 7.092, Cp = 10 / 42.55 = 0.235 (just below in binary:
    // 0.23), Cpk = 3 / 21.28 = 0.14; row 3 (58) is NG: 1 of 2.
    QTest::newRow("ticked rows only")
        << QStringList{"50;60;70;x", "52;60;70", "58;60;70;x", "54;60;70"} << 2 << "5" << true << 0
        << QStringList{"2",    "54.0", "5.66", "50.0", "58.0", "8.0",
                       "0.29", "0.18", "7.09", "0.23", "0.14"}
        << "1"
        << "50.0 %";
    QTest::newRow("one reading: no SD, Cp, Cpk")
        << QStringList{"50;60;70", "51;60;70"} << 1 << "2" << false << 0
        << QStringList{"1", "51.0", "-", "51.0", "51.0", "0.0", "-", "-", "-", "-", "-"} << "0"
        << "0.0 %";
    QTest::newRow("only the standard sample: nothing counted")
        << QStringList{"50;60;70"} << 1 << "1" << false << 0
        << QStringList{"0", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << "0"
        << "-";
    QTest::newRow("ticked standard sample left out")
        << QStringList{"50;60;70;x", "52;60;70;x", "58;60;70"} << 1 << "5" << true << 0
        << QStringList{"1", "52.0", "-", "52.0", "52.0", "0.0", "-", "-", "-", "-", "-"} << "0"
        << "0.0 %";
    QTest::newRow("equal readings: s = 0")
        << QStringList{"50;60;70", "50;60.5;70", "50;61;70"} << 1 << "1" << false << 0
        << QStringList{"2", "50.0", "0.00", "50.0", "50.0", "0.0", "-", "-", "0.00", "-", "-"}
        << "0"
        << "0.0 %";
    // 0.1 + 0.1 + 0.1 is not 0.3 in binary; the spread is still none.
    QTest::newRow("equal tenths: s = 0")
        << QStringList{"0.1;60;70", "0.1;60;70", "0.1;60;70", "0.1;60;70"} << 1 << "1" << false << 0
        << QStringList{"3", "0.1", "0.00", "0.1", "0.1", "0.0", "-", "-", "0.00", "-", "-"} << "0"
        << "0.0 %";
    QTest::newRow("no standard sample")
        << fiftyTwo << 0 << "3" << false << 0
        << QStringList{"3", "52.0", "2.00", "50.0", "54.0", "4.0", "-", "-", "1.77", "-", "-"}
        << "-"
        << "-";
    // 60° readings 10 and 20, the "-" left out: s = sqrt(25 + 25) = 7.071;
    // the row without a reading does not break the moving range: MR 10,
    // σ̂ = 8.87.
    QTest::newRow("dashes left out")
        << QStringList{"50;10;70", "50;-;70", "50;20;70"} << 0 << "3" << false << 1
        << QStringList{"2", "15.0", "7.07", "10.0", "20.0", "10.0", "-", "-", "8.87", "-", "-"}
        << "-"
        << "-";
    QTest::newRow("no reading at this angle")
        << QStringList{"-;60;-", "-;62;-"} << 1 << "1" << false << 0
        << QStringList{"0", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << "1"
        << "100.0 %";
    // The standard has no 20° value: no limits there. 20° readings 50 and
    // 52: s = sqrt(1 + 1) = 1.414. The evaluation compares rows 1 and 3
    // with 0 at 20° and finds them NG: 2 of 2.
    const QStringList no20 = {"50;58;70", "-;60;70", "52;62;70"};
    QTest::newRow("standard without this angle")
        << no20 << 2 << "3" << false << 0
        << QStringList{"2", "51.0", "1.41", "50.0", "52.0", "2.0", "-", "-", "1.77", "-", "-"}
        << "2"
        << "100.0 %";
    // At 60° the same standard has limits 60 ± 3; readings 58 and 62:
    // s = 2.828, Pp = 6 / 16.97 = 0.35, Ppk = min(63 - 60, 60 - 57) / 8.49 = 0.35;
    // MR 4: σ̂ = 3.546, Cp = Cpk = 0.28.
    QTest::newRow("standard without another angle")
        << no20 << 2 << "3" << false << 1
        << QStringList{"2",    "60.0", "2.83", "58.0", "62.0", "4.0",
                       "0.35", "0.35", "3.55", "0.28", "0.28"}
        << "2"
        << "100.0 %";
    // An empty tolerance counts as 0: Pp = 0; standard 50 left out, 52 and
    // 54: Ppk = min(50 - 53, 53 - 50) / 4.24 = -0.71; MR 2: σ̂ = 1.773,
    // Cp = 0, Cpk = -3 / 5.32 = -0.56; rows 2 and 3 are NG.
    QTest::newRow("tolerance 0") << fiftyTwo << 1 << "" << false << 0
                                 << QStringList{"2",    "53.0",  "1.41", "52.0", "54.0", "2.0",
                                                "0.00", "-0.71", "1.77", "0.00", "-0.56"}
                                 << "2"
                                 << "100.0 %";
    QTest::newRow("nothing ticked")
        << fiftyTwo << 1 << "3" << true << 0
        << QStringList{"0", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"} << "0"
        << "-";
}

void TestTableStatistics::figures() {
    QFETCH(QStringList, rows);
    QFETCH(int, standardRow);
    QFETCH(QString, tolerance);
    QFETCH(bool, tickedOnly);
    QFETCH(int, angle);
    QFETCH(QStringList, expected);
    QFETCH(QString, ngRows);
    QFETCH(QString, ngShare);

    MeasureTable table;
    fill(table, rows);
    if (standardRow > 0)
        QVERIFY(SetStandardSample(table, standardRow, tolerance));
    else
        EvaluateTolerance(table, tolerance);

    const TableStatistics stats = TableStatistics::of(
        table, tolerance, tickedOnly ? RowScope::TickedRows : RowScope::AllDataRows);
    const StatisticsFigures f = StatisticsFigures::of(stats);
    QCOMPARE(angleColumn(f, angle), expected);
    QCOMPARE(summary(f, QStringLiteral("NG rows")), ngRows);
    QCOMPARE(summary(f, QStringLiteral("NG share")), ngShare);
}

void TestTableStatistics::figureTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("one decimal, down") << 52.24 << 1 << "52.2";
    QTest::newRow("one decimal, up") << 52.26 << 1 << "52.3";
    QTest::newRow("whole number") << 100.0 << 1 << "100.0";
    QTest::newRow("two decimals") << 2.0 << 2 << "2.00";
    QTest::newRow("negative") << -0.333 << 2 << "-0.33";
    QTest::newRow("negative zero") << -0.001 << 2 << "0.00";
    QTest::newRow("negative zero, one decimal") << -0.04 << 1 << "0.0";
}

void TestTableStatistics::figureTexts() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FigureText(value, decimals), text);
    QCOMPARE(FigureText(std::nullopt, decimals), QStringLiteral("-"));
}

void TestTableStatistics::copiedTextIsTabSeparated() {
    MeasureTable table;
    fill(table, {"50;60;70", "52;60;70", "54;60;70"});
    QVERIFY(SetStandardSample(table, 2, QStringLiteral("3")));
    const StatisticsFigures f = StatisticsFigures::of(
        TableStatistics::of(table, QStringLiteral("3"), RowScope::AllDataRows));
    const QStringList lines = f.toTabSeparated().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("\t20°\t60°\t85°"));
    QCOMPARE(lines.value(1), QStringLiteral("n\t2\t2\t2"));
    QCOMPARE(lines.value(2), QStringLiteral("Mean\t52.0\t60.0\t70.0"));
    QCOMPARE(lines.value(3), QStringLiteral("SD\t2.83\t0.00\t0.00"));
    QCOMPARE(lines.value(7), QStringLiteral("Pp\t0.35\t-\t-"));
    QCOMPARE(lines.value(8), QStringLiteral("Ppk\t0.35\t-\t-"));
    QCOMPARE(lines.value(9), QStringLiteral("σ within (MR̄/1.128)\t3.55\t0.00\t0.00"));
    QCOMPARE(lines.value(10), QStringLiteral("Cp\t0.28\t-\t-"));
    QCOMPARE(lines.value(11), QStringLiteral("Cpk\t0.28\t-\t-"));
    QVERIFY(lines.contains(QStringLiteral("NG rows\t0")));
    QVERIFY(lines.contains(
        QStringLiteral("Standard sample\tS002 (52.0 / 60.0 / 70.0), not counted in the figures")));
    QVERIFY(lines.contains(QStringLiteral("Tolerance\t3.0")));
    // The 60° mean of 60.0 lies within 10 to 70: judge at 60°.
    QCOMPARE(lines.last().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Angle advice"));
    QVERIFY2(lines.last().contains(QStringLiteral("Judge at 60°")), qPrintable(lines.last()));
    for (const QString& line : lines)
        QVERIFY2(line.count(QLatin1Char('\t')) >= 1, qPrintable(line));
}

void TestTableStatistics::adviceQuotesTheMeanShown_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("tickedOnly");
    QTest::addColumn<QString>("mean60");
    QTest::addColumn<QString>("advice"); // empty: none

    // A VK300 row without a 20° reading counts at 60° like any other: the
    // 60° mean is (90.4 + 69.8) / 2 = 80.1, high gloss, and the advice
    // judges and quotes that figure, not 69.8 of the one complete row.
    QTest::newRow("rows read at some angles")
        << QStringList{"-;90.4;96.0;x", "61.3;69.8;83.0;x"} << true << "80.1"
        << "60° mean of 2 rows: Judge at 20°: 60° gives 80.1 GU";
    // (70.2 + 70.0 + 70.0) / 3 = 70.07, shown 70.1: above 70.
    QTest::newRow("just above 70")
        << QStringList{"80;70.2;90", "80;70.0;90", "-;70.0;-"} << false << "70.1"
        << "60° mean of 3 rows: Judge at 20°: 60° gives 70.1 GU";
    // Only 60° readings (VK100): the 60°-only advice. (6 + 9) / 2 = 7.5.
    QTest::newRow("60° only") << QStringList{"-;6;-", "-;9;-"} << false << "7.5"
                              << "60° mean of 2 rows: 60° gives 7.5 GU, below 10 GU";
    QTest::newRow("ticked rows of the two") << QStringList{"-;6;-;x", "50;40;30"} << true << "6.0"
                                            << "60° mean of 1 rows: 60° gives 6.0 GU, below 10 GU";
    // (70.0 + 70.1) / 2 lies just below 70.05 in binary and shows as 70.0:
    // not above 70, and quoted as shown.
    QTest::newRow("a mean halfway, shown rounded down")
        << QStringList{"-;70.0;-", "-;70.1;-"} << false << "70.0"
        << "60° mean of 2 rows: 60° gives 70.0 GU, within 10 to 70 GU";
    QTest::newRow("no 60° reading") << QStringList{"50;-;70"} << false << "-"
                                    << "";
}

void TestTableStatistics::adviceQuotesTheMeanShown() {
    QFETCH(QStringList, rows);
    QFETCH(bool, tickedOnly);
    QFETCH(QString, mean60);
    QFETCH(QString, advice);
    MeasureTable table;
    fill(table, rows);
    const StatisticsFigures f = StatisticsFigures::of(TableStatistics::of(
        table, QString(), tickedOnly ? RowScope::TickedRows : RowScope::AllDataRows));
    QCOMPARE(angleColumn(f, 1).value(1), mean60);
    if (advice.isEmpty()) {
        QVERIFY(f.advice.isEmpty());
        return;
    }
    QCOMPARE(f.advice.size(), 1);
    QVERIFY2(f.advice.first().startsWith(advice), qPrintable(f.advice.first()));
}

QTEST_MAIN(TestTableStatistics)
#include "tst_tablestatistics.moc"
