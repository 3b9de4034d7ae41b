#pragma once

#include "controlchart/ChartInput.h"
#include "controlchart/ControlChartResult.h"
#include "controlchart/LimitsLibrary.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class CapabilityHistogram;
class ControlChartView;
class FileDialogs;
class MeasureTable;
class Prompter;
class Tolerance;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The Control Chart window: the readings of one angle as a control chart
// with the run rules' flags, the flagged points as a list, the capability
// figures and a histogram.
//
// Its readings come from a source asked again whenever the rows choice
// changes or the table changes (the table's window follows it as the
// Statistics window does, a burst of changes gathered into one update). The
// limits are held: new readings are charted against them, and they are
// worked out again only when the user asks ("Recompute Limits") or changes
// what is charted (angle, chart, subgroup size, rows, baseline).
class ControlChartForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int UpdateDelayMs = 150;
    using Source = std::function<ChartInput(RowScope)>;
    // The table's readings offer all or the ticked rows; History's offer
    // subgroups by Document NO.
    enum class Origin { Table, History };

    ControlChartForm(Source source, Origin origin, FileDialogs& dialogs, Prompter& prompter,
                     QWidget* parent = nullptr);
    // Follows the table's changes while shown.
    void followTable(const MeasureTable& table, const Tolerance& tolerance);

    QGroupBox* RowsBox;
    QRadioButton* AllRowsOption;
    QRadioButton* TickedRowsOption;
    QComboBox* AngleBox;
    QComboBox* ChartKindBox;
    QSpinBox* SubgroupSizeBox;
    QComboBox* SubgroupingBox; // History only
    QToolButton* RulesCommand;
    QSpinBox* BaselineFromBox;
    QSpinBox* BaselineToBox;
    QPushButton* RecomputeCommand;
    QPushButton* SaveLimitsCommand;
    QPushButton* UseLimitsCommand;
    ControlChartView* ChartView;
    QTableWidget* FiguresGrid;
    CapabilityHistogram* Histogram;
    QLabel* FlaggedLabel;
    QListWidget* FlaggedList;
    QPushButton* SavePngCommand;
    QPushButton* SavePdfCommand;
    QPushButton* SaveCsvCommand;
    QPushButton* CopyCommand;
    QPushButton* CloseCommand;
    // Nelson 1-8, then Western Electric 1-4.
    std::vector<QAction*> RuleActions;
    QTimer UpdateTimer;

    const ControlChartResult& result() const { return result_; }
    int angle() const;
    RowScope scope() const;
    ChartSettings settings() const;

    // Reads the source again and charts it against the held limits.
    void UpdateChart();
    // Works the limits out again from the baseline points.
    void RecomputeLimits();
    // "Save Limits...": the limits charted against, under a name.
    void SaveLimits();
    // "Use Saved Limits...": charts against limits saved under a name; their
    // angle, chart and subgroup size are taken with them.
    void UseSavedLimits();
    // Where limits are saved; without one the two commands stay hidden.
    void setLimitsLibrary(LimitsLibrary library);
    void CopyFigures();
    void SavePng();
    void SavePdf();
    void SaveCsv();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleUpdate();
    void chartChoiceChanged();
    void showResult();
    QString chartTitle() const;

    Source source_;
    FileDialogs& dialogs_;
    Prompter& prompter_;
    ChartInput input_;
    ControlChartResult result_;
    // The limits charted against until recomputed, and their name when saved.
    std::optional<ControlLimits> heldLimits_;
    QString heldName_;
    LimitsLibrary library_;
};
