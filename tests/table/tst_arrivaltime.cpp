// The moment each reading reached the PC, kept beside its row: stamped by
// the intake, carried along when rows are sorted, deleted or renamed, and
// absent for rows that come from a data file.
#include "documents/DocumentState.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/RowDeletion.h"
#include "table/Tolerance.h"

#include <QTest>

using namespace MeasureColumns;

namespace {
const QDateTime Start(QDate(2024, 3, 5), QTime(14, 7, 9, 42));

// Readings arrive one second apart; reading i (from 0) has 20° = 10 * (n - i)
// so that sorting by 20° reverses the order of arrival.
struct Fixture {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    RecordIntake intake{table, document, tolerance};
    int ticks = 0;

    Fixture() {
        InitTable(table);
        intake.setClock([this] { return Start.addSecs(ticks++); });
    }
    void take(int count) {
        for (int i = 0; i < count; ++i)
            intake.TakeRecord({quint16(100 * (count - i)), 600, 700}, i % 2 == 0);
    }
    // The second of arrival (0, 1, ...) of each data row, -1 for none.
    QList<int> seconds() const {
        QList<int> s;
        for (int r = 1; r < table.rows() && table.isDataRow(r); ++r)
            s << (table.arrivalTime(r).isValid() ? int(Start.secsTo(table.arrivalTime(r))) : -1);
        return s;
    }
};
} // namespace

class TestArrivalTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIntakeStampsItsRow() {
        Fixture f;
        f.take(3); // a fresh measurement and an uploaded record alike
        QCOMPARE(f.seconds(), QList<int>({0, 1, 2}));
        QCOMPARE(f.table.arrivalTime(1), Start);
        QVERIFY(!f.table.arrivalTime(4).isValid()); // a blank row has none
    }

    void theSystemClockByDefault() {
        MeasureTable table;
        DocumentState document;
        Tolerance tolerance;
        RecordIntake intake(table, document, tolerance);
        InitTable(table);
        const QDateTime before = QDateTime::currentDateTime();
        intake.TakeRecord({500, 600, 700}, false);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(table.arrivalTime(1) >= before);
        QVERIFY(table.arrivalTime(1) <= after);
    }

    void sortingCarriesTheTimes() {
        Fixture f;
        f.take(4); // 20° = 40, 30, 20, 10
        f.table.sortBody(Value20, Qt::AscendingOrder);
        QCOMPARE(f.table.text(1, Value20), QStringLiteral("10"));
        QCOMPARE(f.seconds(), QList<int>({3, 2, 1, 0}));
    }

    void deletingCarriesTheTimesOfTheRowsBelow() {
        Fixture f;
        f.take(5);
        QVERIFY(DeleteDataRow(f.table, 2));
        QCOMPARE(f.seconds(), QList<int>({0, 2, 3, 4}));
        f.table.setCheck(1, Sel, CellCheck::Ticked);
        f.table.setCheck(3, Sel, CellCheck::Ticked);
        QCOMPARE(DeleteTickedRows(f.table), 2);
        QCOMPARE(f.seconds(), QList<int>({2, 4}));
        // The rows that top the table up again have no time.
        for (int r = 3; r < f.table.rows(); ++r)
            QVERIFY(!f.table.arrivalTime(r).isValid());
    }

    void renamingKeepsTheTime() {
        Fixture f;
        f.take(2);
        f.table.setText(2, Name, QStringLiteral("Panel B"));
        QCOMPARE(f.seconds(), QList<int>({0, 1}));
    }

    void rowsFromADataFileHaveNone() {
        Fixture f;
        f.take(3);
        MeasureRowTexts texts;
        texts[No] = QStringLiteral("1");
        texts[Name] = QStringLiteral("S001");
        texts[Value20] = QStringLiteral("50");
        f.table.replaceBody(std::vector<MeasureRowTexts>{texts});
        QCOMPARE(f.seconds(), QList<int>({-1}));
        // A reading after the file gets its own time again.
        f.intake.TakeRecord({500, 600, 700}, true);
        QCOMPARE(f.seconds(), QList<int>({-1, 3}));
    }

    void clearingTheTableDropsThem() {
        Fixture f;
        f.take(30); // more rows than the table starts with
        ClearTable(f.table);
        for (int r = 1; r < f.table.rows(); ++r)
            QVERIFY(!f.table.arrivalTime(r).isValid());
        f.take(1);
        QCOMPARE(f.seconds(), QList<int>({30}));
    }
};

QTEST_MAIN(TestArrivalTime)
#include "tst_arrivaltime.moc"
