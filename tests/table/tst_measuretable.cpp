/*
 * Tests MeasureTable, the model behind the measurement grid, and MeasureGridView, the view over
 * it. Grid row 0 is the header row, so grid row r is model row r - 1 and body rows start at 1. The
 * helpers fill body rows with letter names and 20° values, read the names back as a string that
 * shows the order, and scan for the first row with an empty No. The tests cover batched change
 * signals, display formatting, stable sorting, removal, the first-blank-row index, the view's
 * sizes and cursor, its fixed number column and the column's width, readings kept with cell texts,
 * and a 100,000-row load.
 */
#include "documents/DocumentState.h"
#include "platform/Twips.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace MeasureColumns;

namespace {
// Data rows whose "Name" is a letter and whose 20° cell holds `values`.
void fillValues(MeasureTable& table, const QStringList& values) {
    InitTable(table);
    for (int i = 0; i < values.size(); ++i) {
        const int r = i + 1;
        // Rows past those InitTable provides are appended before they are written.
        if (r == table.rows())
            table.appendRow();
        table.setText(r, No, QString::number(r));
        // Names a, b, c, ... in fill order, so that namesInOrder spells the row order after a
        // sort.
        table.setText(r, Name, QString(QChar('a' + i)));
        table.setText(r, Value20, values[i]);
    }
    // Blank rows are taken out before a sort.
    table.truncateRows(int(values.size()) + 1);
}

// Concatenates the Name of every body row from row 1 down.
QString namesInOrder(const MeasureTable& table) {
    QString names;
    for (int r = 1; r < table.rows(); ++r)
        names += table.text(r, Name);
    return names;
}

// The reference for firstBlankRow: the first body row whose No is empty, or rows() when every row
// has one.
int bruteFirstBlank(const MeasureTable& table) {
    int r = 1;
    while (r < table.rows() && !table.text(r, No).isEmpty())
        ++r;
    return r;
}
} // namespace

class TestMeasureTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // InitTable gives 24 model rows; the header row has no model index, and the header labels come
    // from row 0's texts, so writing its Name changes the header.
    void gridRowsAreQtRowsPlusOne() {
        MeasureTable table;
        InitTable(table);
        QCOMPARE(table.rowCount(), 24);
        QCOMPARE(table.modelIndex(1, 2).row(), 0);
        QCOMPARE(MeasureTable::gridRow(table.index(23, 0)), 24);
        QVERIFY(!table.modelIndex(0, 2).isValid());
        QCOMPARE(table.headerData(Diff60, Qt::Horizontal).toString(), QStringLiteral("60°diff."));
        table.setText(0, Name, QStringLiteral("Sample name"));
        QCOMPARE(table.headerData(Name, Qt::Horizontal).toString(), QStringLiteral("Sample name"));
    }

    void batchSendsOneChange() {
        MeasureTable table;
        InitTable(table);
        QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);
        {
            // Changes made while the batch lives are held back and sent as one dataChanged when it
            // is destroyed, spanning the cells touched: here from (3, Name) to (7, Result).
            const MeasureTable::ChangeBatch batch(table);
            table.setText(3, Name, QStringLiteral("x"));
            table.setTextColor(7, Diff20, 7, Result, qRgb(255, 0, 0));
            table.setBold(5, Value60, true);
            QCOMPARE(changes.count(), 0);
        }
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes[0][0].value<QModelIndex>(), table.modelIndex(3, Name));
        QCOMPARE(changes[0][1].value<QModelIndex>(), table.modelIndex(7, Result));
    }

    void displayFormat_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Value columns show one decimal, so a stored 95 displays as 95.0, while the no-value
        // mark, texts and other columns show as stored.
        QTest::newRow("value") << Value20 << "95"
                               << "95.0";
        QTest::newRow("negative difference") << Diff85 << "-5.2"
                                             << "-5.2";
        QTest::newRow("no value") << Value60 << "-"
                                  << "-";
        QTest::newRow("text") << Diff20 << "abc"
                              << "abc";
        QTest::newRow("unformatted column") << Name << "7"
                                            << "7";
        QTest::newRow("result") << Result << "OK"
                                << "OK";
    }
    void displayFormat() {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        MeasureTable table;
        InitTable(table);
        // data() gives the display form, while text() must still return the stored text unchanged.
        table.setText(4, column, stored);
        QCOMPARE(table.data(table.modelIndex(4, column)).toString(), shown);
        QCOMPARE(table.text(4, column), stored);
    }

    void sortBody_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("names");
        // Values compare as numbers, so 9 < 10.5 < 100 gives b, c, a rather than text order.
        QTest::newRow("numbers as numbers") << QStringList{"100", "9", "10.5"} << false << "bca";
        QTest::newRow("texts as texts") << QStringList{"b", "a", "c"} << false << "bac";
        // Numbers sort ahead of texts, and the no-value mark sorts as text: 2, 5, -, abc gives d,
        // b, a, c.
        QTest::newRow("numbers before texts")
            << QStringList{"-", "5", "abc", "2"} << false << "dbac";
        // The sort is stable in both directions: equal 3s and 5s keep their first order, b before
        // d and a before c.
        QTest::newRow("equal rows keep their order")
            << QStringList{"5", "3", "5", "3"} << false << "bdac";
        QTest::newRow("descending") << QStringList{"100", "9", "10.5"} << true << "acb";
        QTest::newRow("descending keeps equal rows in order")
            << QStringList{"5", "3", "5", "3"} << true << "acbd";
    }
    void sortBody() {
        QFETCH(QStringList, values);
        QFETCH(bool, descending);
        QFETCH(QString, names);
        MeasureTable table;
        fillValues(table, values);
        table.sortBody(Value20, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(namesInOrder(table), names);
        // The header row is never sorted into the body.
        QCOMPARE(table.text(0, Value20), QStringLiteral("20°"));
    }

    void removeBodyRowsIfKeepsTheOthersInOrder() {
        MeasureTable table;
        fillValues(table, {"1", "2", "3", "4", "5"});
        // The predicate gets grid rows: rows 2 and 4 (b and d) go, and rows() drops from 6 to 4.
        QCOMPARE(table.removeBodyRowsIf([&](int r) { return r % 2 == 0; }), 2);
        QCOMPARE(namesInOrder(table), QStringLiteral("ace"));
        QCOMPARE(table.rows(), 4);
    }

    // The first blank row is kept up to date as rows change; it must always
    // agree with a plain scan.
    void firstBlankRowFollowsEveryChange() {
        MeasureTable table;
        InitTable(table);
        // A fixed seed makes the 3000 random steps the same on every run.
        QRandomGenerator random(7);
        for (int step = 0; step < 3000; ++step) {
            // r ranges from 1 to rows() + 1, so some steps aim at rows past the end of the table.
            const int r = 1 + int(random.bounded(quint32(table.rows() + 1)));
            switch (random.bounded(6)) {
            case 0:
                table.setText(r, No, QStringLiteral("1"));
                break;
            case 1:
                table.setText(r, No, QString());
                break;
            case 2:
                table.removeRow(r);
                break;
            case 3:
                table.appendRow();
                break;
            case 4:
                // Truncation never goes below one row, which keeps the header.
                table.truncateRows(std::max(1, table.rows() - 2));
                break;
            default:
                // Writes No into rows r to r + 3 in one call.
                table.setText(r, No, r + 3, No, QStringLiteral("2"));
                break;
            }
            // After every step the tracked index must equal the plain scan.
            QCOMPARE(table.firstBlankRow(), bruteFirstBlank(table));
        }
    }

    void viewShowsTheTable() {
        MeasureTable table;
        InitTable(table);
        // Sizes are held in twips and converted at the view's own DPI, so the expectations convert
        // the same way.
        MeasureGridView view(table);
        QCOMPARE(view.objectName(), QStringLiteral("DataVSFlexGrid"));
        QCOMPARE(view.accessibleName(), QStringLiteral("Measurement table"));
        QCOMPARE(view.columnWidth(Name), Twips::toPixels(2000, view.logicalDpiX()));
        QCOMPARE(view.rowHeight(0), Twips::toPixels(250, view.logicalDpiY()));
        QCOMPARE(view.horizontalHeader()->height(), Twips::toPixels(300, view.logicalDpiY()));
        const QFont headerFont =
            table.headerData(Sort, Qt::Horizontal, Qt::FontRole).value<QFont>();
        QVERIFY(headerFont.bold());
        QCOMPARE(headerFont.pointSize(), 11);

        // A width or height set on the table must reach the attached view at once.
        table.setColumnWidthTwips(Name, 3000);
        QCOMPARE(view.columnWidth(Name), Twips::toPixels(3000, view.logicalDpiX()));
        table.setRowHeightTwips(4, 600);
        // Grid row 4 is model row 3, hence modelIndex(4, 0).row().
        QCOMPARE(view.rowHeight(table.modelIndex(4, 0).row()),
                 Twips::toPixels(600, view.logicalDpiY()));
    }

    void cursorIsTheTablesCurrentCell() {
        MeasureTable table;
        InitTable(table);
        MeasureGridView view(table);
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Setting the table's current cell moves the view's current index with it.
        table.setCurrentCell(3, Value60);
        QCOMPARE(view.currentIndex(), table.modelIndex(3, Value60));

        QSignalSpy pressed(&view, &MeasureGridView::cellPressed);
        const QRect cell = view.visualRect(table.modelIndex(5, Name));
        // A left click moves the table's cursor and emits cellPressed with button, grid row and
        // column as its arguments.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table.currentRow(), 5);
        QCOMPARE(table.currentColumn(), Name);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed[0][1].toInt(), 5);

        // A right click reports the cell but leaves the cursor.
        const QRect other = view.visualRect(table.modelIndex(7, Sort));
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, other.center());
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed[1][0].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(pressed[1][1].toInt(), 7);
        QCOMPARE(pressed[1][2].toInt(), Sort);
        QCOMPARE(table.currentRow(), 5);

        // Rows removed above the cursor do not drag the table's cursor along.
        table.removeRow(1);
        // The cursor stays at grid row 5, and the view's index follows it there.
        QCOMPARE(table.currentRow(), 5);
        QCOMPARE(view.currentIndex(), table.modelIndex(5, Name));
    }

    void headerClickSorts() {
        MeasureTable table;
        fillValues(table, {"3", "1", "2"});
        MeasureGridView view(table);
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        bool cancel = false;
        QList<int> before;
        QList<int> after;
        // beforeSort passes the column and a cancel flag the slot may set; afterSort follows only
        // sorts that were not cancelled.
        connect(&view, &MeasureGridView::beforeSort, this, [&](int column, bool* c) {
            before << column;
            *c = cancel;
        });
        connect(&view, &MeasureGridView::afterSort, this, [&](int column) { after << column; });
        QHeaderView* header = view.horizontalHeader();
        // Clicks the middle of a header section, 5 px below its top edge.
        const auto clickHeader = [&](int column) {
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        };

        // With a = 3, b = 1, c = 2: the first click sorts ascending (b, c, a), a second click on
        // the same column descending (a, c, b), and a click on Name ascending by name.
        clickHeader(Value20);
        QCOMPARE(namesInOrder(table), QStringLiteral("bca"));
        clickHeader(Value20);
        QCOMPARE(namesInOrder(table), QStringLiteral("acb"));
        clickHeader(Name);
        QCOMPARE(namesInOrder(table), QStringLiteral("abc"));
        QCOMPARE(before, QList<int>({Value20, Value20, Name}));
        QCOMPARE(after, before);

        // With the slot cancelling, beforeSort still fires but the order and afterSort are
        // untouched.
        cancel = true;
        clickHeader(Value20);
        QCOMPARE(namesInOrder(table), QStringLiteral("abc"));
        QCOMPARE(after.size(), 3);
    }

    // "NO." is a fixed column: scrolled sideways, the grid still shows the
    // row numbers at its left edge, a press on them is a press on column 0,
    // and a cell the cursor moves to never ends up under them.
    void numberColumnStaysInPlaceWhenScrolledSideways() {
        MeasureTable table;
        // 24 rows, more than fit at 400 by 300, so both scroll bars have range.
        fillValues(table, {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
                           "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"});
        MeasureGridView view(table);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* numbers = view.findChild<QTableView*>(QStringLiteral("FixedNumberColumn"));
        QVERIFY(numbers);
        QScrollBar* sideways = view.horizontalScrollBar();
        // The horizontal range must exceed three number-column widths, so scrolling to the end
        // takes the main grid well past the numbers.
        QVERIFY(sideways->maximum() > 3 * view.columnWidth(No));

        // The strip over column No inside the frame, header included; its pixels must be identical
        // before and after scrolling fully right.
        const QRect numberStrip(view.frameWidth(), view.frameWidth(), view.columnWidth(No),
                                view.horizontalHeader()->height() + view.viewport()->height());
        const QImage unscrolled = view.grab(numberStrip).toImage();
        sideways->setValue(sideways->maximum());
        QCOMPARE(view.grab(numberStrip).toImage(), unscrolled);

        // Up and down, both move together, whichever is scrolled.
        view.verticalScrollBar()->setValue(5);
        // The vertical scroll bars are linked in both directions.
        QCOMPARE(numbers->verticalScrollBar()->value(), 5);
        numbers->verticalScrollBar()->setValue(2);
        QCOMPARE(view.verticalScrollBar()->value(), 2);

        QSignalSpy pressed(&view, &MeasureGridView::cellPressed);
        const auto pressNumber = [&](int row, Qt::MouseButton button) {
            const QRect cell = numbers->visualRect(table.modelIndex(row, No));
            // Ensures the cell is on screen in the number view, so the click lands on it.
            QVERIFY(numbers->viewport()->rect().contains(cell.center()));
            QTest::mouseClick(numbers->viewport(), button, {}, cell.center());
        };
        pressNumber(6, Qt::LeftButton);
        QCOMPARE(table.currentRow(), 6);
        QCOMPARE(table.currentColumn(), int(No));
        // A press in the number column does not scroll the main grid back to its left end.
        QCOMPARE(sideways->value(), sideways->maximum());
        pressNumber(7, Qt::RightButton);
        QCOMPARE(table.currentRow(), 6);
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed[1][0].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(pressed[1][1].toInt(), 7);
        QCOMPARE(pressed[1][2].toInt(), int(No));

        // Both views share one cursor; moving it scrolls neither of them.
        const int upDown = view.verticalScrollBar()->value();
        // Moving the shared cursor alone must scroll neither view; showCell below is the call that
        // scrolls.
        table.setCurrentCell(23, No);
        QCOMPARE(numbers->currentIndex(), view.currentIndex());
        QCOMPARE(view.verticalScrollBar()->value(), upDown);
        QCOMPARE(numbers->verticalScrollBar()->value(), upDown);

        table.setCurrentCell(6, Sel);
        table.showCell(6, Sel);
        // After showCell, column Sel must start at or past the width of the number column, so it
        // is not hidden under the fixed strip.
        QVERIFY2(view.columnViewportPosition(Sel) >= view.columnWidth(No),
                 qPrintable(QString::number(view.columnViewportPosition(Sel))));

        // The header's "NO." sorts as the grid's own header does.
        QList<int> sorted;
        connect(&view, &MeasureGridView::beforeSort, this,
                [&](int column, bool* cancel) { sorted << column, *cancel = true; });
        QTest::mouseClick(numbers->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(view.columnWidth(No) / 2, 5));
        QCOMPARE(sorted, QList<int>{No});

        // A table reset (a bulk removal) leaves the column showing numbers only.
        QCOMPARE(table.removeBodyRowsIf([](int r) { return r % 2 == 0; }), 12);
        for (int c = 0; c < Count; ++c)
            QCOMPARE(numbers->isColumnHidden(c), c != No);
        QCOMPARE(numbers->columnWidth(No), view.columnWidth(No));
    }

    // Rows that come while the grid is shown, and the grid scrolled to the
    // newest of them at once (as the intake does): each number stays beside
    // its own row, also when the rows came as one whole new body.
    void numbersStayBesideTheirRows_data() {
        QTest::addColumn<bool>("wholeBody");
        QTest::newRow("rows appended") << false;
        QTest::newRow("a new body") << true;
    }
    void numbersStayBesideTheirRows() {
        QFETCH(bool, wholeBody);
        MeasureTable table;
        InitTable(table);
        MeasureGridView view(table);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* numbers = view.findChild<QTableView*>(QStringLiteral("FixedNumberColumn"));
        QVERIFY(numbers);

        // 3000 rows, far more than fit, so the newest rows lie well below the first screen.
        constexpr int Rows = 3000;
        if (wholeBody) {
            std::vector<MeasureRowTexts> body(Rows);
            // Each body row carries its number i + 1 and the name S(i + 1), with three value
            // texts.
            for (int i = 0; i < Rows; ++i)
                body[size_t(i)] = {QString::number(i + 1),
                                   "",
                                   QStringLiteral("S%1").arg(i + 1),
                                   "1",
                                   "2",
                                   "3",
                                   "Sample",
                                   "",
                                   "",
                                   "",
                                   ""};
            table.replaceBody(body);
        } else {
            for (int r = 1; r <= Rows; ++r) {
                if (r == table.rows())
                    table.appendRow();
                table.setText(r, No, QString::number(r));
            }
        }
        // Readings filed at once after them, the grid not yet laid out anew.
        int last = 0;
        // Forty rows are appended, each made current and shown with no pass of the event loop in
        // between.
        for (int i = 0; i < 40; ++i) {
            last = table.appendRow();
            table.setText(last, No, QString::number(last));
            table.setCurrentCell(last, Name);
            table.showCell(last, Name);
        }
        // Lets the pending layout and scrolling settle before positions are compared.
        QCoreApplication::processEvents();

        const QModelIndex numberCell = table.modelIndex(last, No);
        const QModelIndex nameCell = table.modelIndex(last, Name);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(nameCell).center()));
        QCOMPARE(numbers->verticalScrollBar()->value(), view.verticalScrollBar()->value());
        // The same top in both views means the number sits beside its own row.
        QCOMPARE(numbers->visualRect(numberCell).top(), view.visualRect(nameCell).top());
    }

    // Every row number is shown whole: the "NO." column widens for numbers
    // that do not fit its laid-out width, and returns to that width when
    // the table shrinks again. Both views of the column keep one width.
    void rowNumbersAreNeverCut_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("wholeBody"); // a new body, or rows appended one by one
        QTest::newRow("24 rows") << 24 << true;
        QTest::newRow("9,999 rows") << 9999 << true;
        QTest::newRow("100,000 rows, a new body") << 100000 << true;
        QTest::newRow("10,000 rows appended") << 10000 << false;
    }
    void rowNumbersAreNeverCut() {
        QFETCH(int, rows);
        QFETCH(bool, wholeBody);
        MeasureTable table;
        InitTable(table);
        MeasureGridView view(table);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* numbers = view.findChild<QTableView*>(QStringLiteral("FixedNumberColumn"));
        QVERIFY(numbers);
        const int laidOut = view.columnWidth(No);

        // A number fits when its text advance, plus the focus-frame margin and one pixel on each
        // side, is within the column width.
        const auto fits = [&](int r) {
            const QString text = table.text(r, No);
            const int margin =
                view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
            return view.fontMetrics().horizontalAdvance(text) + 2 * margin <= view.columnWidth(No);
        };
        if (wholeBody) {
            std::vector<MeasureRowTexts> body(size_t(rows), MeasureRowTexts{});
            for (int i = 0; i < rows; ++i)
                body[size_t(i)][No] = QString::number(i + 1);
            table.replaceBody(body);
        } else {
            // The appending path starts from the header alone and writes each number into a
            // freshly appended row.
            table.truncateRows(1);
            for (int r = 1; r <= rows; ++r)
                table.setText(table.appendRow(), No, QString::number(r));
        }
        QCoreApplication::processEvents();
        // Checked on the last row, whose number is the widest.
        QVERIFY2(
            fits(rows),
            qPrintable(
                QStringLiteral("%1 in %2 px").arg(table.text(rows, No)).arg(view.columnWidth(No))));
        QCOMPARE(numbers->columnWidth(No), view.columnWidth(No));
        QCOMPARE(numbers->width(), view.columnWidth(No));
        // Below 1000 rows the numbers fit the laid-out width, so the column must not have grown.
        if (rows < 1000)
            QCOMPARE(view.columnWidth(No), laidOut);

        // Back to 24 body rows, both views must return the column to its laid-out width.
        table.truncateRows(25);
        QCoreApplication::processEvents();
        QCOMPARE(view.columnWidth(No), laidOut);
        QCOMPARE(numbers->columnWidth(No), laidOut);
    }

    // A value cell's number is set with its text: typed from tenths, or
    // read once from a text that came from outside (a file, an edit).
    void readingsFollowTheirCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("reading");
        QTest::newRow("tenths") << "95.3" << std::optional<double>(95.3);
        QTest::newRow("whole") << "100" << std::optional<double>(100.0);
        QTest::newRow("no value") << "-" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("not a number") << "ERR" << std::optional<double>();
        // Readings follow the leading-number rule without a sign: 12.5abc reads 12.5, and -5 gives
        // none.
        QTest::newRow("number then text") << "12.5abc" << std::optional<double>(12.5);
        QTest::newRow("signed") << "-5" << std::optional<double>();
    }
    void readingsFollowTheirCells() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, reading);
        MeasureTable table;
        InitTable(table);
        table.setText(1, Value60, text);
        QCOMPARE(table.reading(1, 1), reading);
        QCOMPARE(table.text(1, Value60), text);
        // The same text arriving in rows made elsewhere (a file being read).
        MeasureRowTexts texts;
        texts[Value85] = text;
        // replaceBody takes texts made elsewhere and must compute the same reading as setText.
        table.replaceBody({texts});
        QCOMPARE(table.reading(1, 2), reading);
        QCOMPARE(table.text(1, Value85), text);
    }

    void typedReadingsWriteTheirText_data() {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("reading");
        // Tenths become text with one decimal, or none when whole: 953 gives 95.3, 1000 gives 100
        // and 5 gives 0.5.
        QTest::newRow("tenths") << 953 << "95.3" << std::optional<double>(95.3);
        QTest::newRow("whole") << 1000 << "100" << std::optional<double>(100.0);
        QTest::newRow("half") << 5 << "0.5" << std::optional<double>(0.5);
        QTest::newRow("zero") << 0 << "0" << std::optional<double>(0.0);
        QTest::newRow("no value") << 0xFFFF << "-" << std::optional<double>();
    }
    void typedReadingsWriteTheirText() {
        QFETCH(int, tenths);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, reading);
        MeasureTable table;
        InitTable(table);
        // The values version must grow when a reading is written.
        const quint64 before = table.valuesVersion();
        table.setReadingTenths(3, 0, quint16(tenths));
        QCOMPARE(table.text(3, Value20), text);
        QCOMPARE(table.reading(3, 0), reading);
        // What a file would read back from that text is the same number.
        table.setText(4, Value20, text);
        QCOMPARE(table.reading(4, 0), reading);
        QVERIFY(table.valuesVersion() > before);
    }

    // A large table must stay linear: evaluation, sort and bulk removal of
    // 100,000 rows with the grid attached finish in seconds.
    void largeTableWithGrid() {
        MeasureTable table;
        InitTable(table);
        DocumentState document;
        Tolerance tolerance;
        RecordIntake intake(table, document, tolerance);
        constexpr int Rows = 100000;
        // 100,000 records whose 20° tenths run from 500 to 599, so the readings range from 50.0 to
        // 59.9.
        for (int i = 0; i < Rows; ++i)
            intake.TakeRecord({quint16(500 + i % 100), 600, 700}, false);
        QCOMPARE(table.rows(), Rows + 1);

        MeasureGridView view(table);
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Sets the middle row as standard sample with the text 3, after which the last row must be
        // evaluated OK.
        QVERIFY(SetStandardSample(table, Rows / 2, QStringLiteral("3")));
        QCOMPARE(table.text(Rows, Result), QStringLiteral("OK"));
        table.sortBody(Value20, Qt::DescendingOrder);
        // Sorted descending, the largest 20° reading, 59.9, comes first.
        QCOMPARE(table.text(1, Value20), QStringLiteral("59.9"));
        // Every odd grid row goes, half of the 100,000.
        QCOMPARE(table.removeBodyRowsIf([&](int r) { return r % 2 == 1; }), Rows / 2);
        for (int i = 0; i < 100; ++i)
            intake.TakeRecord({1, 2, 3}, false);
        // 50,000 rows are left, plus 100 new records and the header: 50,101.
        QCOMPARE(table.rows(), Rows / 2 + 101);
        // Each intake moves the cursor to the Name cell of the newest row.
        QCOMPARE(view.currentIndex(), table.modelIndex(table.rows() - 1, Name));
        QTest::qWait(10);
    }
};

QTEST_MAIN(TestMeasureTable)
#include "tst_measuretable.moc"
