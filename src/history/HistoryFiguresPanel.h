#pragma once

#include "analysis/StatisticsFigures.h"

#include <QWidget>

#include <array>

class QLabel;
class QTableWidget;

// The figures of the History window, laid out as the Statistics window
// lays them out: a grid of the per-angle lines, the summary lines under
// it, and the angle advice.
class HistoryFiguresPanel : public QWidget {
    Q_OBJECT
public:
    explicit HistoryFiguresPanel(QWidget* parent = nullptr);

    QTableWidget* FiguresGrid;
    std::array<QLabel*, 3> SummaryCaption{};
    std::array<QLabel*, 3> SummaryText{};
    QLabel* AdviceText;

    void showFigures(const StatisticsFigures& figures);
    const StatisticsFigures& figures() const { return figures_; }

private:
    StatisticsFigures figures_;
};
