#pragma once

#include "control/ProcessCapability.h"

#include <QWidget>

#include <optional>
#include <vector>

// How the readings fall: counts in equal bins, with the tolerance
// limits and the normal curve of the readings' mean and overall SD scaled
// to the counts.
struct HistogramBins {
    double low = 0;
    double width = 1;
    std::vector<int> counts;

    // About √n bins (5 to 40) over the readings' range, widened to take
    // in the tolerance limits.
    static HistogramBins of(const std::vector<double>& values,
                            std::optional<ToleranceLimits> toleranceLimits);
};

class CapabilityHistogram : public QWidget {
    Q_OBJECT
public:
    explicit CapabilityHistogram(QWidget* parent = nullptr);

    void setReadings(const std::vector<double>* values,
                     std::optional<ToleranceLimits> toleranceLimits, std::optional<double> mean,
                     std::optional<double> sd);
    void paintHistogram(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const std::vector<double>* values_ = nullptr;
    std::optional<ToleranceLimits> toleranceLimits_;
    std::optional<double> mean_;
    std::optional<double> sd_;
    HistogramBins bins_;
};
