#pragma once

#include "mainwindow/ChartFrame.h"
#include "mainwindow/ChartReferences.h"
#include "mainwindow/ChartScene.h"
#include "mainwindow/ChartValueAxis.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class ChartView;
class ChartWheelFilter;
class MeasureTable;
class QScrollBar;

// The trend chart: the readings of the measurement table as three series,
// 30 rows at a time, over axes with a y scale and a legend, scrolled by
// HScroll1. It reads the table where it is (never a copy of it), keeps the
// chart's elements as plain data and lets Picture4 paint them.
//
// Scaled to the readings, the value axis spans the readings of the 30 rows
// shown, with a margin, and follows them as the chart scrolls; the standard
// sample's reading and the tolerance around it are drawn at each angle.
// Otherwise the axis runs from 0 to the full scale of the whole table.
//
// The table's users call RefreshChart after every change of its rows or
// readings. A refresh reads every filled row once (row count, the counts of
// readings, the largest readings); plotting and scrolling read only the 30
// rows of the window.
class TrendChart : public QObject {
    Q_OBJECT
public:
    TrendChart(const MeasureTable& table, QScrollBar& HScroll1, ChartView& Picture4,
               QObject* parent = nullptr);
    ~TrendChart() override;

    // ---- start-up and resizing (driven by the main window) --------------
    // Prepares the fixed elements at design size; before RecordLayout.
    void PrepareChart();
    // Records the elements' rectangles for the proportional layout.
    void RecordLayout();
    // The chart's steps of the main window's resize sequence: the
    // proportional step for its elements, LayoutChartFrame,
    // UpdateScaleLabels, and plotting at the current scroll position.
    void OnWindowScaled(double rx, double ry);
    void LayoutChartFrame();
    void UpdateScaleLabels();

    // ---- the table changed ----------------------------------------------
    // Rebuilds the chart from the table.
    void RefreshChart();
    // Row `row` was just filled at the table's end and nothing else changed
    // since the last refresh: adds its points without reading the rows
    // above it again (a refresh, when that is not so).
    void RowAppended(int row);
    // After a fresh measurement: shows the newest 30 rows (when the
    // scroll bar's maximum is above 30, its value becomes maximum - 29).
    void ScrollToNewest();
    // After the user selects row `row` of the table: a data row above 25
    // comes first in the chart if the scroll bar reaches that far.
    void FollowSelectedRow(int row);
    // After another row became the standard sample: its lines move there.
    void StandardSampleChanged();

    // ---- how the value axis is scaled -------------------------------------
    void setScaleToReadings(bool on);
    bool scaleToReadings() const { return scaleToReadings_; }
    // The tolerance around the standard sample (its leading number).
    void setTolerance(double tolerance);

    // ---- state ------------------------------------------------------------
    const ChartScene& scene() const { return scene_; }
    // N: the filled rows at the last refresh (0 before the first).
    int filledRows() const { return filledRows_; }
    // The full scale the y labels show.
    int fullScale() const;
    // The readings on the x axis and on the top grid line, as last placed.
    const ValueAxis& valueAxis() const { return axis_; }
    double rx() const { return rx_; }
    double ry() const { return ry_; }

private:
    void OnScroll(int value);
    // What a refresh needs of one filled row, added to the counts.
    void countRow(int r);
    // Builds the chart from the counts of the filled rows.
    void showCountedRows();
    // The steps of a refresh and a scroll.
    void BuildXLabels(int countedRows);
    void BuildSeries(ChartAngle angle, int markerCount);
    void PlotSeries(ChartAngle angle);
    void PlotAll();
    void ShowScrolledElements();
    void PlaceReferences();
    ValueAxis axisForWindow() const;
    int firstRow() const; // P
    std::vector<double> windowReadings(ChartAngle angle) const;
    void repaint();

    const MeasureTable& table_;
    QPointer<QScrollBar> scroll_;
    QPointer<ChartView> view_;
    ChartWheelFilter* wheel_;
    ChartTextMeasure measure_;
    ChartScene scene_;
    std::optional<ChartFrame::Records> records_;
    double rx_ = 1.0;
    double ry_ = 1.0;
    // From the last refresh; none before the first.
    bool refreshed_ = false;
    int filledRows_ = 0;
    std::optional<int> fullScale_;
    ChartReferences::StandardReadings standard_{};
    bool scaleToReadings_ = false;
    double tolerance_ = 0;
    ValueAxis axis_;
    bool refreshing_ = false;
    // Over the filled rows at the last refresh: readings per angle, their
    // largest, and the filled "Sort" cells.
    std::array<int, ChartAngleCount> readingCounts_{};
    std::array<double, ChartAngleCount> largest_{};
    int sortCount_ = 0;
};
