/*
 * Checks the tolerance evaluation of a measurement table: how a difference becomes text, and how
 * each data row is compared with the standard sample, which is the first row whose Sort is TYPE.
 * The comparison uses a tolerance text, and its result fills the difference and result cells in
 * black or red. fill builds rows from compact strings, and outcome reads them back in the same
 * compact form, so each data case is a table of inputs and expected texts. Other tests check that
 * evaluating a large table raises a single dataChanged signal, and that SetStandardSample moves
 * the TYPE marking and evaluates again.
 */
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/ToleranceEvaluation.h"
#include "table/ToleranceText.h"

#include <QSignalSpy>
#include <QTest>

using namespace MeasureColumns;

namespace {
// The colours outcome looks for in each cell's text colour; any other colour shows as '?' and so
// fails the comparison.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Data rows given as "20°|60°|85°|Sort".
void fill(MeasureTable& table, const QStringList& rows) {
    // Row 0 is a header (its Sort text reads "Sort"), so data starts at row 1. A row is appended
    // only when r reaches the row count, so rows the table already has are reused.
    InitTable(table);
    int r = 1;
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        if (r == table.rows())
            table.appendRow();
        table.setText(r, No, QString::number(r));
        table.setCheck(r, Sel, CellCheck::Unticked);
        table.setText(r, Name, SampleName(r));
        for (int k = 0; k < 3; ++k)
            table.setText(r, Value20 + k, f[k]);
        table.setText(r, Sort, f[3]);
        // Every derived cell starts as '?', so an expectation also shows whether evaluation
        // overwrote each one.
        for (int c = Diff20; c <= Result; ++c)
            table.setText(r, c, QStringLiteral("?"));
        ++r;
    }
}

// Differences and result as "d20|d60|d85|Result|colours", colours one
// letter per cell 7 to 10: R red, b black.
QString outcome(const MeasureTable& table, int r) {
    QStringList parts;
    QString colours;
    for (int c = Diff20; c <= Result; ++c) {
        parts << table.text(r, c);
        const QRgb colour = table.cell(r, c).textColor;
        // The four letters follow the column order Diff20, Diff60, Diff85, Result.
        colours += colour == Red ? u'R' : colour == Black ? u'b' : u'?';
    }
    return parts.join(QLatin1Char('|')) + QLatin1Char('|') + colours;
}
} // namespace

class TestToleranceEvaluation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Differences come from real subtractions, so the binary remainder of 95.3 - 90.1 must still
    // print as 5.2. The text keeps at most fifteen significant digits (1/3 gives fifteen 3s),
    // drops trailing zeros and a bare point, and never uses exponent form, even for 1e16 or for a
    // result near 1e-5.
    void differenceText_data() {
        QTest::addColumn<double>("difference");
        QTest::addColumn<QString>("text");
        QTest::newRow("binary remainder above") << 95.3 - 90.1 << "5.2";
        QTest::newRow("negative") << 90.1 - 95.3 << "-5.2";
        QTest::newRow("zero") << 60.0 - 60.0 << "0";
        QTest::newRow("whole") << 51.0 - 50.0 << "1";
        QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("tiny, no exponent") << 50.00001 - 50.0 << "0.0000100000000031741";
        QTest::newRow("huge, no exponent") << 1e16 << "10000000000000000";
    }
    void differenceText() {
        QFETCH(double, difference);
        QFETCH(QString, text);
        QCOMPARE(DifferenceText(difference), text);
    }

    // Each case gives a tolerance text, data rows and the expected outcome per row. A row fails
    // (NG) when some difference lies beyond the tolerance in size, and each failing difference
    // cell turns red together with Result. A missing or non-numeric value gives '-' and takes no
    // part. Without a TYPE row, every derived cell is '-' and black.
    void evaluation_data() {
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("outcomes");

        QTest::newRow("no standard sample")
            << "1" << QStringList{"50|60|70|Sample", "51|60|70|Sample"}
            << QStringList{"-|-|-|-|bbbb", "-|-|-|-|bbbb"};
        // With standard 50 and tolerance 1: 51.0 gives 1 and passes, while 51.1 gives 1.1 and
        // fails with Diff20 and Result red. The row 49/61/69 gives -1/1/-1, each exactly at the
        // limit, so it passes.
        QTest::newRow("tolerance 1 against 50/60/70")
            << "1"
            << QStringList{"50|60|70|TYPE", "51.0|60|70|Sample", "51.1|60|70|Sample",
                           "49|61|69|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "1|0|0|OK|bbbb", "1.1|0|0|NG|RbbR", "-1|1|-1|OK|bbbb"};
        // The difference is compared as its text shows it, 5.2, so a tolerance of 5.2 passes it
        // whatever binary remainder the subtraction leaves.
        QTest::newRow("difference compared as written")
            << "5.2" << QStringList{"90.1|60|70|TYPE", "95.3|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "5.2|0|0|OK|bbbb"};
        QTest::newRow("negative difference as written")
            << "5.2" << QStringList{"95.3|60|70|TYPE", "90.1|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "-5.2|0|0|OK|bbbb"};
        QTest::newRow("negative difference out of tolerance")
            << "1" << QStringList{"50|60|70|TYPE", "48.9|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "-1.1|0|0|NG|RbbR"};
        QTest::newRow("no value at one angle")
            << "1" << QStringList{"50|60|70|TYPE", "-|60.5|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "-|0.5|0|OK|bbbb"};
        QTest::newRow("out only at 85°") << "1" << QStringList{"50|60|70|TYPE", "50|60|72|Sample"}
                                         << QStringList{"0|0|0|OK|bbbb", "0|0|2|NG|bbRR"};
        QTest::newRow("fifteen significant digits")
            << "1" << QStringList{"50|60|70|TYPE", "50.1|60|69.9|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "0.100000000000001|0|-0.0999999999999943|OK|bbbb"};
        // The tolerance text is read as its leading number: empty, "abc" and "-5" all count as 0,
        // while "2 units" counts as 2.
        QTest::newRow("empty tolerance counts as 0")
            << "" << QStringList{"50|60|70|TYPE", "50|60|70|Sample", "50.5|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "0|0|0|OK|bbbb", "0.5|0|0|NG|RbbR"};
        QTest::newRow("non-numeric tolerance counts as 0")
            << "abc" << QStringList{"50|60|70|TYPE", "50|60|69.5|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "0|0|-0.5|NG|bbRR"};
        QTest::newRow("signed tolerance has no leading number")
            << "-5" << QStringList{"50|60|70|TYPE", "50.5|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "0.5|0|0|NG|RbbR"};
        QTest::newRow("tolerance with trailing text")
            << "2 units" << QStringList{"50|60|70|TYPE", "52|58|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "2|-2|0|OK|bbbb"};
        // A standard with no value at an angle counts as 0 there, so the sample's 0.5 stays 0.5,
        // and the standard's own cell shows '-'.
        QTest::newRow("standard without a value counts 0")
            << "1" << QStringList{"-|60|70|TYPE", "0.5|60|70|Sample"}
            << QStringList{"-|0|0|OK|bbbb", "0.5|0|0|OK|bbbb"};
        // Only the first TYPE row (55) is the standard; the later TYPE row is measured against it
        // like any sample and gets -5.
        QTest::newRow("first of two standard samples counts")
            << "1" << QStringList{"50|60|70|Sample", "55|60|70|TYPE", "50|60|70|TYPE"}
            << QStringList{"-5|0|0|NG|RbbR", "0|0|0|OK|bbbb", "-5|0|0|NG|RbbR"};
        QTest::newRow("tiny difference read without exponent")
            << "1" << QStringList{"50|60|70|TYPE", "50.00001|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "0.0000100000000031741|0|0|OK|bbbb"};
        QTest::newRow("value cell without a number counts as no value")
            << "1" << QStringList{"50|60|70|TYPE", "abc|60|70|Sample"}
            << QStringList{"0|0|0|OK|bbbb", "-|0|0|OK|bbbb"};
    }
    void evaluation() {
        QFETCH(QString, tolerance);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, outcomes);
        MeasureTable table;
        fill(table, rows);
        // Leftover red from an earlier evaluation must not survive.
        table.setTextColor(1, Diff20, table.rows() - 1, Result, Red);
        EvaluateTolerance(table, tolerance);
        for (int r = 1; r <= rows.size(); ++r)
            QCOMPARE(outcome(table, r), outcomes[r - 1]);
        // Blank rows below keep their texts and turn black.
        const int blank = rows.size() + 1;
        QCOMPARE(outcome(table, blank), QStringLiteral("||||bbbb"));
    }

    // 2000 samples cycle through 50, 50.1 ... 52.9. The last one, i = 1999, has 1999 % 30 = 19 and
    // so is 51.9, which puts row 2001 at 1.9 and NG against tolerance 1.
    void evaluationIsOneChangeNotification() {
        QStringList rows{"50|60|70|TYPE"};
        for (int i = 0; i < 2000; ++i)
            rows << QStringLiteral("%1|60|70|Sample").arg(50 + (i % 30) / 10.0);
        MeasureTable table;
        fill(table, rows);
        QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);
        EvaluateTolerance(table, QStringLiteral("1"));
        // The whole evaluation must reach views as a single dataChanged signal, not one signal per
        // cell.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(outcome(table, 2001), QStringLiteral("1.9|0|0|NG|RbbR"));
    }

    // SetStandardSample takes a row and a tolerance text. It marks that row TYPE in bold blue,
    // returns the previous standard to a black, plain "Sample", and evaluates again. With standard
    // 55 and tolerance 2, rows 50 and 52 get -5 and -3 and fail.
    void movingTheStandardSample() {
        MeasureTable table;
        fill(table, {"50|60|70|Sample", "52|60|70|Sample", "55|60|70|Sample"});
        QVERIFY(SetStandardSample(table, 1, QStringLiteral("2")));
        QCOMPARE(table.text(1, Sort), QStringLiteral("TYPE"));
        QCOMPARE(table.cell(1, Sort).textColor, qRgb(50, 100, 250));
        QVERIFY(table.cell(1, Sort).bold);
        QCOMPARE(outcome(table, 3), QStringLiteral("5|0|0|NG|RbbR"));

        QVERIFY(SetStandardSample(table, 3, QStringLiteral("2")));
        QCOMPARE(table.text(1, Sort), QStringLiteral("Sample"));
        QCOMPARE(table.cell(1, Sort).textColor, Black);
        QVERIFY(!table.cell(1, Sort).bold);
        QCOMPARE(table.text(3, Sort), QStringLiteral("TYPE"));
        QCOMPARE(table.cell(3, Sort).textColor, qRgb(50, 100, 250));
        QVERIFY(table.cell(3, Sort).bold);
        QCOMPARE(outcome(table, 1), QStringLiteral("-5|0|0|NG|RbbR"));
        QCOMPARE(outcome(table, 2), QStringLiteral("-3|0|0|NG|RbbR"));
        QCOMPARE(outcome(table, 3), QStringLiteral("0|0|0|OK|bbbb"));

        // Choosing the standard sample again keeps it.
        QVERIFY(SetStandardSample(table, 3, QStringLiteral("2")));
        QCOMPARE(table.text(3, Sort), QStringLiteral("TYPE"));
        QVERIFY(table.cell(3, Sort).bold);
    }

    // Neither the header row 0 nor row 2, the blank row below the only data row, can become the
    // standard; both calls return false and leave every Sort text as it was.
    void standardSampleOnlyOnADataRow() {
        MeasureTable table;
        fill(table, {"50|60|70|TYPE"});
        EvaluateTolerance(table, QStringLiteral("1"));
        QVERIFY(!SetStandardSample(table, 2, QStringLiteral("1")));
        QVERIFY(!SetStandardSample(table, 0, QStringLiteral("1")));
        QCOMPARE(table.text(1, Sort), QStringLiteral("TYPE"));
        QCOMPARE(table.text(2, Sort), QString());
        QCOMPARE(table.text(0, Sort), QStringLiteral("Sort"));
    }
};

QTEST_GUILESS_MAIN(TestToleranceEvaluation)
#include "tst_toleranceevaluation.moc"
