/*
 * Paints a chart result in a widget as two stacked panels. The upper 62% holds the point values
 * with the zone, control and tolerance lines, and the rest holds the spread values with their
 * limits. paintChart turns the result's limits into Line lists, and drawPanel builds the geometry
 * and scale for each panel. drawPanel then draws the ticks, the labelled lines, a polyline thinned
 * by pointsLine for long series, the markers and the flag diamonds. Tool tips repeat the upper
 * panel's layout in upperGeometry to map the cursor's x to a point index, and pointToolTip formats
 * that point. The result is only pointed to, never owned; setResult schedules a repaint.
 */
#include "controlchart/ControlChartView.h"

#include "controlchart/ControlChartResult.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {
const QColor PointLine(30, 80, 170);
const QColor LimitLine(200, 30, 30);
const QColor CentreLine(20, 130, 50);
const QColor ZoneLine(160, 160, 160);
const QColor ToleranceLine(150, 60, 0);
const QColor Flagged(220, 0, 0);
// Above this many points no marker is drawn for each point: they would
// only blacken the line. Flagged points always get theirs.
constexpr int MarkersUpTo = 400;
// Insets of each panel's plot from its area; the right margin holds the line labels and the top
// one the panel title.
constexpr double MarginLeft = 56, MarginRight = 86, MarginTop = 22, MarginBottom = 22;

// Every tick, line label and tool tip value uses two decimals.
QString figure(double v) {
    return QString::number(v, 'f', 2);
}

// A horizontal line across a panel's plot; an empty label draws no text beside it.
struct Line {
    double value;
    QColor colour;
    Qt::PenStyle style;
    QString label;
};

// Both subgroup kinds break out of the switch to share the means title.
QString upperTitle(ChartKind kind) {
    switch (kind) {
    case ChartKind::IndividualsMovingRange:
        return ControlChartView::tr("Individuals (X)");
    case ChartKind::MeanRange:
    case ChartKind::MeanDeviation:
        break;
    }
    return ControlChartView::tr("Subgroup means (X̄)");
}

QString lowerTitle(ChartKind kind) {
    switch (kind) {
    case ChartKind::IndividualsMovingRange:
        return ControlChartView::tr("Moving ranges (MR)");
    case ChartKind::MeanRange:
        return ControlChartView::tr("Ranges (R)");
    case ChartKind::MeanDeviation:
        break;
    }
    return ControlChartView::tr("Standard deviations (S)");
}

// A polyline through every point, or through each pixel column's first,
// lowest, highest and last value when there are more points than columns,
// which draws the same picture at a fraction of the cost.
QPolygonF pointsLine(const std::vector<double>& values, const ChartGeometry& g) {
    // Points go straight in when there are at most two per pixel column, skipping non-finite
    // values so the line joins across them.
    QPolygonF line;
    const int count = int(values.size());
    const int columns = std::max(1, int(g.plot.width()));
    if (count <= 2 * columns) {
        line.reserve(count);
        for (int i = 0; i < count; ++i)
            if (std::isfinite(values[size_t(i)]))
                line << QPointF(g.xOf(i), g.yOf(values[size_t(i)]));
        return line;
    }
    line.reserve(columns * 4);
    int i = 0;
    // Column c covers points [c·count/columns, (c+1)·count/columns). With 1000 points and 300
    // columns, column 0 takes 0–2 and column 1 takes 3–5. The long long keeps the product from
    // overflowing int.
    for (int c = 0; c < columns && i < count; ++c) {
        const int end = int((long long)(c + 1) * count / columns);
        double first = NAN, last = NAN, lo = INFINITY, hi = -INFINITY;
        for (; i < end; ++i) {
            const double v = values[size_t(i)];
            if (!std::isfinite(v))
                continue;
            if (std::isnan(first))
                first = v;
            last = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // A column whose values are all non-finite adds no vertices, and the line joins its
        // neighbours.
        if (std::isnan(first))
            continue;
        // All four vertices sit on the column's centre, drawing the column's full vertical extent
        // and joining its neighbours at the first and last values.
        const double x = g.plot.left() + c + 0.5;
        line << QPointF(x, g.yOf(first)) << QPointF(x, g.yOf(lo)) << QPointF(x, g.yOf(hi))
             << QPointF(x, g.yOf(last));
    }
    return line;
}

void drawPanel(QPainter& p, const QRectF& area, const QString& title,
               const std::vector<double>& values, const std::vector<Line>& lines,
               const std::vector<PointFlags>* flags) {
    ChartGeometry g;
    // The plot area is the panel inset by the margins; upperGeometry must use the same insets.
    g.plot = area.adjusted(MarginLeft, MarginTop, -MarginRight, -MarginBottom);
    g.pointCount = int(values.size());
    std::vector<double> lineValues;
    for (const Line& l : lines)
        lineValues.push_back(l.value);
    // The scale covers the line values as well as the points, so every limit and tolerance line
    // falls inside the plot.
    g.scale = ChartScale::over(values, lineValues);

    // save/restore limits the bold font to the title; the ticks and labels below use the painter's
    // previous font.
    p.save();
    p.setPen(Qt::black);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(area.left() + MarginLeft, area.top(), area.width(), MarginTop),
               Qt::AlignLeft | Qt::AlignVCenter, title);
    p.restore();
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(g.plot);

    // Value ticks on the left, point numbers below.
    const QFontMetricsF fm(p.font());
    // Five value ticks at the quarters of the scale, from low to high.
    for (int t = 0; t <= 4; ++t) {
        const double v = g.scale.low + (g.scale.high - g.scale.low) * t / 4;
        const double y = g.yOf(v);
        p.setPen(Qt::darkGray);
        p.drawLine(QPointF(g.plot.left() - 4, y), QPointF(g.plot.left(), y));
        p.drawText(QRectF(area.left(), y - fm.height() / 2, MarginLeft - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, figure(v));
    }
    const int count = g.pointCount;
    for (int t = 0; t <= 4 && count > 0; ++t) {
        // Point ticks at the quarters of the index range: 9 points give indices 0, 2, 4, 6, 8,
        // labelled 1, 3, 5, 7, 9. A single point gets one tick, and the break stops it being drawn
        // five times.
        const int i = count == 1 ? 0 : (count - 1) * t / 4;
        const double x = g.xOf(i);
        p.drawLine(QPointF(x, g.plot.bottom()), QPointF(x, g.plot.bottom() + 4));
        p.drawText(QRectF(x - 40, g.plot.bottom() + 4, 80, fm.height()), Qt::AlignCenter,
                   QString::number(i + 1));
        if (count == 1)
            break;
    }

    // Lines with their labels in the right margin.
    for (const Line& l : lines) {
        const double y = g.yOf(l.value);
        p.setPen(QPen(l.colour, 1, l.style));
        p.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        if (!l.label.isEmpty())
            p.drawText(
                QRectF(g.plot.right() + 4, y - fm.height() / 2, MarginRight - 4, fm.height()),
                Qt::AlignLeft | Qt::AlignVCenter, l.label);
    }

    // Antialiasing is switched off above 5000 points to keep painting of long series fast.
    p.setRenderHint(QPainter::Antialiasing, count <= 5000);
    // A wide pen is stroked as an outline, which for thousands of steps up
    // and down costs seconds; a long series gets the one-pixel line.
    p.setPen(QPen(PointLine, count <= MarkersUpTo ? 1.2 : 0));
    p.drawPolyline(pointsLine(values, g));
    if (count <= MarkersUpTo) {
        p.setBrush(PointLine);
        for (int i = 0; i < count; ++i)
            if (std::isfinite(values[size_t(i)]))
                p.drawEllipse(QPointF(g.xOf(i), g.yOf(values[size_t(i)])), 2.5, 2.5);
    }
    if (flags) {
        p.setBrush(Flagged);
        p.setPen(QPen(Flagged, 1));
        // Many flagged points among many more readings share pixels: one
        // diamond per pixel column, and a label only where the one before it
        // leaves room; the list beside the chart names them all.
        int lastColumn = -1;
        double labelsFreeFrom = -1e9;
        // Bounded by both sizes, since the flag vector and the value vector are sized separately.
        for (int i = 0; i < count && i < int(flags->size()); ++i) {
            const PointFlags f = (*flags)[size_t(i)];
            if (!f.any())
                continue;
            const QPointF at(g.xOf(i), g.yOf(values[size_t(i)]));
            // A diamond is drawn only when the pixel column (the truncated x) changes, so flagged
            // neighbours in one column get one diamond.
            if (int(at.x()) != lastColumn) {
                QPolygonF diamond;
                diamond << at + QPointF(0, -5) << at + QPointF(5, 0) << at + QPointF(0, 5)
                        << at + QPointF(-5, 0);
                p.drawPolygon(diamond);
                lastColumn = int(at.x());
            }
            // labelsFreeFrom is the x just past the previous label plus a 4-pixel gap; a label
            // starting before it would overlap and is skipped.
            if (at.x() >= labelsFreeFrom) {
                const QString label = f.text();
                p.drawText(at + QPointF(6, -6), label);
                labelsFreeFrom = at.x() + 6 + fm.horizontalAdvance(label) + 4;
            }
        }
    }
    // Leaves antialiasing off for whatever the painter draws next.
    p.setRenderHint(QPainter::Antialiasing, false);
}
} // namespace

ControlChartView::ControlChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ControlChartView"));
    setAccessibleName(tr("Control chart"));
    // paintChart fills the whole area white first, so Qt need not erase the widget before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tool tips arrive as QEvent::ToolTip on hover, which needs no mouse tracking.
    setMouseTracking(false);
}

// Only the pointer is kept; the chart is read again on every paint and tool tip.
void ControlChartView::setResult(const ControlChartResult* result) {
    result_ = result;
    update();
}

QSize ControlChartView::sizeHint() const {
    return {760, 460};
}

QSize ControlChartView::minimumSizeHint() const {
    return {360, 260};
}

// Repeats paintChart's 0.62 split and drawPanel's margins; if they drift apart, tool tips name the
// wrong point.
ChartGeometry ControlChartView::upperGeometry(const QRectF& area) const {
    ChartGeometry g;
    const QRectF upper(area.left(), area.top(), area.width(), area.height() * 0.62);
    g.plot = upper.adjusted(MarginLeft, MarginTop, -MarginRight, -MarginBottom);
    g.pointCount = result_ ? int(result_->points.x.size()) : 0;
    return g;
}

void ControlChartView::paintChart(QPainter& p, const QRectF& area) const {
    p.fillRect(area, Qt::white);
    // A missing result and a result without points both show the same message instead of empty
    // panels.
    if (!result_ || result_->points.x.empty()) {
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignCenter, tr("No readings to chart at this angle."));
        return;
    }
    const ControlChartResult& r = *result_;
    const QRectF upper(area.left(), area.top(), area.width(), area.height() * 0.62);
    const QRectF lower(area.left(), upper.bottom(), area.width(), area.height() - upper.height());

    std::vector<Line> upperLines, lowerLines;
    // The zone lines lie at one and two pointSigma around the centre, drawn dotted under the solid
    // limit lines that are pushed after them.
    if (r.limits) {
        const LimitLines x = r.limits->x();
        const double s = r.limits->pointSigma();
        for (int k : {1, 2}) {
            upperLines.push_back(
                {x.centre + k * s, ZoneLine, Qt::DotLine, QStringLiteral("+%1σ").arg(k)});
            upperLines.push_back(
                {x.centre - k * s, ZoneLine, Qt::DotLine, QStringLiteral("−%1σ").arg(k)});
        }
        upperLines.push_back(
            {x.upper, LimitLine, Qt::SolidLine, tr("UCL %1").arg(figure(x.upper))});
        upperLines.push_back(
            {x.centre, CentreLine, Qt::SolidLine, tr("CL %1").arg(figure(x.centre))});
        upperLines.push_back(
            {x.lower, LimitLine, Qt::SolidLine, tr("LCL %1").arg(figure(x.lower))});
        const LimitLines s2 = r.limits->spread();
        lowerLines.push_back(
            {s2.upper, LimitLine, Qt::SolidLine, tr("UCL %1").arg(figure(s2.upper))});
        lowerLines.push_back(
            {s2.centre, CentreLine, Qt::SolidLine, tr("CL %1").arg(figure(s2.centre))});
        lowerLines.push_back(
            {s2.lower, LimitLine, Qt::SolidLine, tr("LCL %1").arg(figure(s2.lower))});
    }
    // Tolerance limits belong to the readings' scale, so they go only in the upper panel.
    if (r.toleranceLimits) {
        upperLines.push_back({r.toleranceLimits->upper, ToleranceLine, Qt::DashLine,
                              tr("USL %1").arg(figure(r.toleranceLimits->upper))});
        upperLines.push_back({r.toleranceLimits->lower, ToleranceLine, Qt::DashLine,
                              tr("LSL %1").arg(figure(r.toleranceLimits->lower))});
    }
    // The upper panel is marked from the run-rule flags and the lower one from spreadFlags.
    drawPanel(p, upper, upperTitle(r.points.kind), r.points.x, upperLines, &r.flags);
    drawPanel(p, lower, lowerTitle(r.points.kind), r.points.spread, lowerLines, &r.spreadFlags);
}

void ControlChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChart(p, rect());
}

// Out-of-range points give an empty text, which event() turns into hiding the tip.
QString ControlChartView::pointToolTip(int point) const {
    if (!result_ || point < 0 || point >= int(result_->points.x.size()))
        return {};
    const ControlChartResult& r = *result_;
    // Relies on pointTimes, pointNames and flags having one entry per point, as
    // ControlChartResult::of fills them.
    const QDateTime when = r.pointTimes[size_t(point)];
    const QString rules = r.flags[size_t(point)].any() ? r.flags[size_t(point)].text() : tr("none");
    return tr("Point %1\nRow: %2\nTime: %3\nValue: %4\nRules: %5")
        .arg(point + 1)
        .arg(r.pointNames[size_t(point)])
        .arg(when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : QStringLiteral("-"))
        .arg(QString::number(r.points.x[size_t(point)], 'f', 2))
        .arg(rules);
}

bool ControlChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const ChartGeometry g = upperGeometry(rect());
    // A 4-pixel slack around the plot lets points drawn on its edge be hovered; elsewhere the
    // point is -1.
    const int point =
        g.plot.adjusted(-4, -4, 4, 4).contains(help->pos()) ? g.pointAt(help->pos().x()) : -1;
    const QString text = pointToolTip(point);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    // The tool tip event counts as handled whether a tip is shown or hidden.
    return true;
}
