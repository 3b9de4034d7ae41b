#pragma once

#include "controlchart/ChartGeometry.h"

#include <QWidget>

struct ControlChartResult;

// The control chart itself: above, the readings or subgroup means with the
// centre line, the control limits, the 1σ and 2σ zones and the
// tolerance limits; below, the moving ranges, ranges or standard
// deviations with their limits. Points are joined; a flagged point has a
// red diamond and its rules beside it. A point's tool tip names its row,
// time, value and rules.
class ControlChartView : public QWidget {
    Q_OBJECT
public:
    explicit ControlChartView(QWidget* parent = nullptr);

    // The chart to draw; it must outlive the view or be replaced first.
    void setResult(const ControlChartResult* result);

    // Draws the chart into any painter (the window, a PNG, a PDF page).
    void paintChart(QPainter& painter, const QRectF& area) const;

    // The upper chart's geometry in an area of this size, for tool tips and
    // tests.
    ChartGeometry upperGeometry(const QRectF& area) const;
    // The tool tip text of point i.
    QString pointToolTip(int point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const ControlChartResult* result_ = nullptr;
};
