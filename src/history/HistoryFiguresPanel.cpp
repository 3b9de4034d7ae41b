/*
 * Shows a StatisticsFigures in a narrow panel: a 6 by 3 grid with one column per angle, three
 * caption and value label pairs under it, and a word-wrapped advice label. The constructor builds
 * and lays out every widget, and the array fields keep pointers to them. showFigures then
 * overwrites the text of all of them, blanking whatever the figures lack. It also keeps a copy of
 * the figures so that figures() returns what is on screen.
 */
#include "history/HistoryFiguresPanel.h"

#include "analysis/FiguresGrid.h"
#include "history/AccessibleCaption.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// This sets both the grid's row count and the rows showFigures fills, matching the six angle lines
// HistoryFigures keeps.
constexpr int AngleLines = 6; // n, Mean, SD, Min, Max, Range
}

HistoryFiguresPanel::HistoryFiguresPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HistoryFiguresPanel"));
    auto* caption = new QLabel(tr("Figures per angle:"), this);
    // The columns are fixed at three, in the order of the header labels set below.
    FiguresGrid = new QTableWidget(AngleLines, 3, this);
    FiguresGrid->setObjectName(QStringLiteral("FiguresGrid"));
    // The buddy lets the caption's mnemonic move focus to the grid.
    caption->setBuddy(FiguresGrid);
    SetAccessibleCaption(FiguresGrid, caption->text());
    FiguresGrid->setHorizontalHeaderLabels(
        {QStringLiteral("20°"), QStringLiteral("60°"), QStringLiteral("85°")});
    SetUpFiguresGrid(*FiguresGrid);

    auto* summary = new QGridLayout;
    // Both arrays hold three labels, so up to three summary lines show, each caption in column 0
    // and its value in column 1.
    for (size_t i = 0; i < SummaryText.size(); ++i) {
        SummaryCaption[i] = new QLabel(this);
        SummaryText[i] = new QLabel(this);
        SummaryText[i]->setObjectName(QStringLiteral("SummaryText%1").arg(i));
        // Values are selectable so they can be copied, but they cannot be edited.
        SummaryText[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        summary->addWidget(SummaryCaption[i], int(i), 0);
        summary->addWidget(SummaryText[i], int(i), 1);
    }
    summary->setColumnStretch(1, 1);

    auto* adviceCaption = new QLabel(tr("Angle advice:"), this);
    AdviceText = new QLabel(this);
    AdviceText->setObjectName(QStringLiteral("AdviceText"));
    AdviceText->setWordWrap(true);
    AdviceText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AdviceText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    // Only a left margin, to keep the panel apart from whatever sits to its left.
    layout->setContentsMargins(6, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(FiguresGrid);
    layout->addLayout(summary);
    layout->addWidget(adviceCaption);
    layout->addWidget(AdviceText);
    layout->addStretch();
    // Room for a caption and three figures such as "1234.56" side by side.
    setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("Range  01234.56  01234.56  01234.56")) +
        24);
}

void HistoryFiguresPanel::showFigures(const StatisticsFigures& figures) {
    figures_ = figures;
    QStringList lines;
    // Every row is rewritten. Rows past the lines given are blanked, so fewer lines than before
    // leave no stale values behind.
    for (int r = 0; r < AngleLines; ++r) {
        const bool known = r < int(figures.angleLines.size());
        lines << (known ? figures.angleLines[size_t(r)].caption : QString());
        for (int c = 0; c < 3; ++c)
            FiguresGrid->item(r, c)->setText(known ? figures.angleLines[size_t(r)].cells[size_t(c)]
                                                   : QString());
    }
    FiguresGrid->setVerticalHeaderLabels(lines);
    for (size_t i = 0; i < SummaryText.size(); ++i) {
        const bool known = i < figures.summaryLines.size();
        // A missing summary line leaves both labels empty, so no lone colon shows.
        SummaryCaption[i]->setText(known ? figures.summaryLines[i].caption + QLatin1Char(':')
                                         : QString());
        SummaryText[i]->setText(known ? figures.summaryLines[i].text : QString());
    }
    // Empty advice shows a dash and the reason instead of a blank label. Otherwise each advice
    // line goes on its own text line.
    AdviceText->setText(figures.advice.isEmpty() ? tr("- (no 60° reading in these readings)")
                                                 : figures.advice.join(QLatin1Char('\n')));
}
