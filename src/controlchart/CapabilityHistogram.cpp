/*
 * Draws a histogram of the readings with the tolerance limits and a normal curve.
 * HistogramBins::of counts the readings into equal bins. setReadings stores a pointer to the
 * readings together with the limits, mean and SD, then rebuilds the bins. paintHistogram draws
 * from that stored state into any painter, so the widget's paintEvent and an export drawing into
 * another painter produce the same picture. Because the readings vector is only pointed to, it has
 * to stay alive and unchanged for as long as the widget may paint.
 */
#include "controlchart/CapabilityHistogram.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

HistogramBins HistogramBins::of(const std::vector<double>& values,
                                std::optional<ToleranceLimits> toleranceLimits) {
    HistogramBins b;
    if (values.empty())
        return b;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    double low = *lo, high = *hi;
    // Widening the span to take in the limits keeps the LSL and USL lines within the bins' span.
    if (toleranceLimits) {
        low = std::min(low, toleranceLimits->lower);
        high = std::max(high, toleranceLimits->upper);
    }
    // When all readings are equal and there are no limits, a band of one unit around them keeps
    // the bin width positive.
    if (high - low <= 0) {
        low -= 0.5;
        high += 0.5;
    }
    // For example, 100 readings give 10 bins, 9 readings give 3 raised to 5, and 2000 readings
    // give about 45 cut to 40.
    const int bins = std::clamp(int(std::lround(std::sqrt(double(values.size())))), 5, 40);
    b.low = low;
    b.width = (high - low) / bins;
    b.counts.assign(size_t(bins), 0);
    for (double v : values) {
        // The clamp puts a reading on the high edge, where (v − low) / width equals bins, into the
        // last bin.
        const int at = std::clamp(int((v - low) / b.width), 0, bins - 1);
        ++b.counts[size_t(at)];
    }
    return b;
}

CapabilityHistogram::CapabilityHistogram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CapabilityHistogram"));
    setAccessibleName(tr("Histogram of the readings"));
}

void CapabilityHistogram::setReadings(const std::vector<double>* values,
                                      std::optional<ToleranceLimits> toleranceLimits,
                                      std::optional<double> mean, std::optional<double> sd) {
    values_ = values;
    toleranceLimits_ = toleranceLimits;
    mean_ = mean;
    sd_ = sd;
    // Without readings the bins are empty, so paintHistogram draws only the title.
    bins_ = values ? HistogramBins::of(*values, toleranceLimits) : HistogramBins{};
    update();
}

QSize CapabilityHistogram::sizeHint() const {
    return {300, 180};
}

void CapabilityHistogram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintHistogram(p, rect());
}

void CapabilityHistogram::paintHistogram(QPainter& p, const QRectF& area) const {
    p.fillRect(area, Qt::white);
    // Leaves 20 pixels above the plot for the title and 20 below it for the LSL and USL labels.
    const QRectF plot = area.adjusted(8, 20, -8, -20);
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left() + 8, area.top(), area.width(), 20), Qt::AlignVCenter,
               tr("Histogram"));
    if (bins_.counts.empty())
        return;
    // Since every reading lands in some bin, the tallest count is at least 1, so `top` is positive
    // for the scaling below.
    const int most = *std::max_element(bins_.counts.begin(), bins_.counts.end());
    const double high = bins_.low + bins_.width * double(bins_.counts.size());
    // The curve's peak may stand above the tallest bar.
    double top = most;
    const double n = values_ ? double(values_->size()) : 0;
    if (mean_ && sd_ && *sd_ > 0)
        top = std::max(top, n * bins_.width / (*sd_ * std::sqrt(2 * std::numbers::pi)));
    const auto xOf = [&](double v) {
        return plot.left() + plot.width() * (v - bins_.low) / (high - bins_.low);
    };
    const auto yOf = [&](double count) { return plot.bottom() - plot.height() * count / top; };

    p.setPen(QPen(QColor(90, 120, 180), 1));
    p.setBrush(QColor(170, 195, 235));
    for (size_t i = 0; i < bins_.counts.size(); ++i) {
        const double x0 = xOf(bins_.low + bins_.width * double(i));
        const double x1 = xOf(bins_.low + bins_.width * double(i + 1));
        p.drawRect(QRectF(QPointF(x0, yOf(bins_.counts[i])), QPointF(x1, plot.bottom())));
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (mean_ && sd_ && *sd_ > 0) {
        QPainterPath curve;
        constexpr int Steps = 120;
        for (int s = 0; s <= Steps; ++s) {
            // The curve uses 121 samples running from the low edge of the bins to their high edge.
            const double v = bins_.low + (high - bins_.low) * s / Steps;
            const double z = (v - *mean_) / *sd_;
            const double density =
                n * bins_.width * std::exp(-z * z / 2) / (*sd_ * std::sqrt(2 * std::numbers::pi));
            const QPointF at(xOf(v), yOf(density));
            if (s == 0)
                curve.moveTo(at);
            else
                curve.lineTo(at);
        }
        p.setPen(QPen(QColor(20, 130, 50), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    if (toleranceLimits_) {
        p.setPen(QPen(QColor(150, 60, 0), 1.5, Qt::DashLine));
        // Each limit is drawn as a dashed vertical line with its label centred beneath the plot.
        for (const auto& [value, label] : {std::pair{toleranceLimits_->lower, tr("LSL")},
                                           std::pair{toleranceLimits_->upper, tr("USL")}}) {
            const double x = xOf(value);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.drawText(QRectF(x - 30, plot.bottom() + 2, 60, 18), Qt::AlignCenter, label);
        }
    }
    p.setPen(Qt::darkGray);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}
