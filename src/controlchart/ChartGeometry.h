#pragma once

#include <QRectF>

#include <span>

// Where a chart's points and lines go within its plot rectangle: the
// points spread evenly from left to right, the values scaled between a
// padded lowest and highest figure (data and lines alike, so that no limit
// falls outside the plot).
struct ChartScale {
    double low = 0;
    double high = 1;

    // Over the finite values of both spans, widened by a twentieth on each
    // side; a single figure gets a band of ±1 around it.
    static ChartScale over(std::span<const double> values, std::span<const double> lines);
};

struct ChartGeometry {
    QRectF plot;
    ChartScale scale;
    int pointCount = 0;

    double xOf(int point) const;
    double yOf(double value) const;
    // The point nearest to x, or -1 outside the plot or without points.
    int pointAt(double x) const;
};
