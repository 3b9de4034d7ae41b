/*
 * Derives the per-angle figures for the Statistics window from the sums the history query returns.
 * statisticsOf turns one angle's count, sum, sum of squares, min and max into n, mean, min, max,
 * range and a sample SD. HistoryFigures fills a TableStatistics with the three angles and lets
 * StatisticsFigures::of make the lines. It then keeps at most the first six angle lines and
 * replaces the summary lines with readings, NG readings and the NG share.
 */
#include "history/HistoryFigures.h"

#include "analysis/TableStatistics.h"
#include "archive/HistoryQuery.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Only n, mean, SD, min, max and range: the indices need a standard sample.
constexpr size_t AngleLinesWithoutStandard = 6;

AngleStatistics statisticsOf(const HistorySummary::Angle& a) {
    AngleStatistics s;
    s.n = int(a.n);
    if (a.n == 0)
        return s;
    const double n = double(a.n);
    s.mean = a.sum / n;
    s.min = a.min;
    s.max = a.max;
    s.range = a.max - a.min;
    // With one reading only the mean, min, max and range are set; the SD keeps its default, since
    // n - 1 would be zero.
    if (a.n < 2)
        return s;
    // Equal readings have no spread, whatever rounding left in the sums.
    const double squares = std::max(0.0, a.sumOfSquares - a.sum * a.sum / n);
    // Readings 1 and 3 give sum 4 and sum of squares 10, so squares = 10 - 16/2 = 2 and SD =
    // sqrt(2/1) ≈ 1.41.
    s.sd = a.min == a.max ? 0.0 : std::sqrt(squares / (n - 1));
    return s;
}

} // namespace

StatisticsFigures HistoryFigures(const HistorySummary& summary) {
    TableStatistics stats;
    // The count is capped so that more than INT32_MAX readings cannot overflow the int row count.
    stats.rowCount = int(std::min<qint64>(summary.readings, INT32_MAX));
    for (size_t k = 0; k < 3; ++k)
        stats.angles[k] = statisticsOf(summary.angles[k]);
    stats.otherAngles = summary.angles[0].n > 0 || summary.angles[2].n > 0;

    StatisticsFigures figures = StatisticsFigures::of(stats);
    figures.angleLines.resize(std::min(figures.angleLines.size(), AngleLinesWithoutStandard));
    // With no readings the share is "-" rather than a division by zero; 3 NG of 40 readings gives
    // 7.5 before FigureText formats it.
    const QString share =
        summary.readings > 0
            ? FigureText(double(summary.ng) * 100.0 / double(summary.readings), 1) +
                  QStringLiteral(" %")
            : QStringLiteral("-");
    figures.summaryLines = {
        {QCoreApplication::translate("Tavrin", "Readings"), QString::number(summary.readings)},
        {QCoreApplication::translate("Tavrin", "NG readings"), QString::number(summary.ng)},
        {QCoreApplication::translate("Tavrin", "NG share"), share},
    };
    return figures;
}
