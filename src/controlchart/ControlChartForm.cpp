/*
 * Builds and drives the Control Chart window: the choice controls, the chart, the figures grid,
 * the histogram and the flagged-point list. Each recharting goes through UpdateChart, which asks
 * the source for fresh readings, runs ControlChartResult::of with the settings read back from the
 * controls, and hands the result to showResult to fill the widgets. Held limits (heldLimits_,
 * heldName_) are shared by RecomputeLimits, SaveLimits and UseSavedLimits and reach settings() as
 * frozen limits; changing what is charted drops them through chartChoiceChanged. Table changes
 * arrive through followTable and are gathered by a single-shot timer, and the export commands pass
 * the last result_ to the ControlChartExport functions.
 */
#include "controlchart/ControlChartForm.h"

#include "controlchart/CapabilityHistogram.h"
#include "controlchart/ControlChartExport.h"
#include "controlchart/ControlChartView.h"
#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {
// Captions of the rules menu in the order settings() reads RuleActions, so entry i here is
// nelson[i]; they are translated where used, with tr().
const char* const NelsonRules[] = {
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 1: one point beyond 3σ"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 2: nine points in a row on one side"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 3: six points in a row rising or falling"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 4: fourteen points in a row alternating"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 5: two of three beyond 2σ on one side"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 6: four of five beyond 1σ on one side"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 7: fifteen points in a row within 1σ"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Nelson 8: eight points in a row beyond 1σ"),
};
// These follow the eight Nelson actions in RuleActions, so Western Electric rule i sits at
// RuleActions[8 + i].
const char* const WesternRules[] = {
    QT_TRANSLATE_NOOP("ControlChartForm", "Western Electric 1: one point beyond 3σ"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Western Electric 2: two of three beyond 2σ"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Western Electric 3: four of five beyond 1σ"),
    QT_TRANSLATE_NOOP("ControlChartForm", "Western Electric 4: eight points in a row on one side"),
};
// Same order as Degrees below: angle() is an index into both.
const QStringList AngleNames = {QStringLiteral("20°"), QStringLiteral("60°"),
                                QStringLiteral("85°")};

// Returns a label owned by parent whose buddy is the control, so the label's mnemonic moves focus
// to that control.
QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // The control's accessible name is its caption without the colon.
    QString name = text;
    // The mnemonic marker goes as well, so a caption "&Angle:" names its control "Angle".
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    buddy->setAccessibleName(name);
    return label;
}
} // namespace

// Builds all widgets and their connections; the last step, chartChoiceChanged, sets the baseline
// to all points and works out first limits, so the source is already asked for readings here,
// before the window is shown.
ControlChartForm::ControlChartForm(Source source, Origin origin, FileDialogs& dialogs,
                                   Prompter& prompter, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), dialogs_(dialogs), prompter_(prompter) {
    setObjectName(QStringLiteral("ControlChartForm"));
    setWindowTitle(tr("Control Chart"));
    // Modeless, so the window that opened it stays usable alongside.
    setModal(false);
    setSizeGripEnabled(true);

    RowsBox = new QGroupBox(tr("Rows"), this);
    AllRowsOption = new QRadioButton(tr("All data rows"), RowsBox);
    AllRowsOption->setObjectName(QStringLiteral("AllRowsOption"));
    TickedRowsOption = new QRadioButton(tr("Ticked rows"), RowsBox);
    TickedRowsOption->setObjectName(QStringLiteral("TickedRowsOption"));
    AllRowsOption->setChecked(true);
    auto* rowsLayout = new QHBoxLayout(RowsBox);
    rowsLayout->addWidget(AllRowsOption);
    rowsLayout->addWidget(TickedRowsOption);
    // Only table readings have all or ticked rows to choose from; when the box is hidden, All
    // stays checked and scope() still reads it.
    RowsBox->setVisible(origin == Origin::Table);

    AngleBox = new QComboBox(this);
    AngleBox->setObjectName(QStringLiteral("AngleBox"));
    AngleBox->addItems(AngleNames);
    // Index 1 of AngleNames, the 60° readings, is charted first; it is set before the connections
    // below, so it triggers nothing.
    AngleBox->setCurrentIndex(1);
    ChartKindBox = new QComboBox(this);
    ChartKindBox->setObjectName(QStringLiteral("ChartKindBox"));
    // Item order must match the switch in settings() and kindIndex(): 0 individuals, 1 X̄–R, 2
    // X̄–S.
    ChartKindBox->addItems({tr("Individuals + Moving Range"), tr("X̄–R"), tr("X̄–S")});
    SubgroupSizeBox = new QSpinBox(this);
    SubgroupSizeBox->setObjectName(QStringLiteral("SubgroupSizeBox"));
    // Subgroups of 2 to 10 readings; the box is enabled only for the two subgrouped charts.
    SubgroupSizeBox->setRange(2, 10);
    SubgroupSizeBox->setValue(5);
    SubgroupSizeBox->setEnabled(false);
    SubgroupingBox = new QComboBox(this);
    SubgroupingBox->setObjectName(QStringLiteral("SubgroupingBox"));
    SubgroupingBox->addItems({tr("Consecutive readings"), tr("By Document NO.")});
    SubgroupingBox->setEnabled(false);

    RulesCommand = new QToolButton(this);
    RulesCommand->setObjectName(QStringLiteral("RulesCommand"));
    RulesCommand->setText(tr("Rules"));
    RulesCommand->setAccessibleName(tr("Rules"));
    RulesCommand->setPopupMode(QToolButton::InstantPopup);
    RulesCommand->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* rulesMenu = new QMenu(RulesCommand);
    rulesMenu->setObjectName(QStringLiteral("RulesMenu"));
    const RuleChoice defaults = RuleChoice::defaults();
    // The eight Nelson actions come first, checked as RuleChoice::defaults() says; settings()
    // relies on this order of RuleActions.
    for (int i = 0; i < 8; ++i) {
        QAction* a = rulesMenu->addAction(tr(NelsonRules[i]));
        a->setObjectName(QStringLiteral("NelsonRule%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(defaults.nelson[size_t(i)]);
        RuleActions.push_back(a);
    }
    rulesMenu->addSeparator();
    for (int i = 0; i < 4; ++i) {
        QAction* a = rulesMenu->addAction(tr(WesternRules[i]));
        a->setObjectName(QStringLiteral("WesternElectricRule%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(defaults.westernElectric[size_t(i)]);
        RuleActions.push_back(a);
    }
    RulesCommand->setMenu(rulesMenu);

    BaselineFromBox = new QSpinBox(this);
    BaselineFromBox->setObjectName(QStringLiteral("BaselineFromBox"));
    // A placeholder range; showResult widens both boxes to the number of charted points.
    BaselineFromBox->setRange(1, 1);
    BaselineToBox = new QSpinBox(this);
    BaselineToBox->setObjectName(QStringLiteral("BaselineToBox"));
    BaselineToBox->setRange(1, 1);
    RecomputeCommand = new QPushButton(tr("Recompute Limits"), this);
    RecomputeCommand->setObjectName(QStringLiteral("RecomputeCommand"));
    RecomputeCommand->setAutoDefault(false);
    SaveLimitsCommand = new QPushButton(tr("Save Limits..."), this);
    SaveLimitsCommand->setObjectName(QStringLiteral("SaveLimitsCommand"));
    SaveLimitsCommand->setAutoDefault(false);
    UseLimitsCommand = new QPushButton(tr("Use Saved Limits..."), this);
    UseLimitsCommand->setObjectName(QStringLiteral("UseLimitsCommand"));
    UseLimitsCommand->setAutoDefault(false);
    // Offered once the window knows where limits are kept.
    SaveLimitsCommand->hide();
    UseLimitsCommand->hide();

    auto* choices = new QHBoxLayout;
    choices->addWidget(RowsBox);
    choices->addWidget(captionFor(tr("Angle:"), AngleBox, this));
    choices->addWidget(AngleBox);
    choices->addWidget(captionFor(tr("Chart:"), ChartKindBox, this));
    choices->addWidget(ChartKindBox);
    choices->addWidget(captionFor(tr("Subgroup size:"), SubgroupSizeBox, this));
    choices->addWidget(SubgroupSizeBox);
    QLabel* subgroupingCaption = captionFor(tr("Subgroups:"), SubgroupingBox, this);
    choices->addWidget(subgroupingCaption);
    choices->addWidget(SubgroupingBox);
    subgroupingCaption->setVisible(origin == Origin::History);
    SubgroupingBox->setVisible(origin == Origin::History);
    choices->addWidget(RulesCommand);
    choices->addStretch();
    auto* baseline = new QHBoxLayout;
    baseline->addWidget(captionFor(tr("Limits from point:"), BaselineFromBox, this));
    baseline->addWidget(BaselineFromBox);
    baseline->addWidget(captionFor(tr("to point:"), BaselineToBox, this));
    baseline->addWidget(BaselineToBox);
    baseline->addWidget(RecomputeCommand);
    baseline->addWidget(SaveLimitsCommand);
    baseline->addWidget(UseLimitsCommand);
    baseline->addStretch();

    ChartView = new ControlChartView(this);
    // One column of values; the captions go into the vertical header, and showResult sets the row
    // count on each update.
    FiguresGrid = new QTableWidget(0, 1, this);
    FiguresGrid->setObjectName(QStringLiteral("FiguresGrid"));
    FiguresGrid->setAccessibleName(tr("Capability figures"));
    FiguresGrid->horizontalHeader()->setVisible(false);
    FiguresGrid->horizontalHeader()->setStretchLastSection(true);
    FiguresGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows one text line plus a small margin high, so the list of figures stays compact.
    FiguresGrid->verticalHeader()->setDefaultSectionSize(FiguresGrid->fontMetrics().height() + 4);
    FiguresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FiguresGrid->setTabKeyNavigation(false);
    Histogram = new CapabilityHistogram(this);
    FlaggedLabel = new QLabel(tr("Flagged points:"), this);
    FlaggedList = new QListWidget(this);
    FlaggedList->setObjectName(QStringLiteral("FlaggedList"));
    FlaggedLabel->setBuddy(FlaggedList);
    FlaggedList->setAccessibleName(tr("Flagged points"));
    // Each line whole in sight, the rules at its end included.
    FlaggedList->setWordWrap(true);
    FlaggedList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(FiguresGrid, 3);
    sideLayout->addWidget(Histogram, 2);
    sideLayout->addWidget(FlaggedLabel);
    sideLayout->addWidget(FlaggedList, 2);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("ChartSplitter"));
    splitter->addWidget(ChartView);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // Wide enough for the figures and a flagged point's line in words.
    side->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 46);

    SavePngCommand = new QPushButton(tr("Save PNG..."), this);
    SavePngCommand->setObjectName(QStringLiteral("SavePngCommand"));
    SavePdfCommand = new QPushButton(tr("Save PDF..."), this);
    SavePdfCommand->setObjectName(QStringLiteral("SavePdfCommand"));
    SaveCsvCommand = new QPushButton(tr("Save CSV..."), this);
    SaveCsvCommand->setObjectName(QStringLiteral("SaveCsvCommand"));
    CopyCommand = new QPushButton(tr("Copy"), this);
    CopyCommand->setObjectName(QStringLiteral("CopyCommand"));
    CloseCommand = new QPushButton(tr("Close"), this);
    CloseCommand->setObjectName(QStringLiteral("CloseCommand"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b :
         {SavePngCommand, SavePdfCommand, SaveCsvCommand, CopyCommand, CloseCommand}) {
        // No button acts as the dialog's default, so Enter in a spin box or combo box does not
        // press Save PNG or Close.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(baseline);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Radio buttons are exclusive, so checking Ticked also toggles All off: this one connection
    // catches a change either way.
    connect(AllRowsOption, &QRadioButton::toggled, this, &ControlChartForm::chartChoiceChanged);
    connect(AngleBox, &QComboBox::currentIndexChanged, this, &ControlChartForm::chartChoiceChanged);
    // Subgroup size and subgrouping only apply to X̄–R and X̄–S (indices 1 and 2); the change then
    // resets the baseline and limits like any other choice.
    connect(ChartKindBox, &QComboBox::currentIndexChanged, this, [this] {
        SubgroupSizeBox->setEnabled(ChartKindBox->currentIndex() != 0);
        SubgroupingBox->setEnabled(ChartKindBox->currentIndex() != 0);
        chartChoiceChanged();
    });
    connect(SubgroupSizeBox, &QSpinBox::valueChanged, this, &ControlChartForm::chartChoiceChanged);
    connect(SubgroupingBox, &QComboBox::currentIndexChanged, this,
            &ControlChartForm::chartChoiceChanged);
    for (QAction* a : RuleActions)
        connect(a, &QAction::toggled, this, &ControlChartForm::UpdateChart);
    connect(RecomputeCommand, &QPushButton::clicked, this, &ControlChartForm::RecomputeLimits);
    connect(SaveLimitsCommand, &QPushButton::clicked, this, &ControlChartForm::SaveLimits);
    connect(UseLimitsCommand, &QPushButton::clicked, this, &ControlChartForm::UseSavedLimits);
    connect(SavePngCommand, &QPushButton::clicked, this, &ControlChartForm::SavePng);
    connect(SavePdfCommand, &QPushButton::clicked, this, &ControlChartForm::SavePdf);
    connect(SaveCsvCommand, &QPushButton::clicked, this, &ControlChartForm::SaveCsv);
    connect(CopyCommand, &QPushButton::clicked, this, &ControlChartForm::CopyFigures);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::close);

    UpdateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    // Single-shot and started only when idle (see scheduleUpdate): changes within 150 ms of the
    // first one are charted together by one UpdateChart.
    UpdateTimer.setSingleShot(true);
    UpdateTimer.setInterval(UpdateDelayMs);
    connect(&UpdateTimer, &QTimer::timeout, this, &ControlChartForm::UpdateChart);

    resize(1180, 680);
    chartChoiceChanged();
}

// Subscribes to each model change that can alter rows or values, and to tolerance changes; all of
// them only schedule an update. Qt drops these connections when either object is destroyed.
void ControlChartForm::followTable(const MeasureTable& table, const Tolerance& tolerance) {
    connect(&table, &QAbstractItemModel::dataChanged, this, &ControlChartForm::scheduleUpdate);
    connect(&table, &QAbstractItemModel::rowsInserted, this, &ControlChartForm::scheduleUpdate);
    connect(&table, &QAbstractItemModel::rowsRemoved, this, &ControlChartForm::scheduleUpdate);
    connect(&table, &QAbstractItemModel::modelReset, this, &ControlChartForm::scheduleUpdate);
    connect(&table, &QAbstractItemModel::layoutChanged, this, &ControlChartForm::scheduleUpdate);
    connect(&tolerance, &Tolerance::changed, this, &ControlChartForm::scheduleUpdate);
}

// Index into AngleNames, Degrees and the input's per-angle vectors: 0, 1 or 2.
int ControlChartForm::angle() const {
    return AngleBox->currentIndex();
}

RowScope ControlChartForm::scope() const {
    return TickedRowsOption->isChecked() ? RowScope::TickedRows : RowScope::AllDataRows;
}

// Reads the chart choice back from the controls on each UpdateChart, so the controls are the one
// place that choice is kept.
ChartSettings ControlChartForm::settings() const {
    ChartSettings s;
    switch (ChartKindBox->currentIndex()) {
    case 1:
        s.kind = ChartKind::MeanRange;
        break;
    case 2:
        s.kind = ChartKind::MeanDeviation;
        break;
    default:
        s.kind = ChartKind::IndividualsMovingRange;
        break;
    }
    s.subgroupSize = SubgroupSizeBox->value();
    // isVisibleTo keeps the Table window, where this box is hidden, from subgrouping by Document
    // NO.
    s.byGroup = SubgroupingBox->isVisibleTo(this) && SubgroupingBox->currentIndex() == 1;
    // Relies on RuleActions holding eight Nelson actions and then four Western Electric ones, as
    // the constructor builds them.
    for (size_t i = 0; i < 8; ++i)
        s.rules.nelson[i] = RuleActions[i]->isChecked();
    for (size_t i = 0; i < 4; ++i)
        s.rules.westernElectric[i] = RuleActions[8 + i]->isChecked();
    // The held limits go along, empty after a reset, with their name when they were saved or
    // chosen.
    s.frozen = heldLimits_;
    s.frozenName = heldName_;
    // Spin boxes count points from 1; the settings carry a 0-based start and an end one past the
    // last point, so boxes 3 to 10 give baselineFrom 2 and baselineTo 10, points 3 through 10.
    s.baselineFrom = BaselineFromBox->value() - 1;
    s.baselineTo = BaselineToBox->value();
    return s;
}

// Skipped while hidden, since showEvent catches up on showing; a running timer is left alone, so a
// burst of signals does not keep pushing the update back.
void ControlChartForm::scheduleUpdate() {
    if (!isVisible())
        return;
    if (!UpdateTimer.isActive())
        UpdateTimer.start();
}

// Charts afresh on every show, covering table changes that scheduleUpdate ignored while the window
// was hidden.
void ControlChartForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    UpdateChart();
}

// Runs for any change of rows, angle, chart kind, subgroup size or subgrouping, and once from the
// constructor.
void ControlChartForm::chartChoiceChanged() {
    // A new choice charts other points: the baseline is all of them again.
    heldLimits_.reset();
    BaselineFromBox->setValue(1);
    // Raising the maximum before the value lets To hold INT_MAX, equal to its maximum, which
    // showResult reads as "up to the last point" and clamps to the point count.
    BaselineToBox->setMaximum(std::numeric_limits<int>::max());
    BaselineToBox->setValue(std::numeric_limits<int>::max());
    RecomputeLimits();
}

// Order matters: the held limits are cleared first, so UpdateChart passes no frozen limits, and
// only then are the limits of that fresh result held for later updates. heldName_ is cleared
// because the new limits are no longer a named set.
void ControlChartForm::RecomputeLimits() {
    heldLimits_.reset();
    heldName_.clear();
    UpdateChart();
    heldLimits_ = result_.limits;
}

void ControlChartForm::UpdateChart() {
    // A pending timed update would only repeat this one.
    UpdateTimer.stop();
    input_ = source_(scope());
    // The input holds one reading list and one tolerance-limit entry per angle, picked by angle().
    const auto& readings = input_.angles[size_t(angle())];
    result_ = ControlChartResult::of(readings, input_.toleranceLimits[size_t(angle())], settings());
    showResult();
}

void ControlChartForm::showResult() {
    // At least 1, so the baseline boxes keep a valid range of 1..1 when nothing is charted.
    const int points = std::max(1, int(result_.points.x.size()));
    // Blocked so that clamping the boxes below emits no valueChanged.
    const QSignalBlocker fromBlock(BaselineFromBox), toBlock(BaselineToBox);
    // A baseline up to the last point stays up to the last point as points arrive.
    const bool toLast = BaselineToBox->value() == BaselineToBox->maximum();
    BaselineFromBox->setMaximum(points);
    BaselineToBox->setMaximum(points);
    // Example: with To at 20 of 20 points, a 21st point arriving makes To 21; with To at 15 it
    // stays 15 while the maximum grows to 21.
    if (toLast)
        BaselineToBox->setValue(points);
    // Both are given addresses inside result_, not copies of it.
    ChartView->setResult(&result_);
    Histogram->setReadings(&result_.values, result_.toleranceLimits, result_.capability.mean,
                           result_.capability.sigmaOverall);

    const auto lines = ChartFigureLines(result_);
    // The rows follow the figure count; existing items are reused, and only rows without one get a
    // new item.
    FiguresGrid->setRowCount(int(lines.size()));
    QStringList captions;
    for (size_t i = 0; i < lines.size(); ++i) {
        captions << lines[i].first;
        auto* item = FiguresGrid->item(int(i), 0);
        if (!item) {
            item = new QTableWidgetItem;
            FiguresGrid->setItem(int(i), 0, item);
        }
        item->setText(lines[i].second);
    }
    FiguresGrid->setVerticalHeaderLabels(captions);

    FlaggedList->clear();
    // The user's default locale formats the reading times.
    const QLocale locale;
    // "Point 6, row S006, 18/12/2026 10:00, 30.00": where, when and what.
    const auto pointText = [&locale](const FlaggedPoint& f) {
        const QString when =
            f.when.isValid() ? locale.toString(f.when, QLocale::ShortFormat) : QStringLiteral("-");
        // The point number is shown from 1, a missing time as "-", and the value with two
        // decimals.
        return std::array<QString, 4>{QString::number(f.point + 1), f.where, when,
                                      QString::number(f.value, 'f', 2)};
    };
    for (const FlaggedPoint& f : result_.flagged) {
        const auto [point, where, when, value] = pointText(f);
        FlaggedList->addItem(
            tr("Point %1, row %2, %3, %4 GU: %5").arg(point, where, when, value, f.flags.text()));
    }
    // Points whose spread falls beyond the lower chart's limits come after the rule flags, without
    // rule text.
    for (const FlaggedPoint& f : result_.spreadFlagged) {
        const auto [point, where, when, value] = pointText(f);
        FlaggedList->addItem(
            tr("Point %1, row %2, %3, spread %4 GU beyond the lower chart's limits")
                .arg(point, where, when, value));
    }
    // The count adds both lists, so a point that appears in both counts twice.
    FlaggedLabel->setText(
        tr("Flagged points: %1").arg(result_.flagged.size() + result_.spreadFlagged.size()));
}

// Both commands are shown only when the library reports it is available; their handlers check
// again.
void ControlChartForm::setLimitsLibrary(LimitsLibrary library) {
    library_ = std::move(library);
    SaveLimitsCommand->setVisible(library_.isAvailable());
    UseLimitsCommand->setVisible(library_.isAvailable());
}

namespace {
// Degrees for each angle index, in AngleNames' order; saved limits carry degrees, not indices.
constexpr std::array<int, 3> Degrees{20, 60, 85};

// Maps a chart kind to its ChartKindBox index, the inverse of the switch in settings(); anything
// not listed gives 0.
int kindIndex(ChartKind kind) {
    switch (kind) {
    case ChartKind::MeanRange:
        return 1;
    case ChartKind::MeanDeviation:
        return 2;
    case ChartKind::IndividualsMovingRange:
        break;
    }
    return 0;
}
} // namespace

// Saves the current limits under a name the user gives and then charts against them as held, named
// limits.
void ControlChartForm::SaveLimits() {
    if (!library_.isAvailable())
        return;
    // No limits means too few readings to work any out; the message says two are needed.
    if (!result_.limits) {
        prompter_.tell(PromptTitle(),
                       tr("There are no limits to save: the chart needs at least two readings."),
                       PromptIcon::Information);
        return;
    }
    // The library may supply its own name prompt; otherwise a text dialog prefilled with the held
    // name is used. nullopt means cancelled.
    const std::optional<QString> asked =
        library_.askName ? library_.askName(this, heldName_) : [this]() -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, tr("Save Limits"),
            tr("Name of the limits (the stations of the plant chart against them by it):"),
            QLineEdit::Normal, heldName_, &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    }();
    if (!asked)
        return;
    // Surrounding spaces are dropped, so a name of only spaces counts as empty.
    const QString name = asked->trimmed();
    if (name.isEmpty()) {
        prompter_.tell(PromptTitle(), tr("The limits need a name."), PromptIcon::Information);
        return;
    }
    NamedLimits named;
    named.name = name;
    named.angleDegrees = Degrees[size_t(angle())];
    named.limits = *result_.limits;
    const auto& points = result_.points;
    const int from = result_.baselineFrom;
    // Keeping to at least from stops a reversed baseline from counting readings backwards.
    const int to = std::max(from, result_.baselineTo);
    named.readings = 0;
    // Counts the readings behind the baseline points: one per point on an individuals chart,
    // subgroupSize per point otherwise. Example: X̄–R with subgroups of 5 and points 1 to 10 gives
    // from 0, to 10 and 50 readings; the loop also stops at the last charted point.
    for (int i = from; i < to && i < int(points.firstReading.size()); ++i)
        named.readings +=
            points.kind == ChartKind::IndividualsMovingRange ? 1 : points.subgroupSize;
    // Records where the limits came from: the baseline points of this chart, or the named limits
    // this chart was itself drawn against.
    named.baseline = result_.limitsName.isEmpty()
                         ? tr("points %1 to %2 of %3").arg(from + 1).arg(to).arg(chartTitle())
                         : tr("the limits \"%1\"").arg(result_.limitsName);
    // An empty string means saved; any other text is the reason it failed.
    const QString problem = library_.save(named);
    if (!problem.isEmpty()) {
        prompter_.tell(PromptTitle(), tr("The limits could not be saved: %1").arg(problem),
                       PromptIcon::Warning);
        return;
    }
    // Holds what was saved under its name and recharts, so the result carries the new name.
    heldLimits_ = result_.limits;
    heldName_ = name;
    UpdateChart();
}

// Lists the library's saved limits, lets the user pick one, switches angle, chart kind and
// subgroup size to match it, and charts against it.
void ControlChartForm::UseSavedLimits() {
    if (!library_.isAvailable())
        return;
    QString problem;
    // nullopt means the store could not be read, with problem saying why; an empty list means
    // nothing is saved yet.
    const std::optional<QList<NamedLimits>> saved = library_.saved(&problem);
    if (!saved) {
        prompter_.tell(PromptTitle(), tr("The saved limits could not be read: %1").arg(problem),
                       PromptIcon::Warning);
        return;
    }
    if (saved->isEmpty()) {
        prompter_.tell(PromptTitle(), tr("No limits have been saved yet."),
                       PromptIcon::Information);
        return;
    }
    QStringList items;
    // Each entry shows name, angle, chart kind, reading count, who saved it (the station when no
    // user name was stored) and the save time in local time.
    for (const NamedLimits& n : *saved)
        items << tr("%1 (%2°, %3, %4 readings, saved by %5 on %6)")
                     .arg(n.name)
                     .arg(n.angleDegrees)
                     .arg(ChartKindBox->itemText(kindIndex(n.limits.kind)))
                     .arg(n.readings)
                     .arg(n.savedBy.isEmpty() ? n.station : n.savedBy)
                     .arg(QLocale().toString(n.savedAt.toLocalTime(), QLocale::ShortFormat));
    const std::optional<int> chosen =
        library_.choose ? library_.choose(this, items) : [this, &items]() -> std::optional<int> {
        bool ok = false;
        const QString item = QInputDialog::getItem(this, tr("Use Saved Limits"), tr("Limits:"),
                                                   items, 0, false, &ok);
        return ok ? std::optional<int>(int(items.indexOf(item))) : std::nullopt;
    }();
    // A cancelled or out-of-range choice does nothing; indexOf gives -1 for text not in the list.
    if (!chosen || *chosen < 0 || *chosen >= saved->size())
        return;
    const NamedLimits& n = (*saved)[*chosen];
    // Degrees other than 20, 60 and 85 leave the angle box as it is.
    const auto angleAt = std::find(Degrees.begin(), Degrees.end(), n.angleDegrees);
    {
        // The limits fix what is charted; the choice must not drop them again.
        const QSignalBlocker a(AngleBox), k(ChartKindBox), s(SubgroupSizeBox);
        if (angleAt != Degrees.end())
            AngleBox->setCurrentIndex(int(angleAt - Degrees.begin()));
        ChartKindBox->setCurrentIndex(kindIndex(n.limits.kind));
        if (n.limits.kind != ChartKind::IndividualsMovingRange)
            SubgroupSizeBox->setValue(n.limits.subgroupSize);
        // With signals blocked the ChartKindBox lambda does not run, so the subgroup boxes are
        // enabled here by hand.
        SubgroupSizeBox->setEnabled(ChartKindBox->currentIndex() != 0);
        SubgroupingBox->setEnabled(ChartKindBox->currentIndex() != 0);
    }
    // Held after the controls are set and then charted, so UpdateChart reads the new choice
    // through settings() with these as frozen limits.
    heldLimits_ = n.limits;
    heldName_ = n.name;
    UpdateChart();
}

QString ControlChartForm::chartTitle() const {
    // For example "Control Chart, 60°, X̄–R"; used as the PDF title and in the baseline text of
    // saved limits.
    return tr("Control Chart, %1, %2").arg(AngleNames[angle()], ChartKindBox->currentText());
}

void ControlChartForm::CopyFigures() {
    // Tab-separated, so the figures paste into spreadsheet cells.
    QApplication::clipboard()->setText(ChartFiguresText(result_, QLatin1Char('\t')));
}

void ControlChartForm::SavePng() {
    // An empty optional means the user cancelled the dialog; nothing is reported then.
    const auto path = dialogs_.saveFileName(
        {tr("Save the Chart as PNG"), QStringLiteral("chart.png"), tr("PNG pictures (*.png)"),
         QStringLiteral("png"), FileKind::Exports, QString()});
    if (!path)
        return;
    if (!SaveChartPng(*ChartView, *Histogram, *path))
        prompter_.tell(PromptTitle(), tr("The chart could not be saved as %1.").arg(*path),
                       PromptIcon::Warning);
}

void ControlChartForm::SavePdf() {
    const auto path = dialogs_.saveFileName({tr("Save the Chart as PDF"),
                                             QStringLiteral("chart.pdf"), tr("PDF files (*.pdf)"),
                                             QStringLiteral("pdf"), FileKind::Exports, QString()});
    if (!path)
        return;
    // The PDF carries the figures of result_ under chartTitle().
    if (!SaveChartPdf(*ChartView, *Histogram, result_, chartTitle(), *path))
        prompter_.tell(PromptTitle(), tr("The chart could not be saved as %1.").arg(*path),
                       PromptIcon::Warning);
}

void ControlChartForm::SaveCsv() {
    const auto path = dialogs_.saveFileName({tr("Save the Figures as CSV"),
                                             QStringLiteral("chart.csv"), tr("CSV files (*.csv)"),
                                             QStringLiteral("csv"), FileKind::Csv, QString()});
    if (!path)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile file(*path);
    const QByteArray bytes = ChartFiguresText(result_, QLatin1Char(',')).toUtf8();
    // A failure to open, a short write or a failed commit each give the same warning.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        prompter_.tell(PromptTitle(), tr("The figures could not be saved as %1.").arg(*path),
                       PromptIcon::Warning);
}
