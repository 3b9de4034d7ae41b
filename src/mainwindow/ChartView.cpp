/*
 * Paints a ChartScene that it does not own, scaling twips to pixels at the widget's logical dpi.
 * setScene stores only the pointer and schedules a repaint, so the scene must outlive its use here
 * or be replaced first. Each paint draws back to front: grid lines, tolerance bands, standard
 * lines, axes and arrowheads, series lines, markers, then labels. Elements that are flagged
 * invisible, and labels without text, are skipped.
 */
#include "mainwindow/ChartView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
QRectF toPixels(const QRectF& r, double f) {
    return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f);
}

QLineF toPixels(const QLineF& l, double f) {
    return QLineF(l.x1() * f, l.y1() * f, l.x2() * f, l.y2() * f);
}
} // namespace

ChartView::ChartView(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture4"));
    setAccessibleName(QStringLiteral("Trend chart"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(ChartLook::Background));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void ChartView::setScene(const ChartScene* scene) {
    scene_ = scene;
    update();
}

double ChartView::pixelsPerTwip() const {
    // There are 1440 twips to an inch. At 96 dpi one pixel is 15 twips.
    return logicalDpiX() / 1440.0;
}

ChartTextMeasure ChartView::textMeasure() const {
    const QFont f = font();
    const double twipsPerPixel = 1.0 / pixelsPerTwip();
    // The font and scale are captured by value. A measure obtained before a font or dpi change
    // keeps measuring the old ones, so the owner needs a fresh one after such a change.
    return [f, twipsPerPixel](const QString& text) {
        const QFontMetricsF metrics(f);
        return QSizeF(metrics.horizontalAdvance(text) * twipsPerPixel,
                      metrics.height() * twipsPerPixel);
    };
}

void ChartView::paintEvent(QPaintEvent* event) {
    // The background itself comes from autoFillBackground and the palette set in the constructor.
    QFrame::paintEvent(event);
    if (!scene_)
        return;
    const ChartScene& s = *scene_;
    const double f = pixelsPerTwip();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QPen grid(QColor::fromRgb(ChartLook::GridLine), ChartLook::GridLinePixels, Qt::DotLine);
    p.setPen(grid);
    for (const QLineF& line : s.MaskLine)
        p.drawLine(toPixels(line, f));

    // Beneath the axes and the series, so that no reading hides behind them.
    p.setPen(Qt::NoPen);
    for (int a = 0; a < ChartAngleCount; ++a) {
        const ChartReference& ref = s.references[size_t(a)];
        if (!ref.bandVisible)
            continue;
        QColor band = QColor::fromRgb(ChartLook::LineColor[size_t(a)]);
        // The band uses its angle's line colour, made mostly transparent so the grid stays
        // readable through it.
        band.setAlpha(ChartLook::ToleranceBandAlpha);
        p.fillRect(toPixels(ref.band, f), band);
    }
    for (int a = 0; a < ChartAngleCount; ++a) {
        const ChartReference& ref = s.references[size_t(a)];
        if (!ref.lineVisible)
            continue;
        p.setPen(QPen(QColor::fromRgb(ChartLook::LineColor[size_t(a)]),
                      ChartLook::StandardLinePixels, Qt::DashLine, Qt::FlatCap));
        p.drawLine(toPixels(ref.line, f));
    }

    // Flat caps and mitred joins keep the axis rectangles' corners square.
    const QPen axis(QColor::fromRgb(ChartLook::Axis), ChartLook::AxisPixels, Qt::SolidLine,
                    Qt::FlatCap, Qt::MiterJoin);
    p.setPen(axis);
    p.setBrush(Qt::NoBrush);
    p.drawRect(toPixels(s.lineY, f));
    p.drawRect(toPixels(s.LineX, f));
    p.setPen(
        QPen(QColor::fromRgb(ChartLook::Axis), ChartLook::AxisPixels, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& stroke : {s.Line2, s.Line3, s.Line4, s.Line5})
        p.drawLine(toPixels(stroke, f));

    for (int a = 0; a < ChartAngleCount; ++a) {
        const ChartSeries& series = s.series[size_t(a)];
        const QColor lineColor = QColor::fromRgb(ChartLook::LineColor[size_t(a)]);
        for (size_t i = 0; i < series.lines.size(); ++i) {
            if (!series.lines[i].visible)
                continue;
            p.setPen(QPen(lineColor,
                          i == 0 ? ChartLook::LegendLinePixels : ChartLook::SeriesLinePixels));
            p.drawLine(toPixels(series.lines[i].line, f));
        }
    }
    for (int a = 0; a < ChartAngleCount; ++a) {
        const ChartSeries& series = s.series[size_t(a)];
        p.setPen(QPen(QColor::fromRgb(ChartLook::MarkerOutline), 1));
        p.setBrush(QColor::fromRgb(ChartLook::MarkerFill[size_t(a)]));
        // Markers follow every series line, so each marker sits on top of the lines' ends. This
        // loop includes marker 0, the legend marker.
        for (const ChartMarker& marker : series.markers)
            if (marker.visible)
                p.drawEllipse(toPixels(marker.rect, f));
    }

    // Labels are drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(palette().color(QPalette::WindowText));
    const auto drawLabel = [&](const ChartLabel& label) {
        if (!label.visible || label.text.isEmpty())
            return;
        const QRectF r = toPixels(label.rect, f);
        // Filling the label's rectangle with the background blanks out any grid or series line
        // passing behind the text.
        p.fillRect(r, QColor::fromRgb(ChartLook::Background));
        // TextDontClip lets text that is larger than its measured rectangle still show in full.
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
    };
    for (const ChartLabel& label : s.LabelY)
        drawLabel(label);
    for (const ChartLabel& label : s.InLabel)
        drawLabel(label);
    for (const ChartLabel& label : s.LabelX)
        drawLabel(label);
}
