/*
 * Lays out the chart's fixed elements. DesignScene gives the drawn geometry, and PrepareChart
 * derives the axis ends, arrow anchors, legend lines, grid lines and y labels from it at scale 1.
 * ScaleElements multiplies a Records snapshot by rx and ry, and then LayoutChartFrame and
 * PlaceScaleLabels rebuild the lines and labels from the scaled positions. Labels are sized by the
 * caller's text measure, so only their positions scale. PlotSpan reads the top grid line and so
 * holds only once LayoutChartFrame has placed it.
 */
#include "mainwindow/ChartFrame.h"

namespace ChartFrame {

namespace {
// A border width in pixels, counted as twips where a position derives from it.
constexpr double LegendLineBorder = ChartLook::LegendLinePixels;

// Shape2 to Shape8, the order that setAnchors and Records::anchors share.
std::array<QPointF, 7> anchorsOf(const ChartScene& s) {
    return {s.Shape2, s.Shape3, s.Shape4, s.Shape5, s.Shape6, s.Shape7, s.Shape8};
}

void setAnchors(ChartScene& s, const std::array<QPointF, 7>& p) {
    s.Shape2 = p[0];
    s.Shape3 = p[1];
    s.Shape4 = p[2];
    s.Shape5 = p[3];
    s.Shape6 = p[4];
    s.Shape7 = p[5];
    s.Shape8 = p[6];
}

// Only the size follows the text; the top-left corner stays where it was.
void autoSize(ChartLabel& label, const ChartTextMeasure& measure) {
    label.rect.setSize(measure(label.text));
}
} // namespace

ChartScene DesignScene(const ChartTextMeasure& measure) {
    ChartScene s;
    // The y axis runs from 240 to 3615 here; PrepareChart shortens it to meet the x axis.
    s.lineY = QRectF(705, 240, 15, 3375);
    s.LineX = QRectF(705, 3600, 16005, 15);
    const std::array<QPointF, ChartAngleCount> markers = {QPointF(16305, 480), QPointF(16300, 900),
                                                          QPointF(16305, 1320)};
    const std::array<QPointF, ChartAngleCount> texts = {QPointF(16700, 360), QPointF(16700, 840),
                                                        QPointF(16700, 1200)};
    const std::array<const char*, ChartAngleCount> captions = {"20°", "60°", "85°"};
    for (int a = 0; a < ChartAngleCount; ++a) {
        s.series[size_t(a)].markers[0].rect = QRectF(markers[size_t(a)], QSizeF(100, 100));
        ChartLabel& text = s.InLabel[size_t(a)];
        text.text = QString::fromUtf8(captions[size_t(a)]);
        text.rect.moveTopLeft(texts[size_t(a)]);
        autoSize(text, measure);
    }
    ChartLabel& labelX = s.LabelX[0];
    labelX.text = QStringLiteral("T001");
    labelX.rect.moveTopLeft(QPointF(360, 3720));
    autoSize(labelX, measure);
    // The y labels start with their design captions, 0 to 200.
    const ChartScale::Labels design = ChartScale::LabelsFor(200);
    for (int k = 0; k < ChartScale::LabelCount; ++k) {
        s.LabelY[size_t(k)].text = design.captions[size_t(k)];
        autoSize(s.LabelY[size_t(k)], measure);
    }
    return s;
}

void PrepareChart(ChartScene& s, const ChartTextMeasure& measure) {
    for (ChartSeries& series : s.series)
        series.markers[0].rect.setSize(QSizeF(100, 100));
    s.LabelX[0].text.clear();
    s.LabelX[0].visible = false;
    autoSize(s.LabelX[0], measure);

    s.LineX.setHeight(16);
    // The y axis reaches down to the middle of the x axis.
    s.lineY.setHeight(s.LineX.top() - s.lineY.top() + s.LineX.height() / 2);

    // Foot and tip sit on the y axis's centre less 1 (705 + 7.5 - 1 = 711.5 at design scale); the
    // x tip is the x axis's right end, at 16710, 3607.
    const QPointF foot(s.lineY.left() + s.lineY.width() / 2 - 1, s.lineY.top() + s.lineY.height());
    const QPointF yTip(foot.x(), s.lineY.top());
    const QPointF xTip(s.LineX.left() + s.LineX.width(), s.LineX.top() + s.LineX.height() / 2 - 1);
    s.Shape2 = foot;
    s.Shape3 = yTip;
    // Two anchors, 100 to each side and 150 below the tip, make the upward arrowhead; the x tip's
    // pair, 150 back and 100 above and below, points right.
    s.Shape4 = yTip + QPointF(-100, 150);
    s.Shape5 = yTip + QPointF(100, 150);
    s.Shape6 = xTip;
    s.Shape7 = xTip + QPointF(-150, -100);
    s.Shape8 = xTip + QPointF(-150, 100);

    LayoutChartFrame(s, 1.0, measure);
    // The captions already on the labels (DesignScene's) are placed again, not replaced.
    std::array<QString, ChartScale::LabelCount> design;
    for (int k = 0; k < ChartScale::LabelCount; ++k)
        design[size_t(k)] = s.LabelY[size_t(k)].text;
    PlaceScaleLabels(s, design, 1.0, measure);
}

void LayoutChartFrame(ChartScene& s, double rx, const ChartTextMeasure& measure) {
    for (int a = 0; a < ChartAngleCount; ++a) {
        ChartSeries& series = s.series[size_t(a)];
        const QRectF m = series.markers[0].rect;
        // Example at rx 1: a 100-square marker at (16305, 480) has its centre at 530, so the line
        // runs at 530 less half the border, from x 16005 to 16655.
        const double y = m.top() + m.height() / 2 - LegendLineBorder / 2;
        series.lines[0].line =
            QLineF(m.left() - 300 * rx, y, m.left() + m.width() / 2 + 300 * rx, y);

        ChartLabel& text = s.InLabel[size_t(a)];
        autoSize(text, measure);
        // The text's vertical centre meets the middle of the line's border.
        text.rect.moveTop(y + LegendLineBorder / 2 - text.rect.height() / 2);
    }

    // Each arrowhead line runs from a side anchor to its tip, so the anchors must already be in
    // place.
    s.Line2 = QLineF(s.Shape4, s.Shape3);
    s.Line3 = QLineF(s.Shape5, s.Shape3);
    s.Line4 = QLineF(s.Shape7, s.Shape6);
    s.Line5 = QLineF(s.Shape8, s.Shape6);

    const double span = ChartScale::AxisSpan(s.lineY.height());
    // Grid line i lies on level i + 1, so MaskLine[3], on level 4, is the top line PlotSpan reads;
    // each stops 800 x rx short of the x axis's end.
    for (int i = 0; i < 4; ++i) {
        const double y = ChartScale::Level(s.LineX.top(), span, i + 1);
        s.MaskLine[size_t(i)] =
            QLineF(s.LineX.left(), y, s.LineX.left() + s.LineX.width() - 800 * rx, y);
    }
}

void PlaceScaleLabels(ChartScene& s, const std::array<QString, ChartScale::LabelCount>& captions,
                      double rx, const ChartTextMeasure& measure) {
    const double span = ChartScale::AxisSpan(s.lineY.height());
    for (int k = 0; k < ChartScale::LabelCount; ++k) {
        ChartLabel& label = s.LabelY[size_t(k)];
        label.text = captions[size_t(k)];
        autoSize(label, measure);
        const QSizeF size = label.rect.size();
        // Label k sits on level k with the same span and base as the grid lines, so labels 1 to 4
        // line up with MaskLine[0] to MaskLine[3].
        label.rect.moveTopLeft(
            QPointF(s.LineX.left() - size.width() - 100 * rx,
                    ChartScale::Level(s.LineX.top(), span, k) - size.height() / 2));
    }
}

double PlotSpan(const ChartScene& s) {
    // Valid only after LayoutChartFrame has placed the grid lines.
    return s.LineX.top() - s.MaskLine[3].y1();
}

Records Record(const ChartScene& s) {
    Records r;
    r.lineY = s.lineY;
    r.LineX = s.LineX;
    r.anchors = anchorsOf(s);
    for (size_t k = 0; k < r.LabelY.size(); ++k)
        r.LabelY[k] = s.LabelY[k].rect.topLeft();
    for (size_t a = 0; a < size_t(ChartAngleCount); ++a) {
        r.legendMarkers[a] = s.series[a].markers[0].rect;
        r.InLabel[a] = s.InLabel[a].rect.topLeft();
    }
    // Only the template x label is recorded; every created x label takes its position from it.
    r.LabelX = s.LabelX[0].rect.topLeft();
    return r;
}

void ScaleElements(ChartScene& s, const Records& r, double rx, double ry,
                   const ChartTextMeasure& measure) {
    // Example: a recorded y axis (705, 240, 15, 3368) at rx 1.5 and ry 0.5 becomes (1057.5, 120,
    // 22.5, 1684).
    const auto scaled = [rx, ry](const QRectF& rect) {
        return QRectF(rect.x() * rx, rect.y() * ry, rect.width() * rx, rect.height() * ry);
    };
    const auto scaledPoint = [rx, ry](const QPointF& p) { return QPointF(p.x() * rx, p.y() * ry); };
    // Labels keep their measured size; only their recorded corner is scaled.
    const auto placeLabel = [&](ChartLabel& label, const QPointF& recordedTopLeft) {
        autoSize(label, measure);
        label.rect.moveTopLeft(scaledPoint(recordedTopLeft));
    };

    s.lineY = scaled(r.lineY);
    s.LineX = scaled(r.LineX);
    std::array<QPointF, 7> points{};
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = scaledPoint(r.anchors[i]);
    setAnchors(s, points);
    for (size_t k = 0; k < r.LabelY.size(); ++k)
        placeLabel(s.LabelY[k], r.LabelY[k]);
    for (size_t a = 0; a < size_t(ChartAngleCount); ++a) {
        // Plotted markers carry their template's record.
        for (ChartMarker& marker : s.series[a].markers)
            marker.rect = scaled(r.legendMarkers[a]);
        placeLabel(s.InLabel[a], r.InLabel[a]);
    }
    // Every x label lands on the template's spot until CentreXLabel moves it sideways.
    for (ChartLabel& label : s.LabelX)
        placeLabel(label, r.LabelX);
}

} // namespace ChartFrame
