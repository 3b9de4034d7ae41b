/*
 * Builds a non-modal dialog that shows the per-angle, summary and advice figures of a MeasureTable
 * and keeps them current. Each computation runs TableStatistics::of on the table, the tolerance
 * text and the chosen row scope, turns the result into texts with StatisticsFigures::of, and keeps
 * those texts in figures_. Both the widgets and the clipboard read figures_. Changes to the table
 * or the tolerance reach scheduleUpdate, which starts a single-shot timer only while the window is
 * visible. The timer's timeout, showing the window and switching the row scope all call
 * UpdateFigures.
 */
#include "analysis/StatisticsForm.h"

#include "analysis/FiguresGrid.h"
#include "analysis/TableStatistics.h"
#include "platform/Translated.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column headers of the grid, in the angle order of TableStatistics: index 0 is 20°, 1 is 60° and
// 2 is 85°.
const QStringList AngleCaptions = {QStringLiteral("20°"), QStringLiteral("60°"),
                                   QStringLiteral("85°")};
// Grid row captions, in the order of StatisticsFigures::angleLines, because showFigures writes
// grid row r from angleLines[r]. QT_TRANSLATE_NOOP only marks each text for translation, so the
// constructor still has to pass each one through Translated.
const QStringList LineCaptions = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "n")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Mean")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "SD")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Min")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Max")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Range")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Pp")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Ppk")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "σ within (MR̄/1.128)")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Cp")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Cpk"))};
// Summary captions in the order of StatisticsFigures::summaryLines. The constructor pairs caption
// i with SummaryText[i], and showFigures fills SummaryText[i] from summaryLines[i].
const QStringList SummaryCaptions = {
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Rows:")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Standard sample:")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Tolerance:")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NG rows:")),
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "NG share:"))};
} // namespace

StatisticsForm::StatisticsForm(const MeasureTable& table, const Tolerance& tolerance,
                               QWidget* parent)
    : QDialog(parent), table_(table), tolerance_(tolerance) {
    setObjectName(QStringLiteral("StatisticsForm"));
    setWindowTitle(tr("Statistics"));
    setModal(false);

    auto* rowsBox = new QGroupBox(tr("Rows"), this);
    AllRowsOption = new QRadioButton(tr("All data rows"), rowsBox);
    AllRowsOption->setObjectName(QStringLiteral("AllRowsOption"));
    TickedRowsOption = new QRadioButton(tr("Ticked rows"), rowsBox);
    TickedRowsOption->setObjectName(QStringLiteral("TickedRowsOption"));
    AllRowsOption->setChecked(true);
    auto* rowsLayout = new QHBoxLayout(rowsBox);
    rowsLayout->addWidget(AllRowsOption);
    rowsLayout->addWidget(TickedRowsOption);
    rowsLayout->addStretch();

    FiguresLabel = new QLabel(tr("Figures per angle:"), this);
    // One grid row per line caption and one column per angle. The grid's row count, not the size
    // of the figures, limits what showFigures writes.
    FiguresGrid = new QTableWidget(int(LineCaptions.size()), 3, this);
    FiguresGrid->setObjectName(QStringLiteral("FiguresGrid"));
    FiguresGrid->setAccessibleName(QStringLiteral("Figures per angle"));
    FiguresLabel->setBuddy(FiguresGrid);
    FiguresGrid->setHorizontalHeaderLabels(AngleCaptions);
    QStringList lineCaptions;
    // The translation happens here, at run time, because the constant list holds only the
    // untranslated source texts.
    for (const QString& caption : LineCaptions)
        lineCaptions << Translated(caption);
    FiguresGrid->setVerticalHeaderLabels(lineCaptions);
    SetUpFiguresGrid(*FiguresGrid);
    auto* summary = new QGridLayout;
    // Runs over the five label slots and takes caption i from SummaryCaptions. Caption and text
    // share layout row i: the caption goes in column 0 and the text in column 1.
    for (int i = 0; i < int(SummaryCaption.size()); ++i) {
        SummaryCaption[size_t(i)] = new QLabel(Translated(SummaryCaptions[i]), this);
        SummaryText[size_t(i)] = new QLabel(this);
        SummaryText[size_t(i)]->setObjectName(QStringLiteral("SummaryText%1").arg(i));
        SummaryText[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        summary->addWidget(SummaryCaption[size_t(i)], i, 0);
        summary->addWidget(SummaryText[size_t(i)], i, 1);
    }
    // Only the text column stretches, so long texts widen that column instead of pushing the
    // captions apart.
    summary->setColumnStretch(1, 1);

    AdviceCaption = new QLabel(tr("Angle advice:"), this);
    AdviceText = new QLabel(this);
    AdviceText->setObjectName(QStringLiteral("AdviceText"));
    AdviceText->setWordWrap(true);
    AdviceText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AdviceText->setMinimumWidth(360);

    CopyCommand = new QPushButton(tr("Copy"), this);
    CopyCommand->setObjectName(QStringLiteral("CopyCommand"));
    CloseCommand = new QPushButton(tr("Close"), this);
    CloseCommand->setObjectName(QStringLiteral("CloseCommand"));
    // With autoDefault off, neither button becomes the dialog's default button, so Enter pressed
    // elsewhere in the window presses neither one.
    CopyCommand->setAutoDefault(false);
    CloseCommand->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CopyCommand);
    buttons->addWidget(CloseCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowsBox);
    layout->addWidget(FiguresLabel);
    layout->addWidget(FiguresGrid);
    layout->addLayout(summary);
    layout->addWidget(AdviceCaption);
    layout->addWidget(AdviceText);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(AllRowsOption, TickedRowsOption);
    setTabOrder(TickedRowsOption, FiguresGrid);
    setTabOrder(FiguresGrid, CopyCommand);
    setTabOrder(CopyCommand, CloseCommand);

    connect(CopyCommand, &QPushButton::clicked, this, &StatisticsForm::CopyFigures);
    connect(CloseCommand, &QPushButton::clicked, this, &QDialog::close);
    // The two radio buttons are auto-exclusive within rowsBox, so every switch of scope toggles
    // AllRowsOption, checked or unchecked. One connection therefore covers both directions, and
    // UpdateFigures ignores the toggled flag.
    connect(AllRowsOption, &QRadioButton::toggled, this, &StatisticsForm::UpdateFigures);

    UpdateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    // Single-shot, so a burst of changes costs one timeout. After UpdateFigures has run, the next
    // change starts the timer again through scheduleUpdate.
    UpdateTimer.setSingleShot(true);
    UpdateTimer.setInterval(UpdateDelayMs);
    connect(&UpdateTimer, &QTimer::timeout, this, &StatisticsForm::UpdateFigures);
    // Every way the table's rows or texts can change reaches one of these.
    connect(&table_, &QAbstractItemModel::dataChanged, this, &StatisticsForm::scheduleUpdate);
    connect(&table_, &QAbstractItemModel::rowsInserted, this, &StatisticsForm::scheduleUpdate);
    connect(&table_, &QAbstractItemModel::rowsRemoved, this, &StatisticsForm::scheduleUpdate);
    connect(&table_, &QAbstractItemModel::modelReset, this, &StatisticsForm::scheduleUpdate);
    connect(&table_, &QAbstractItemModel::layoutChanged, this, &StatisticsForm::scheduleUpdate);
    connect(&tolerance_, &Tolerance::changed, this, &StatisticsForm::scheduleUpdate);

    // Computes once here, so figures() and Copy have content even before the window is first
    // shown.
    UpdateFigures();
}

RowScope StatisticsForm::scope() const {
    // The scope follows TickedRowsOption alone. Any state other than Ticked counts as all data
    // rows.
    return TickedRowsOption->isChecked() ? RowScope::TickedRows : RowScope::AllDataRows;
}

void StatisticsForm::scheduleUpdate() {
    // A hidden window catches up when it is shown again.
    if (!isVisible())
        return;
    // Not restarted by each change: a steady stream of readings still
    // updates the window every UpdateDelayMs.
    if (!UpdateTimer.isActive())
        UpdateTimer.start();
}

void StatisticsForm::showEvent(QShowEvent* event) {
    // Recomputes after the base handling because scheduleUpdate drops every change that arrives
    // while the window is hidden. Without this step, a reopened window would show stale figures.
    QDialog::showEvent(event);
    UpdateFigures();
}

void StatisticsForm::UpdateFigures() {
    // Stops a pending timeout so that a direct call, from a show or a scope switch, is not
    // followed by a second, redundant computation.
    UpdateTimer.stop();
    // The tolerance goes in as text, and TableStatistics reads its leading number. The new result
    // replaces figures_ as a whole, so the grid, the labels and the clipboard all draw on the same
    // computation.
    figures_ = StatisticsFigures::of(TableStatistics::of(table_, tolerance_.text(), scope()));
    showFigures();
}

void StatisticsForm::showFigures() {
    // Bounded by both the number of angle lines and the grid's rows. Each line fills exactly the
    // three angle columns.
    for (int r = 0; r < int(figures_.angleLines.size()) && r < FiguresGrid->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            FiguresGrid->item(r, c)->setText(figures_.angleLines[size_t(r)].cells[size_t(c)]);
    for (size_t i = 0; i < SummaryText.size() && i < figures_.summaryLines.size(); ++i)
        SummaryText[i]->setText(figures_.summaryLines[i].text);
    // An empty advice list, meaning no 60° reading among the counted rows, shows a placeholder.
    // Otherwise each advice line goes on a line of its own.
    AdviceText->setText(figures_.advice.isEmpty() ? tr("- (no 60° reading in these rows)")
                                                  : figures_.advice.join(QLatin1Char('\n')));
}

void StatisticsForm::CopyFigures() {
    // Copies figures_ as last computed, without recomputing. A change still waiting on the timer
    // is therefore not in the copied text, which matches what the window shows.
    QApplication::clipboard()->setText(figures_.toTabSeparated());
}
