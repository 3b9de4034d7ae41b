// What one fresh reading costs the window's thread, in a table of 100,000
// rows against an empty one, and the first reading after opening such a
// table against the ones after it: the intake, the evaluation, the chart
// and the grid's repaint, with a standard sample set. Prints the ratios and
// fails when they pass their limits.
//
// Time is the window thread's own CPU time, so that a busy machine slows
// the bench without changing its ratios much; the medians of many readings
// are compared.

#include "QuietFileCommands.h"

#include "mainwindow/ChartView.h"
#include "mainwindow/TrendChart.h"
#include "table/MeasureGridView.h"
#include "table/ToleranceEvaluation.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr int LargeRows = 100000;
constexpr int Readings = 201;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The table with what the main window hangs on it: the grid, the chart
// and the intake wired as the program wires them.
struct Window {
    QuietDataFiles files{DataFileCommands::Hooks{}};
    QWidget frame;
    MeasureGridView* grid = new MeasureGridView(files.table, &frame);
    ChartView* view = new ChartView(&frame);
    QScrollBar* scroll = new QScrollBar(Qt::Horizontal, &frame);
    TrendChart chart{files.table, *scroll, *view};
    RecordIntake intake{files.table, files.document, files.tolerance};

    Window() {
        frame.resize(1366, 768);
        grid->setGeometry(0, 0, 1366, 400);
        view->setGeometry(0, 420, 1145, 269);
        chart.PrepareChart();
        chart.RecordLayout();
        intake.setChartHooks({[this] { chart.RefreshChart(); }, [this] { chart.ScrollToNewest(); },
                              [this](int row) { chart.RowAppended(row); }});
        files.tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
        frame.show();
        QCoreApplication::processEvents();
    }

    // One fresh reading and the repaint it causes, in window-thread CPU ms.
    double takeOne(quint16 tenths) {
        const double start = threadCpuMs();
        intake.TakeRecord({tenths, quint16(tenths + 40), 0xFFFF}, true);
        QCoreApplication::processEvents();
        return threadCpuMs() - start;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double medianOfReadings(Window& w) {
    std::vector<double> ms;
    for (int i = 0; i < Readings; ++i)
        ms.push_back(w.takeOne(quint16(900 + i % 50)));
    return median(ms);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    Window empty;
    empty.takeOne(920);
    SetStandardSample(empty.files.table, 1, empty.files.tolerance.text());
    empty.chart.RefreshChart();
    const double emptyMs = medianOfReadings(empty);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.vk"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.write(DataFileFormat::serialize(sampleContents(LargeRows),
                                                  TextCodePage(QStringLiteral("GBK"))))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    Window large;
    if (!large.files.commands.OpenDataFileAt(path)) {
        std::fprintf(stderr, "open failed\n");
        return 1;
    }
    large.chart.RefreshChart();
    QCoreApplication::processEvents();
    const double firstMs = large.takeOne(930);
    const double largeMs = medianOfReadings(large);

    const double perReading = largeMs / emptyMs;
    const double firstRatio = firstMs / largeMs;
    std::printf("reading into an empty table      %8.3f ms (median of %d)\n", emptyMs, Readings);
    std::printf("reading into %d rows         %8.3f ms (median of %d)\n", LargeRows, largeMs,
                Readings);
    std::printf("first reading after the open     %8.3f ms\n", firstMs);
    std::printf("large / empty                    %8.2f (limit 1.2)\n", perReading);
    std::printf("first / normal                   %8.2f (limit 2)\n", firstRatio);
    return perReading <= 1.2 && firstRatio <= 2.0 ? 0 : 1;
}
