#include "mainwindow/TrendChart.h"

#include "mainwindow/ChartPlot.h"
#include "mainwindow/ChartScale.h"
#include "mainwindow/ChartView.h"
#include "mainwindow/ChartWheel.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"

#include <QScrollBar>

#include <algorithm>

using namespace MeasureColumns;

int ChartColumn(ChartAngle angle) {
    return Value20 + int(angle);
}

namespace {
constexpr std::array<ChartAngle, ChartAngleCount> Angles = {ChartAngle::A20, ChartAngle::A60,
                                                            ChartAngle::A85};
const QString StandardMark = QStringLiteral("TYPE");

// A reading of the standard sample's row as the chart draws it; none for "-".
ChartReferences::StandardReadings standardReadingsOf(const MeasureTable& table, int row) {
    ChartReferences::StandardReadings readings{};
    for (int a = 0; a < ChartAngleCount; ++a)
        if (const std::optional<double>& v = table.reading(row, a))
            readings[size_t(a)] = ChartScale::Scalable(*v);
    return readings;
}
} // namespace

TrendChart::TrendChart(const MeasureTable& table, QScrollBar& HScroll1, ChartView& Picture4,
                       QObject* parent)
    : QObject(parent), table_(table), scroll_(&HScroll1), view_(&Picture4),
      wheel_(new ChartWheelFilter(HScroll1, this)), measure_(Picture4.textMeasure()),
      scene_(ChartFrame::DesignScene(measure_)) {
    HScroll1.setRange(0, 0);
    HScroll1.setSingleStep(1);
    HScroll1.setPageStep(1);
    HScroll1.setFocusPolicy(Qt::StrongFocus);
    HScroll1.installEventFilter(wheel_);
    Picture4.installEventFilter(wheel_);
    // A click on the chart gives the scroll bar the focus, so that the
    // wheel scrolls the chart.
    Picture4.setFocusPolicy(Qt::ClickFocus);
    Picture4.setFocusProxy(&HScroll1);
    connect(&HScroll1, &QScrollBar::valueChanged, this, &TrendChart::OnScroll);
    Picture4.setScene(&scene_);
}

TrendChart::~TrendChart() {
    if (view_)
        view_->setScene(nullptr);
}

void TrendChart::repaint() {
    if (view_)
        view_->update();
}

int TrendChart::firstRow() const {
    return scroll_ ? scroll_->value() : 0;
}

// ---- start-up and resizing --------------------------------------------------

void TrendChart::PrepareChart() {
    ChartFrame::PrepareChart(scene_, measure_);
    repaint();
}

void TrendChart::RecordLayout() {
    records_ = ChartFrame::Record(scene_);
    rx_ = ry_ = 1.0;
}

void TrendChart::OnWindowScaled(double rx, double ry) {
    if (!records_)
        return;
    rx_ = rx;
    ry_ = ry;
    ChartFrame::ScaleElements(scene_, *records_, rx, ry, measure_);
    LayoutChartFrame();
    UpdateScaleLabels();
    // Re-plots at the current position; hidden elements stay hidden.
    PlotAll();
    PlaceReferences();
    for (int j = 1; j < int(scene_.LabelX.size()); ++j)
        ChartPlot::CentreXLabel(scene_, j, rx_, measure_);
    repaint();
}

void TrendChart::LayoutChartFrame() {
    ChartFrame::LayoutChartFrame(scene_, rx_, measure_);
}

int TrendChart::fullScale() const {
    // Between refreshes the table does not change, so the scale of the last
    // refresh stands; before the first one it comes from the table.
    return fullScale_ ? *fullScale_ : ChartScale::ChartFullScale(table_);
}

ValueAxis TrendChart::axisForWindow() const {
    std::vector<double> readings;
    for (ChartAngle angle : Angles) {
        const std::vector<double> window = windowReadings(angle);
        readings.insert(readings.end(), window.begin(), window.end());
    }
    // A window without readings keeps the full-scale axis.
    return ChartValueAxis::SpanningReadings(readings).value_or(
        ChartValueAxis::FromZero(ChartScale::LabelsFor(fullScale()).scaleTop));
}

void TrendChart::UpdateScaleLabels() {
    if (scaleToReadings_ && refreshed_) {
        axis_ = axisForWindow();
        ChartFrame::PlaceScaleLabels(scene_, ChartValueAxis::Captions(axis_), rx_, measure_);
        return;
    }
    const ChartScale::Labels labels = ChartScale::LabelsFor(fullScale());
    axis_ = ChartValueAxis::FromZero(labels.scaleTop);
    ChartFrame::PlaceScaleLabels(scene_, labels.captions, rx_, measure_);
}

void TrendChart::PlaceReferences() {
    if (scaleToReadings_ && refreshed_)
        ChartReferences::Place(scene_, standard_, tolerance_, axis_);
    else
        ChartReferences::Hide(scene_);
}

void TrendChart::setScaleToReadings(bool on) {
    if (on == scaleToReadings_)
        return;
    scaleToReadings_ = on;
    // Before the first refresh there are no readings to scale to, and the
    // labels keep their design captions until the first resize.
    if (!refreshed_)
        return;
    UpdateScaleLabels();
    PlotAll();
    PlaceReferences();
    repaint();
}

void TrendChart::setTolerance(double tolerance) {
    tolerance_ = tolerance;
    PlaceReferences();
    repaint();
}

void TrendChart::StandardSampleChanged() {
    standard_ = {};
    for (int r = 1; r <= filledRows_ && r < table_.rows(); ++r)
        if (table_.text(r, Sort) == StandardMark) {
            standard_ = standardReadingsOf(table_, r);
            break;
        }
    PlaceReferences();
    repaint();
}

// ---- refresh ----------------------------------------------------------------

void TrendChart::countRow(int r) {
    for (int a = 0; a < ChartAngleCount; ++a) {
        const std::optional<double>& v = table_.reading(r, a);
        if (!v)
            continue;
        ++readingCounts_[size_t(a)];
        largest_[size_t(a)] = std::max(largest_[size_t(a)], ChartScale::Scalable(*v));
    }
    if (table_.text(r, Sort) != QLatin1String("-"))
        ++sortCount_;
}

void TrendChart::RefreshChart() {
    // One pass over the filled rows for everything the chart needs of the
    // whole table.
    const int N = table_.firstBlankRow() - 1;
    readingCounts_ = {};
    largest_ = {};
    sortCount_ = 0;
    int standardRow = 0;
    for (int r = 1; r <= N; ++r) {
        countRow(r);
        if (standardRow == 0 && table_.text(r, Sort) == StandardMark)
            standardRow = r;
    }
    filledRows_ = N;
    standard_ = standardRow > 0 ? standardReadingsOf(table_, standardRow)
                                : ChartReferences::StandardReadings{};
    showCountedRows();
}

void TrendChart::RowAppended(int row) {
    // A new row is a sample, never the standard: the references stay.
    if (!refreshed_ || row != filledRows_ + 1 || table_.firstBlankRow() != row + 1 ||
        table_.text(row, Sort) == StandardMark) {
        RefreshChart();
        return;
    }
    countRow(row);
    filledRows_ = row;
    showCountedRows();
}

void TrendChart::showCountedRows() {
    refreshing_ = true;
    refreshed_ = true;
    fullScale_ =
        std::max({ChartScale::FullScaleFor(largest_[0]), ChartScale::FullScaleFor(largest_[1]),
                  ChartScale::FullScaleFor(largest_[2])});
    // The row count under the chart counts the 20° and 60° readings and the
    // "Sort" cells; the program fills every "Sort" cell, so it is N.
    BuildXLabels(std::max({readingCounts_[0], readingCounts_[1], sortCount_}));
    for (ChartAngle angle : Angles)
        BuildSeries(angle, std::min(ChartPlot::WindowRows, readingCounts_[size_t(angle)]));
    UpdateScaleLabels();
    PlotAll();
    PlaceReferences();
    ChartPlot::HideLabelsPastLastRow(scene_, filledRows_, firstRow());
    refreshing_ = false;
    repaint();
}

void TrendChart::BuildXLabels(int countedRows) {
    ChartPlot::CreateXLabels(scene_, std::min(countedRows, ChartPlot::WindowRows));
    // Lowering the maximum may move the position; the refresh redraws all.
    if (scroll_)
        scroll_->setMaximum(countedRows > ChartPlot::WindowRows ? countedRows - 1 : 0);
    ChartPlot::NumberXLabels(scene_, firstRow(), rx_, measure_);
}

void TrendChart::BuildSeries(ChartAngle angle, int markerCount) {
    ChartPlot::CreateSeriesElements(scene_.of(angle), markerCount);
}

std::vector<double> TrendChart::windowReadings(ChartAngle angle) const {
    const int P = firstRow();
    // Rows past the table's end cannot occur between refreshes; a window
    // never reads beyond it.
    const int last = std::min({filledRows_, P + ChartPlot::WindowRows, table_.rows() - 1});
    const int column = ChartColumn(angle);
    std::vector<double> window;
    window.reserve(size_t(std::max(0, last - P)));
    for (int r = P + 1; r <= last; ++r) {
        const std::optional<double>& v = table_.reading(r, column - Value20);
        window.push_back(v ? ChartScale::Scalable(*v) : ChartPlot::NoReading);
    }
    return window;
}

void TrendChart::PlotSeries(ChartAngle angle) {
    if (!refreshed_)
        return;
    ChartPlot::PlotSeries(scene_, angle, windowReadings(angle), rx_, axis_);
}

void TrendChart::PlotAll() {
    for (ChartAngle angle : Angles)
        PlotSeries(angle);
}

// ---- scrolling --------------------------------------------------------------

void TrendChart::ShowScrolledElements() {
    ChartPlot::ShowScrolledElements(scene_, filledRows_, firstRow());
}

void TrendChart::OnScroll(int) {
    if (refreshing_)
        return;
    ShowScrolledElements();
    UpdateScaleLabels();
    PlotAll();
    PlaceReferences();
    ChartPlot::HideLabelsPastLastRow(scene_, filledRows_, firstRow());
    ChartPlot::NumberXLabels(scene_, firstRow(), rx_, measure_);
    repaint();
}

void TrendChart::ScrollToNewest() {
    if (scroll_ && scroll_->maximum() > ChartPlot::WindowRows)
        scroll_->setValue(scroll_->maximum() - (ChartPlot::WindowRows - 1));
}

void TrendChart::FollowSelectedRow(int row) {
    if (!scroll_ || !table_.isDataRow(row) || row <= 25)
        return;
    if (scroll_->maximum() >= row - 1)
        scroll_->setValue(row - 1);
}
