/*
 * Checks six readings of a cell text, leadingNumber, signedLeadingNumber, reading, entryNumber,
 * isEntryNumber and wholeNumber, against one table of cases with a column for each. rules_data
 * builds the rows, and rules fetches a row and compares every reading in turn, naming the rule
 * that differs. tableReadings then checks that the table's reading(row, angle) takes the value
 * cell of that angle.
 */
#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// No number is written as NaN in the rows below.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

// Turns an absent result into NaN so a result and an expectation compare as plain doubles.
double orNone(std::optional<double> v) {
    return v ? *v : None;
}

// NaN never equals itself, so an expected absence is checked with isnan instead of ==; any other
// value must match exactly, with no tolerance, and the message names the rule.
void compareNumber(double actual, double expected, const char* rule) {
    if (std::isnan(expected)) {
        QVERIFY2(std::isnan(actual), qPrintable(QStringLiteral("%1 read %2 where none was expected")
                                                    .arg(QLatin1String(rule))
                                                    .arg(actual)));
        return;
    }
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 read %2, expected %3")
                                                .arg(QLatin1String(rule))
                                                .arg(actual)
                                                .arg(expected)));
}
} // namespace

// One text, every rule: the rows show where the rules part.
class TestCellNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<double>("signedLeading");
        QTest::addColumn<double>("reading");
        QTest::addColumn<double>("entry");
        QTest::addColumn<bool>("isEntry");
        QTest::addColumn<double>("whole");
        // Positive infinity, the value a reading gives when a number overflows a double.
        const double huge = HUGE_VAL;
        // clang-format off
        QTest::newRow("empty")               << ""          << None << None << None << None  << false << None;
        QTest::newRow("number")              << "5.2"       << 5.2  << 5.2  << 5.2  << 5.2   << true  << 5.2;
        QTest::newRow("integer")             << "100"       << 100. << 100. << 100. << 100.  << true  << 100.;
        QTest::newRow("leading blanks")      << "   1.5"    << 1.5  << 1.5  << 1.5  << 1.5   << true  << 1.5;
        QTest::newRow("blanks around")       << "  7.5 "    << 7.5  << 7.5  << 7.5  << 7.5   << true  << 7.5;
        QTest::newRow("tab first")           << "\t3"       << 3.0  << 3.0  << 3.0  << 3.0   << true  << 3.0;
        // From here the rows part the rules: the four number readings stop at the first character
        // that cannot continue the number, while isEntryNumber and wholeNumber need the whole text
        // to be one number.
        QTest::newRow("second point ends")   << "5.2.3"     << 5.2  << 5.2  << 5.2  << 5.2   << false << None;
        QTest::newRow("letters end it")      << "12abc"     << 12.  << 12.  << 12.  << 12.   << false << None;
        QTest::newRow("inner blank ends it") << "1 2"       << 1.0  << 1.0  << 1.0  << 1.0   << false << None;
        QTest::newRow("no number")           << "abc"       << None << None << None << None  << false << None;
        QTest::newRow("Unknown")             << "Unknown"   << None << None << None << None  << false << None;
        // A point may stand first or last, but a point alone is no number for any rule.
        QTest::newRow("point first")         << ".5"        << 0.5  << 0.5  << 0.5  << 0.5   << true  << 0.5;
        QTest::newRow("point last")          << "5."        << 5.0  << 5.0  << 5.0  << 5.0   << true  << 5.0;
        QTest::newRow("point alone")         << "."         << None << None << None << None  << false << None;
        // Signs part the rules: leadingNumber and reading take no sign, signedLeadingNumber takes
        // a minus only, and entryNumber and wholeNumber take either sign.
        QTest::newRow("minus sign")          << "-5"        << None << -5.  << None << -5.   << true  << -5.;
        QTest::newRow("negative difference") << "-5.2"      << None << -5.2 << None << -5.2  << true  << -5.2;
        QTest::newRow("plus sign")           << "+5"        << None << None << None << 5.0   << true  << 5.0;
        QTest::newRow("two minus signs")     << "--1"       << None << None << None << None  << false << None;
        QTest::newRow("no value mark")       << "-"         << None << None << None << None  << false << None;
        // Only entryNumber and wholeNumber read an exponent, so 1e2 is 100 for them and 1 for the
        // others; an exponent without digits stops all of them at 1.
        QTest::newRow("exponent")            << "1e2"       << 1.0  << 1.0  << 1.0  << 100.  << true  << 100.;
        QTest::newRow("exponent no digits")  << "1e"        << 1.0  << 1.0  << 1.0  << 1.0   << false << None;
        // A comma is not a decimal point: the readings stop at it and give 1.
        QTest::newRow("comma")               << "1,5"       << 1.0  << 1.0  << 1.0  << 1.0   << false << None;
        // 1e999 overflows: entryNumber gives infinity and still counts as an entry, while
        // wholeNumber refuses it; 1e-999 underflows to 0 for both.
        QTest::newRow("huge exponent")       << "1e999"     << 1.0  << 1.0  << 1.0  << huge  << true  << None;
        QTest::newRow("tiny exponent")       << "1e-999"    << 1.0  << 1.0  << 1.0  << 0.0   << true  << 0.0;
        // A trailing newline is not a blank to isEntryNumber, which rejects it, yet wholeNumber
        // still reads 4.5.
        QTest::newRow("trailing newline")    << "4.5\n"     << 4.5  << 4.5  << 4.5  << 4.5   << false << 4.5;
        // Only ASCII digits count; a full-width digit gives no number under any rule.
        QTest::newRow("full-width digit")    << QStringLiteral("５") << None << None << None << None << false << None;
        // clang-format on
        QTest::newRow("400 digits")
            << QString(400, QLatin1Char('9')) << huge << huge << huge << huge << true << None;
    }
    void rules() {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(double, signedLeading);
        QFETCH(double, reading);
        QFETCH(double, entry);
        QFETCH(bool, isEntry);
        QFETCH(double, whole);
        compareNumber(orNone(CellNumbers::leadingNumber(text)), leading, "leadingNumber");
        compareNumber(orNone(CellNumbers::signedLeadingNumber(text)), signedLeading,
                      "signedLeadingNumber");
        compareNumber(orNone(CellNumbers::reading(text)), reading, "reading");
        compareNumber(orNone(CellNumbers::entryNumber(text)), entry, "entryNumber");
        QCOMPARE(CellNumbers::isEntryNumber(text), isEntry);
        compareNumber(orNone(CellNumbers::wholeNumber(text)), whole, "wholeNumber");
    }

    // The table's typed access reads the value cell of the angle asked for.
    void tableReadings() {
        MeasureTable table;
        InitTable(table);
        // Angle indexes 0, 1 and 2 map to the Value20, Value60 and Value85 cells; the no-value
        // mark in the middle one reads as no number.
        table.setText(1, MeasureColumns::Value20, QStringLiteral("12.5"));
        table.setText(1, MeasureColumns::Value60, QStringLiteral("-"));
        table.setText(1, MeasureColumns::Value85, QStringLiteral("98"));
        QCOMPARE(table.reading(1, 0), std::optional<double>(12.5));
        QCOMPARE(table.reading(1, 1), std::nullopt);
        QCOMPARE(table.reading(1, 2), std::optional<double>(98.0));
        // Row 2 was never written, so its empty cell reads as no number.
        QCOMPARE(table.reading(2, 0), std::nullopt);
    }
};

QTEST_MAIN(TestCellNumbers)
#include "tst_cellnumbers.moc"
