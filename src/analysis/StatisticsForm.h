#pragma once

#include "analysis/StatisticsFigures.h"
#include "table/RowScope.h"

#include <QDialog>
#include <QTimer>

#include <array>

class MeasureTable;
class Tolerance;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The Statistics window: per angle n, mean, standard deviation, minimum,
// maximum and range of the readings, Pp/Ppk (overall SD) and Cp/Cpk (within
// sigma of the moving ranges) against the standard sample and the tolerance, the NG rows, and the
// angle advice; for all data rows or the ticked rows.
//
// Not modal: it stays open beside the main window and follows the table as
// readings arrive, rows are deleted, renamed, ticked or sorted, and the
// standard sample or the tolerance changes. Bursts of changes (an upload
// files a row per record) are gathered into one update every
// `UpdateDelayMs`, and nothing is computed while the window is hidden.
class StatisticsForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int UpdateDelayMs = 100;

    StatisticsForm(const MeasureTable& table, const Tolerance& tolerance,
                   QWidget* parent = nullptr);

    QRadioButton* AllRowsOption;
    QRadioButton* TickedRowsOption;
    QLabel* FiguresLabel;
    QTableWidget* FiguresGrid;
    // Captions and texts of the summary lines, in StatisticsFigures' order.
    std::array<QLabel*, 5> SummaryCaption{};
    std::array<QLabel*, 5> SummaryText{};
    QLabel* AdviceCaption;
    QLabel* AdviceText;
    QPushButton* CopyCommand;
    QPushButton* CloseCommand;
    QTimer UpdateTimer;

    RowScope scope() const;
    // What the window shows now.
    const StatisticsFigures& figures() const { return figures_; }
    // Computes and shows the figures at once.
    void UpdateFigures();
    // Puts the figures on the clipboard as tab-separated text.
    void CopyFigures();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleUpdate();
    void showFigures();

    const MeasureTable& table_;
    const Tolerance& tolerance_;
    StatisticsFigures figures_;
};
