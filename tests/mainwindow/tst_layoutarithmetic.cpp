/*
 * Checks the arithmetic that resizes the main window. It covers rounding halves to even, scaling
 * rectangles from a recorded design size and splitting the information panel into six overlapping
 * rows. It also covers choosing caption lines, bold and button fonts from cell and screen sizes,
 * sharing grid column widths and fitting point sizes. Panel tests run InfoPanel::layoutOnResize or
 * layoutAfterSave on panelInput with fakeMeasure, so each text size is a plain product of
 * characters, points and lines, and each expected font size can be worked out by hand.
 */
#include "mainwindow/InfoPanelLayout.h"
#include "mainwindow/LayoutArithmetic.h"

#include <QTest>

using namespace LayoutArithmetic;

namespace {
// A text is 10 twips wide per character and point, 20 twips high per point
// and line; bold adds a tenth.
QSizeF fakeMeasure(const InfoPanel::TextFont& font, const QString& text) {
    // The width comes from the longest line, so a caption broken in two measures by its longer
    // half; the height counts the lines.
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    // For example, "DOCUMENT" in bold at 11 points measures 10 × 11 × 8 × 1.1 = 968 twips.
    const double boldFactor = font.bold ? 1.1 : 1.0;
    return QSizeF(10.0 * font.pointSize * longest * boldFactor,
                  20.0 * font.pointSize * lines.size());
}

// A design panel of 4620 by 3660 twips at 15 twips a pixel, with six short values; tests vary the
// caption cell width and the screen width.
InfoPanel::Input panelInput(double captionWidth, int screenWidth) {
    InfoPanel::Input input;
    input.panel = QSizeF(4620, 3660);
    input.captionCellWidth = captionWidth;
    input.valueLeft = 120;
    input.twipsPerPixel = 15;
    input.screenWidthPixels = screenWidth;
    input.valueFamily = QStringLiteral("Sans");
    input.values = {"D-1", "ACME", "QA", "Li", "P7", "Panel"};
    return input;
}
} // namespace

class TestLayoutArithmetic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // Only exact halves go to the even neighbour: 887.5 becomes 888 but 886.5 becomes 886, and
        // -2.5 becomes -2. 94.6 rounds to 95 as usual.
        QTest::newRow("887.5") << 887.5 << 888.0;
        QTest::newRow("886.5") << 886.5 << 886.0;
        QTest::newRow("94.5") << 94.5 << 94.0;
        QTest::newRow("95.5") << 95.5 << 96.0;
        QTest::newRow("94.6") << 94.6 << 95.0;
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-0.4") << -0.4 << 0.0;
    }
    void roundsHalvesToEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void scalesFromTheRecord() {
        const QRectF record(120, 3960, 17175, 4035);
        // scaleRecord multiplies every edge by the ratios, and scaleRatios divides the current
        // size by the recorded one. A ratio of 1 gives the record back unchanged after a shrink.
        QCOMPARE(scaleRecord(record, {1, 1}), record);
        QCOMPARE(scaleRecord(record, {2, 2}), QRectF(240, 7920, 34350, 8070));
        // Shrinking and growing again starts from the record each time.
        const ScaleRatios small = scaleRatios(QSizeF(8760, 4000), QSizeF(17520, 8000));
        QCOMPARE(small.rx, 0.5);
        QCOMPARE(small.ry, 0.5);
        QCOMPARE(scaleRecord(record, scaleRatios(QSizeF(17520, 8000), QSizeF(17520, 8000))),
                 record);
    }

    void panelRowsOverlapByOnePixel_data() {
        QTest::addColumn<double>("panelHeight");
        QTest::addColumn<double>("rowHeight");
        // 3690 / 6 - 15 = 600, a whole number of pixels.
        QTest::newRow("whole pixels") << 3690.0 << 600.0;
        // 3660 / 6 - 15 = 595 lies between pixels; the row takes the nearer.
        QTest::newRow("design panel") << 3660.0 << 600.0;
        // 7320 / 6 - 15 = 1205 also lies between pixels; 80 whole pixels, or 1200, is the nearest.
        QTest::newRow("twice the design") << 7320.0 << 1200.0;
    }
    void panelRowsOverlapByOnePixel() {
        QFETCH(double, panelHeight);
        QFETCH(double, rowHeight);
        const auto rows = panelRows(QSizeF(4620, panelHeight), 1300, 15);
        for (int i = 0; i < PanelRowCount; ++i) {
            const PanelRow& row = rows[size_t(i)];
            // Row i starts at i × (rowHeight - 15), so each row overlaps the one above by one
            // pixel. The value cell follows the 1300 caption cell and leaves 60 at the right,
            // making it 3260 wide.
            QCOMPARE(row.captionCell, QRectF(0, (rowHeight - 15) * i, 1300, rowHeight));
            QCOMPARE(row.valueCell,
                     QRectF(1300, (rowHeight - 15) * i, 4620 - 1300 - 60, rowHeight));
            if (i > 0)
                QCOMPARE(rows[size_t(i - 1)].captionCell.bottom() - row.captionCell.top(), 15.0);
        }
    }

    void captionThresholdsOnA1920PixelScreen_data() {
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<bool>("bold");
        // At 1920 pixels, captions break onto two lines below a cell width of 1500 and turn bold
        // above 1200; widths from 1201 to 1499 get both.
        QTest::newRow("1499") << 1499.0 << true << true;
        QTest::newRow("1500") << 1500.0 << false << true;
        QTest::newRow("1201") << 1201.0 << true << true;
        QTest::newRow("1200") << 1200.0 << true << false;
        QTest::newRow("800") << 800.0 << true << false;
        QTest::newRow("2137") << 2137.0 << false << true;
    }
    void captionThresholdsOnA1920PixelScreen() {
        QFETCH(double, cellWidth);
        QFETCH(bool, twoLines);
        QFETCH(bool, bold);
        QCOMPARE(captionsTakeTwoLines(cellWidth, 1920), twoLines);
        QCOMPARE(captionsAreBold(cellWidth, 1920), bold);
    }

    // The thresholds follow the ratio of cell width to screen width, 1500/1920 and 1200/1920,
    // rather than fixed twips.
    void captionThresholdsScaleWithTheScreen() {
        // On 960 pixels the same ratios fall at half the widths.
        QVERIFY(captionsTakeTwoLines(749, 960));
        QVERIFY(!captionsTakeTwoLines(750, 960));
        QVERIFY(captionsAreBold(601, 960));
        QVERIFY(!captionsAreBold(600, 960));
    }

    void buttonFontOnA1080PixelScreen_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("bold");
        // On 1080 pixels, buttons 500 and 470 high get 10.5-point bold, while 469.9 and 300 get
        // 8.5-point regular.
        QTest::newRow("design 500") << 500.0 << 10.5 << true;
        QTest::newRow("470") << 470.0 << 10.5 << true;
        QTest::newRow("469.9") << 469.9 << 8.5 << false;
        QTest::newRow("300") << 300.0 << 8.5 << false;
    }
    void buttonFontOnA1080PixelScreen() {
        QFETCH(double, height);
        QFETCH(double, pointSize);
        QFETCH(bool, bold);
        const ButtonFont f = buttonFont(height, 1080);
        QCOMPARE(f.pointSize, pointSize);
        QCOMPARE(f.bold, bold);
    }

    void gridColumns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("widths");
        // At 10500 wide, the first three columns keep 500, 500 and 2000. The other eight share
        // 10500 - 3000 - 400 = 7100, which is 887.5 each and comes out as 888.
        QTest::newRow("start-up width")
            << 10500.0 << QList<int>{500, 500, 2000, 888, 888, 888, 888, 888, 888, 888, 888};
        // 21000: 1000, 1000, 4000, then (21000 - 6000 - 400) / 8 = 1825.
        QTest::newRow("twice as wide") << 21000.0 << QList<int>{1000, 1000, 4000, 1825, 1825, 1825,
                                                                1825, 1825, 1825, 1825, 1825};
        // 15750 * 500 / 10500 = 750; (15750 - 4500 - 400) / 8 = 1356.25.
        QTest::newRow("one and a half") << 15750.0 << QList<int>{750,  750,  3000, 1356, 1356, 1356,
                                                                 1356, 1356, 1356, 1356, 1356};
    }
    void gridColumns() {
        QFETCH(double, width);
        QFETCH(QList<int>, widths);
        // gridColumnWidths takes the current width, the design width of 10500 and the column count
        // of 11.
        const std::vector<int> got = gridColumnWidths(width, 10500, 11);
        QCOMPARE(QList<int>(got.begin(), got.end()), widths);
    }

    void fittingStopsAtTheFirstSizeThatFits() {
        // 100 twips a point: 12 points are 1200 wide; a cell of 1000 takes 9.
        const auto width = [](double size) { return 100.0 * size; };
        // A size fits when its width plus 20 is at most the cell: 1200 + 20 fits in 1220 but not
        // in 1219, which gets 11.
        QCOMPARE(InfoPanel::fittedPointSize(width, 1221), 12.0);
        QCOMPARE(InfoPanel::fittedPointSize(width, 1220), 12.0);
        QCOMPARE(InfoPanel::fittedPointSize(width, 1219), 11.0);
        QCOMPARE(InfoPanel::fittedPointSize(width, 1000), 9.0);
        // Nothing fits: the loop ends at the smallest size.
        QCOMPARE(InfoPanel::fittedPointSize(width, 10), InfoPanel::MinimumPointSize);
    }

    void panelCaptionsByCellWidth_data() {
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<QString>("caption0");
        QTest::addColumn<QString>("caption5");
        QTest::addColumn<bool>("bold");
        // Wide cells keep each caption on one line and narrower ones break it at the space. At
        // 1200 on 1920 pixels, the captions also lose their bold.
        QTest::newRow("wide") << 2500.0 << "DOCUMENT NO."
                              << "PRODUCE NAME" << true;
        QTest::newRow("narrow") << 1300.0 << "DOCUMENT\nNO."
                                << "PRODUCE\nNAME" << true;
        QTest::newRow("narrowest") << 1200.0 << "DOCUMENT\nNO."
                                   << "PRODUCE\nNAME" << false;
    }
    void panelCaptionsByCellWidth() {
        QFETCH(double, cellWidth);
        QFETCH(QString, caption0);
        QFETCH(QString, caption5);
        QFETCH(bool, bold);
        const InfoPanel::Layout layout =
            InfoPanel::layoutOnResize(panelInput(cellWidth, 1920), fakeMeasure);
        QCOMPARE(layout[0].caption, caption0);
        QCOMPARE(layout[5].caption, caption5);
        QCOMPARE(layout[1].caption, QStringLiteral("COMPANY"));
        for (const InfoPanel::RowLayout& row : layout)
            QCOMPARE(row.captionFont.bold, bold);
        QCOMPARE(layout[0].captionFont.family, QStringLiteral("Times New Roman"));
        QCOMPARE(layout[4].captionFont.family, QStringLiteral("宋体"));
    }

    void panelFitsTheWidestCaptionAndValue() {
        // Cell 1300 wide, bold two-line captions: the widest line is
        // "DOCUMENT"/"PRODUCE"/"DEPARTMENT" = 10 characters, 110 twips a
        // point: 12 points need 1320 + 20; 11 points 1210 + 20 fit.
        InfoPanel::Input input = panelInput(1300, 1920);
        // layoutOnResize gives every caption one size, the largest at which the widest caption
        // fits.
        InfoPanel::Layout layout = InfoPanel::layoutOnResize(input, fakeMeasure);
        for (const InfoPanel::RowLayout& row : layout)
            QCOMPARE(row.captionFont.pointSize, 11.0);
        // Short values would fit at 12 but never exceed the captions.
        for (const InfoPanel::RowLayout& row : layout)
            QCOMPARE(row.valueFont.pointSize, 11.0);

        // A long value shrinks all six values, not the captions: the value
        // cell is 4620 - 1300 - 60 = 3260 wide; 40 characters need
        // 400 a point: 8 points (3200 + 20) fit.
        input.values[3] = QString(40, QLatin1Char('x'));
        layout = InfoPanel::layoutOnResize(input, fakeMeasure);
        for (const InfoPanel::RowLayout& row : layout) {
            QCOMPARE(row.valueFont.pointSize, 8.0);
            QCOMPARE(row.captionFont.pointSize, 11.0);
        }
    }

    void panelCentresCaptionsAndKeepsValuesAtTheirLeft() {
        InfoPanel::Input input = panelInput(2500, 1920);
        input.valueLeft = 240;
        const InfoPanel::Layout layout = InfoPanel::layoutOnResize(input, fakeMeasure);
        for (const InfoPanel::RowLayout& row : layout) {
            // Label rectangles are relative to their cell. A caption label's centre equals that of
            // a cell at (0, 0), and value labels start at valueLeft, centred in height.
            const QRectF cell(QPointF(0, 0), row.captionCell.size());
            QCOMPARE(row.captionLabel.center(), cell.center());
            QCOMPARE(row.valueLabel.left(), 240.0);
            QCOMPARE(row.valueLabel.center().y(), row.valueCell.height() / 2);
        }
    }

    void panelAfterSaveTakesTwelveAndTenPoints() {
        std::array<QString, 6> captions;
        std::array<InfoPanel::TextFont, 6> fonts;
        for (int i = 0; i < 6; ++i) {
            // The captions and fonts as they stood before, 7-point bold Times New Roman;
            // layoutAfterSave takes them as given and picks new sizes.
            captions[size_t(i)] = InfoPanel::caption(i, false);
            fonts[size_t(i)] = {QStringLiteral("Times New Roman"), 7.0, true};
        }
        // Panel 2340 high: rows 2340 / 6 - 15 = 375 high, values at 10.
        // Caption cells 2500 wide: the widest caption, 12 characters bold,
        // needs 10 x 12 x 12 x 1.1 + 20 = 1604 at 12 points and fits.
        InfoPanel::Input input = panelInput(2500, 1920);
        input.panel = QSizeF(4620, 2340);
        InfoPanel::Layout layout = InfoPanel::layoutAfterSave(input, captions, fonts, fakeMeasure);
        QCOMPARE(layout[0].captionCell.height(), 375.0);
        QCOMPARE(layout[0].captionFont.pointSize, 12.0);
        QVERIFY(layout[0].captionFont.bold);
        QCOMPARE(layout[0].valueFont.pointSize, 10.0);
        // The same input on a 3660 panel gives 12-point values, so the value size follows the
        // panel height.
        input.panel = QSizeF(4620, 3660);
        layout = InfoPanel::layoutAfterSave(input, captions, fonts, fakeMeasure);
        QCOMPARE(layout[0].valueFont.pointSize, 12.0);
    }

    void panelAfterSaveNeverCutsItsCaptions() {
        // A laptop's screen: caption cells 1300 wide; 12 points would cut
        // the widest caption (1604 needed), 9 points fit (132 x 9 + 20).
        std::array<QString, 6> captions;
        std::array<InfoPanel::TextFont, 6> fonts;
        for (int i = 0; i < 6; ++i) {
            captions[size_t(i)] = InfoPanel::caption(i, false);
            fonts[size_t(i)] = {QStringLiteral("Times New Roman"), 7.0, true};
        }
        // On 1366 pixels with a 1300 cell, 10 points would need 132 × 10 + 20 = 1340, so the
        // captions step down to 9 points, which fit.
        InfoPanel::Input input = panelInput(1300, 1366);
        input.panel = QSizeF(4620, 2340);
        const InfoPanel::Layout layout =
            InfoPanel::layoutAfterSave(input, captions, fonts, fakeMeasure);
        for (const InfoPanel::RowLayout& row : layout) {
            QCOMPARE(row.captionFont.pointSize, 9.0);
            QVERIFY(row.captionLabel.width() <= row.captionCell.width());
            QCOMPARE(row.valueFont.pointSize, 10.0); // the values as before
        }
    }
};

QTEST_GUILESS_MAIN(TestLayoutArithmetic)
#include "tst_layoutarithmetic.moc"
